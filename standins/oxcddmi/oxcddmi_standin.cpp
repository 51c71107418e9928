// Stand-in for the outside DMI library "OXCDDMI.DLL" and for a probe library: one exported
// `ORVOIoControl` (cdecl, seven 32-bit arguments) that serves a board described in an INI
// file. The file is named by the environment variable OXCDDMI_INI, else it is "OXCDDMI.ini"
// beside this library.
//
//   [BIOS]  Vendor, Version, ReleaseDate, RomSize   (texts: "\xHH" is the byte HH)
//   [Board] Manufacturer, Product, Version, Serial
//   [CPU1], [CPU2]  Present (1 = status valid), Manufacturer, Version, Socket, Type, Voltage,
//                   ExternalClock, MaxSpeed, CurrentSpeed
//   [Fail]  Codes = request codes that fail, e.g. "6" or "2,4"
//   [Probe] <condition text> = result, error, byte1, byte2, byte3   (missing: 0, 0)
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

HMODULE g_module = nullptr;

std::string ConfigPath() {
    char buffer[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("OXCDDMI_INI", buffer, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        return std::string(buffer, length);
    length = GetModuleFileNameA(g_module, buffer, MAX_PATH);
    std::string path(buffer, length < MAX_PATH ? length : 0);
    return path.substr(0, path.rfind('\\') + 1) + "OXCDDMI.ini";
}

// One call of the entry reads each section it needs once, with one profile call: a real DMI
// library answers from a few driver calls, and a profile call per field made this stand-in cost
// the launcher more than its own work. Values read as GetPrivateProfileString gives them.
using Section = std::vector<std::pair<std::string, std::string>>;
std::map<std::string, Section> g_sections; // cleared at every call of the entry

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// GetPrivateProfileString's buffer held 1024 characters.
constexpr size_t kMostValueChars = 1023;

std::vector<char> SectionLines(const std::string& name) {
    const std::string path = ConfigPath();
    for (DWORD size = 32 * 1024;; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD length =
            GetPrivateProfileSectionA(name.c_str(), buffer.data(), size, path.c_str());
        if (length + 2 < size || size >= 64 * 1024 * 1024) {
            buffer.resize(length + 1);
            buffer.back() = '\0';
            return buffer;
        }
    }
}

Section LoadSection(const std::string& name) {
    const std::vector<char> lines = SectionLines(name);
    Section section;
    for (const char* line = lines.data(); *line; line += std::strlen(line) + 1) {
        const char* equals = std::strchr(line, '=');
        if (!equals)
            continue;
        std::string value = Trim(equals + 1);
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        if (value.size() > kMostValueChars)
            value.resize(kMostValueChars);
        section.emplace_back(Trim(std::string(line, equals)), value);
    }
    return section;
}

std::string Read(const std::string& section, const char* key) {
    auto found = g_sections.find(section);
    if (found == g_sections.end())
        found = g_sections.emplace(section, LoadSection(section)).first;
    const std::string wanted = Trim(key);
    for (const auto& entry : found->second) {
        if (lstrcmpiA(entry.first.c_str(), wanted.c_str()) == 0)
            return entry.second;
    }
    return std::string();
}

// A firmware text: "\xHH" stands for the byte HH, so a board whose strings hold line breaks
// or other control characters can be described in the INI file.
std::string ReadText(const std::string& section, const char* key) {
    const std::string raw = Read(section, key);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw.compare(i, 2, "\\x") == 0 && i + 3 < raw.size() &&
            std::isxdigit(static_cast<unsigned char>(raw[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(raw[i + 3]))) {
            text.push_back(
                static_cast<char>(std::strtoul(raw.substr(i + 2, 2).c_str(), nullptr, 16)));
            i += 3;
        } else {
            text.push_back(raw[i]);
        }
    }
    return text;
}

unsigned long ReadNumber(const std::string& section, const char* key) {
    return std::strtoul(Read(section, key).c_str(), nullptr, 0);
}

// The texts handed out stay valid until the next call, as the caller copies them at once.
struct Texts {
    std::string biosVendor, biosVersion, biosDate;
    std::string cpu[2][3];
    std::string board[4];
} g_texts;

void Put32(uint8_t* record, size_t offset, uint32_t value) {
    std::memcpy(record + offset, &value, 4);
}
void Put16(uint8_t* record, size_t offset, uint16_t value) {
    std::memcpy(record + offset, &value, 2);
}
uint32_t Pointer(const std::string& text) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(text.c_str()));
}

bool Fails(uint32_t code) {
    std::string codes = Read("Fail", "Codes");
    for (char* p = &codes[0]; !codes.empty() && *p;) {
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        if (value == code)
            return true;
        p = end;
    }
    return false;
}

void FillProcessor(uint8_t* record, int index) {
    const std::string section = index == 0 ? "CPU1" : "CPU2";
    std::string* texts = g_texts.cpu[index];
    texts[0] = ReadText(section, "Socket");
    texts[1] = ReadText(section, "Manufacturer");
    texts[2] = ReadText(section, "Version");
    Put32(record, 4, Pointer(texts[0]));
    record[8] = static_cast<uint8_t>(ReadNumber(section, "Type"));
    Put32(record, 10, Pointer(texts[1]));
    Put32(record, 22, Pointer(texts[2]));
    record[26] = static_cast<uint8_t>(ReadNumber(section, "Voltage"));
    Put16(record, 27, static_cast<uint16_t>(ReadNumber(section, "ExternalClock")));
    Put16(record, 29, static_cast<uint16_t>(ReadNumber(section, "MaxSpeed")));
    Put16(record, 31, static_cast<uint16_t>(ReadNumber(section, "CurrentSpeed")));
    record[33] = ReadNumber(section, "Present") ? 1 : 0;
}

int Probe(const char* input, uint32_t inputSize, uint32_t* error, uint8_t* data) {
    if (!input)
        return 0;
    std::string text(input, strnlen(input, inputSize));
    std::string answer = Read("Probe", text.c_str());
    if (answer.empty())
        return 0;
    unsigned long values[5] = {};
    const char* p = answer.c_str();
    for (int i = 0; i < 5 && *p; ++i) {
        char* end = nullptr;
        values[i] = std::strtoul(p, &end, 0);
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    if (error)
        *error = static_cast<uint32_t>(values[1]);
    if (values[0] && data) {
        for (int i = 0; i < 3; ++i)
            data[i] = static_cast<uint8_t>(values[2 + i]);
    }
    return static_cast<int>(values[0]);
}

} // namespace

extern "C" __declspec(dllexport) int __cdecl ORVOIoControl(uint32_t code, void* input,
                                                           uint32_t inputSize, void* output,
                                                           uint32_t outputSize, uint32_t* error,
                                                           void* extra) {
    g_sections.clear(); // the board file is read afresh at every call
    if (Fails(code))
        return 0;
    uint8_t* record = static_cast<uint8_t*>(output);
    switch (code) {
    case 0:
        return Probe(static_cast<const char*>(input), inputSize, error,
                     static_cast<uint8_t*>(extra));
    case 2:
        if (!record || outputSize < 35)
            return 0;
        g_texts.biosVendor = ReadText("BIOS", "Vendor");
        g_texts.biosVersion = ReadText("BIOS", "Version");
        g_texts.biosDate = ReadText("BIOS", "ReleaseDate");
        Put32(record, 4, Pointer(g_texts.biosVendor));
        Put32(record, 8, Pointer(g_texts.biosVersion));
        Put32(record, 14, Pointer(g_texts.biosDate));
        record[18] = static_cast<uint8_t>(ReadNumber("BIOS", "RomSize"));
        return 1;
    case 6: {
        if (!record || outputSize < 39)
            return 0;
        FillProcessor(record, 0);
        uint32_t next = 0;
        std::memcpy(&next, record + 35, 4);
        if (next)
            FillProcessor(reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(next)), 1);
        return 1;
    }
    case 4: {
        if (!record || outputSize < 24)
            return 0;
        static const char* const kKeys[] = {"Manufacturer", "Product", "Version", "Serial"};
        for (int i = 0; i < 4; ++i) {
            g_texts.board[i] = ReadText("Board", kKeys[i]);
            Put32(record, 4 + 4 * i, Pointer(g_texts.board[i]));
        }
        return 1;
    }
    default:
        return 0;
    }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}
