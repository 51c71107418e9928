#include "installer/catalogue/private_profile_win.h"

#include <windows.h>

namespace {

// Values are read up to this many characters; a longer value is cut.
constexpr DWORD kValueCapacity = 2048;
// Key name lists grow up to this size; a setup INI is far smaller.
constexpr DWORD kMaxKeyListBytes = 64u * 1024 * 1024;

} // namespace

bool PrivateProfileFile::Exists() const {
    DWORD attributes = GetFileAttributesA(path_.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string PrivateProfileFile::ReadText(const std::string& section, const std::string& key,
                                         const std::string& fallback) const {
    char value[kValueCapacity];
    DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), value,
                                            kValueCapacity, path_.c_str());
    return std::string(value, length);
}

std::vector<std::string> PrivateProfileFile::KeyNames(const std::string& section) const {
    std::vector<char> buffer(64 * 1024);
    DWORD length = 0;
    for (;;) {
        length = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                          static_cast<DWORD>(buffer.size()), path_.c_str());
        // A full buffer is reported as its size minus two.
        if (length + 2 < buffer.size() || buffer.size() >= kMaxKeyListBytes)
            break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::string> names;
    const char* cursor = buffer.data();
    const char* end = buffer.data() + length;
    while (cursor < end && *cursor) {
        std::string name(cursor);
        cursor += name.size() + 1;
        names.push_back(std::move(name));
    }
    return names;
}
