// Fuzz target: the in-memory INI parser and its reads over arbitrary file text, and a write
// read back, in memory and through the text writer of whole-file saves. Faults besides
// crashes: a value or section list longer than the buffer it was read into, a key listed that
// does not belong to its section's text, a written value that does not read back.
#include "common/memory_private_profile.h"
#include "common/private_profile_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kFile[] = "C:\\cd\\fuzz.ini";

// The section names the text declares, as the parser reads a header line.
std::vector<std::string> HeaderNames(const std::string& text) {
    std::vector<std::string> names{""};
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t open = line.find_first_not_of(" \t\r\v\f");
        size_t close = line.rfind(']');
        if (open != std::string::npos && line[open] == '[' && close != std::string::npos &&
            close > open)
            names.push_back(line.substr(open + 1, close - open - 1));
    }
    return names;
}

// Letters and digits only: a key and value that every INI reader keeps as written.
std::string Plain(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            plain.push_back(c);
    }
    return plain.empty() ? "k" : plain;
}

void CheckReads(const MemoryPrivateProfile& profile, const std::string& section, size_t chars) {
    bool truncated = false;
    std::vector<std::string> entries = profile.ReadSection(kFile, section, chars, &truncated);
    size_t packed = 1;
    for (const std::string& entry : entries)
        packed += entry.size() + 1;
    if (!entries.empty() && packed > chars)
        std::abort();
    for (const std::string& key : profile.ReadKeyNames(kFile, section)) {
        if (!key.empty() && key[0] == ';')
            std::abort(); // comment lines are never keys
        const std::string value = profile.ReadString(kFile, section, key, "", chars);
        if (chars > 0 && value.size() > chars - 1)
            std::abort();
        ProfileTextToInt(value);
        profile.ReadInt(kFile, section, key, -1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const size_t chars = data.ConsumeIntegralInRange<size_t>(0, 80);
    const std::string key = Plain(data.ConsumeRandomLengthString(8));
    const std::string value = Plain(data.ConsumeRandomLengthString(8));
    const std::string plainSection = Plain(data.ConsumeRandomLengthString(8));
    const std::string text = data.ConsumeRemainingBytesAsString();

    // The text writer sets the key where the reader then finds it.
    MemoryIniFile written(SetProfileKeys(text, plainSection, {{key, value}}));
    if (written.View().ReadString(plainSection, key, "", 64) != value.substr(0, 63))
        std::abort();

    MemoryPrivateProfile profile;
    profile.AddFile(kFile, text);
    const std::vector<std::string> sections = HeaderNames(text);
    // A few sections are enough: each read walks the whole file again.
    for (size_t i = 0; i < sections.size() && i < 6; ++i)
        CheckReads(profile, sections[i], chars);

    // A write of a plain key into a declared, named section reads back as written. (The
    // lines before the first header form a section that only reads reach.)
    const std::string& section = sections[sections.size() - 1];
    if (std::all_of(section.begin(), section.end(), IsProfileBlank))
        return 0;
    if (!profile.WriteString(kFile, section, key, value))
        std::abort();
    if (profile.ReadString(kFile, section, key, "", 64) != value.substr(0, 63))
        std::abort();
    return 0;
}
