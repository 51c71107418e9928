// Unpacks arbitrary bytes into a memory folder. Besides crashes and overruns, a name that
// reaches the folder in any form that the name check must refuse is a fault: the oracle below
// states every refused form on its own, so a regression in the check cannot hide behind it.
#include "launcher/archive/archive_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Windows opens a device for these names, whatever extension or trailing blanks follow.
bool NamesDevice(const std::string& component) {
    std::string base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    base = Upper(base);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base == device)
            return true;
    }
    if (base.size() != 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0))
        return false;
    const unsigned char digit = static_cast<unsigned char>(base[3]);
    return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

bool RefusedCharacter(unsigned char c) {
    return c < 0x20 || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
           c == '>' || c == '|';
}

void CheckComponent(const std::string& part) {
    if (part.empty() || part == "." || part == "..")
        std::abort();
    // Windows drops trailing dots and blanks: "..." and ".. " would mean "..".
    if (part.back() == '.' || part.back() == ' ')
        std::abort();
    if (NamesDevice(part))
        std::abort();
}

void CheckName(const std::string& name) {
    if (name.empty() || name.size() > kMaxArchiveNameLength)
        std::abort();
    for (unsigned char c : name) {
        if (RefusedCharacter(c))
            std::abort();
    }
    size_t start = 0;
    for (;;) {
        size_t end = name.find('\\', start);
        CheckComponent(name.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return;
        start = end + 1;
    }
}

class CheckingFolder : public ArchiveTarget {
public:
    bool MakeDirectory(const std::string& name) override { return Check(name); }
    bool CreateNewFile(const std::string& name) override { return Check(name); }
    bool WriteFile(const void*, size_t size) override {
        written_ += size;
        return written_ < (1u << 20);
    }
    bool CloseFile() override { return true; }
    void DiscardFile() override {}

private:
    static bool Check(const std::string& name) {
        CheckName(name);
        return true;
    }
    size_t written_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryArchiveSource source(bytes);
    CheckingFolder folder;
    ExtractArchive(source, folder, "C:\\WINDOWS\\OV_SCRIPTS", [](const std::string&) {});
    // The check alone, on the whole input as one name: it may refuse more, never less.
    if (IsSafeArchiveName(bytes))
        CheckName(bytes);
    return 0;
}
