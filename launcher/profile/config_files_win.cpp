/*
 * Implements ConfigFiles on the ANSI private-profile and file-attribute calls of Windows. Each
 * read fills a string buffer of the caller's size and turns the returned character count into a
 * std::string or a list of entries. The two existence checks differ only in how they treat the
 * directory attribute.
 */
#include "launcher/profile/config_files_win.h"

#include <windows.h>

namespace vorlupe {

std::string SystemConfigFiles::String(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& def,
                                      std::size_t bufferChars) const {
    // A zero-sized buffer cannot even hold the terminator, so no call is made and the result is
    // empty.
    if (bufferChars == 0)
        return {};
    std::string buffer(bufferChars, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), &buffer[0],
                                       static_cast<DWORD>(bufferChars), file.c_str());
    // The returned count excludes the terminator; the cap keeps the result within bufferChars - 1
    // characters should the count ever reach bufferChars.
    buffer.resize(n < bufferChars ? n : bufferChars - 1);
    return buffer;
}

int SystemConfigFiles::Int(const std::string& file, const std::string& section,
                           const std::string& key, int def) const {
    return static_cast<int>(GetPrivateProfileIntA(section.c_str(), key.c_str(), def, file.c_str()));
}

std::vector<std::string> SystemConfigFiles::Section(const std::string& file,
                                                    const std::string& section,
                                                    std::size_t bufferChars,
                                                    bool* truncated) const {
    std::vector<std::string> entries;
    if (truncated)
        *truncated = false;
    // Fewer than two characters cannot hold the double terminator that ends even an empty
    // multi-string.
    if (bufferChars < 2)
        return entries;
    std::string buffer(bufferChars, '\0');
    DWORD n = GetPrivateProfileSectionA(section.c_str(), &buffer[0],
                                        static_cast<DWORD>(bufferChars), file.c_str());
    // The section read returns bufferChars - 2 when the entries did not fit, which is how a cut is
    // recognised here.
    if (truncated)
        *truncated = n == bufferChars - 2;
    std::size_t pos = 0;
    // Entries are NUL-separated and an empty entry ends the list; end is capped at n so a cut last
    // entry is still returned.
    while (pos < n && buffer[pos] != '\0') {
        std::size_t end = buffer.find('\0', pos);
        if (end == std::string::npos || end > n)
            end = n;
        entries.push_back(buffer.substr(pos, end - pos));
        pos = end + 1;
    }
    return entries;
}

bool SystemConfigFiles::FileExists(const std::string& path) const {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SystemConfigFiles::FolderExists(const std::string& path) const {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace vorlupe
