/*
 * Implements ProfileReader's two reads with the ANSI private-profile functions, always passing the
 * stored INI path.
 */
#include "launcher/conditions/profile_reader_win.h"

#include <windows.h>

#include <vector>

std::string ProfileReader::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def, size_t bufferChars) const {
    // A zero size returns empty at once, so no zero-length buffer reaches the API.
    if (bufferChars == 0)
        return std::string();
    std::vector<char> buffer(bufferChars, '\0');
    DWORD length =
        GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buffer.data(),
                                 static_cast<DWORD>(bufferChars), path_.c_str());
    // The returned length excludes the terminator, so the string holds just the copied characters.
    return std::string(buffer.data(), length);
}

int ProfileReader::ReadInt(const std::string& section, const std::string& key, int def) const {
    return static_cast<int>(
        GetPrivateProfileIntA(section.c_str(), key.c_str(), def, path_.c_str()));
}
