/*
 * Passes the PrivateProfile calls to the Win32 ANSI private-profile functions. Each read makes a
 * char buffer of the given size, lets the system fill it and cuts the result to the length the
 * system returns. Section lines and key-name lists come back as NUL-separated entries, which
 * SplitMultiString turns into vectors. SystemProfile returns one shared instance.
 */
#include "common/private_profile_win.h"

#include "common/file_system_win.h"

#include <windows.h>

namespace {

// Key name lists grow up to this size; a setup INI is far smaller.
constexpr DWORD kMaxKeyListBytes = 64u * 1024 * 1024;

// Reads entries up to length, stopping early at an empty entry (the closing double NUL). For
// "a=1\0b\0\0" with length 6 the result is {"a=1", "b"}.
std::vector<std::string> SplitMultiString(const std::string& buffer, std::size_t length) {
    std::vector<std::string> entries;
    std::size_t pos = 0;
    while (pos < length && buffer[pos] != '\0') {
        std::size_t end = buffer.find('\0', pos);
        if (end == std::string::npos || end > length)
            end = length;
        entries.push_back(buffer.substr(pos, end - pos));
        pos = end + 1;
    }
    return entries;
}

} // namespace

std::string SystemPrivateProfile::ReadString(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& def,
                                             std::size_t bufferChars) const {
    // A zero-size buffer gives an empty text, not def, and the system is not called.
    if (bufferChars == 0)
        return {};
    std::string buffer(bufferChars, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), &buffer[0],
                                       static_cast<DWORD>(bufferChars), file.c_str());
    // The system returns bufferChars - 1 when it cut the value. For bufferChars 8 and a
    // 10-character value, n is 7 and the result is the first 7 characters.
    buffer.resize(n < bufferChars ? n : bufferChars - 1);
    return buffer;
}

int SystemPrivateProfile::ReadInt(const std::string& file, const std::string& section,
                                  const std::string& key, int def) const {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), def, file.c_str()));
}

std::vector<std::string> SystemPrivateProfile::ReadSection(const std::string& file,
                                                           const std::string& section,
                                                           std::size_t bufferChars,
                                                           bool* truncated) const {
    if (truncated)
        *truncated = false;
    // The reply needs room for its two closing NULs; below two, the check at the bufferChars - 2
    // line would also wrap around.
    if (bufferChars < 2)
        return {};
    std::string buffer(bufferChars, '\0');
    DWORD n = GetPrivateProfileSectionA(section.c_str(), &buffer[0],
                                        static_cast<DWORD>(bufferChars), file.c_str());
    // A full buffer is reported as its size minus two.
    if (truncated)
        *truncated = n == bufferChars - 2;
    // n leaves out the final NUL, so the empty entry at the end is never reached.
    return SplitMultiString(buffer, n);
}

std::vector<std::string> SystemPrivateProfile::ReadKeyNames(const std::string& file,
                                                            const std::string& section) const {
    std::string buffer(64 * 1024, '\0');
    DWORD length = 0;
    for (;;) {
        // A null key name asks for every key name of the section.
        length = GetPrivateProfileStringA(section.c_str(), nullptr, "", &buffer[0],
                                          static_cast<DWORD>(buffer.size()), file.c_str());
        // A list cut short is reported as the buffer size minus two, and the buffer then doubles.
        // A 65534-byte reply in 65536 bytes grows the buffer to 131072. At kMaxKeyListBytes the
        // loop stops with whatever fitted.
        if (length + 2 < buffer.size() || buffer.size() >= kMaxKeyListBytes)
            break;
        buffer.resize(buffer.size() * 2);
    }
    return SplitMultiString(buffer, length);
}

bool SystemPrivateProfile::WriteString(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           FALSE;
}

bool SystemPrivateProfile::FileExists(const std::string& path) const {
    // The scope operator picks the free functions from file_system_win.h; without it the call
    // would recurse into this member.
    return ::FileExists(path);
}

bool SystemPrivateProfile::FolderExists(const std::string& path) const {
    return ::FolderExists(path);
}

const SystemPrivateProfile& SystemProfile() {
    // Built on the first call and shared by every later caller.
    static const SystemPrivateProfile profile;
    return profile;
}
