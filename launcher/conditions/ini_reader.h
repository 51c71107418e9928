// The private-profile reads that the condition table and the item variants need, behind an
// interface so that the logic runs over an in-memory INI in tests.
#pragma once

#include <string>

class IniReader {
public:
    virtual ~IniReader() = default;
    // The value of key in section, or def when the key is missing; like
    // GetPrivateProfileString it holds at most bufferChars - 1 characters.
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& def, size_t bufferChars) const = 0;
    // Like GetPrivateProfileInt: the leading decimal number of the value, def when missing.
    virtual int ReadInt(const std::string& section, const std::string& key, int def) const = 0;
};
