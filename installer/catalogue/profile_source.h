// Read access to one INI file with the private-profile rules (case-insensitive sections and
// keys, values trimmed). The program reads through the Windows private-profile functions; tests
// and fuzz targets use an in-memory source.
#pragma once

#include <string>
#include <vector>

class ProfileSource {
public:
    virtual ~ProfileSource() = default;
    virtual bool Exists() const = 0;
    // The value as the private-profile functions return it, or fallback when the key is absent.
    virtual std::string ReadText(const std::string& section, const std::string& key,
                                 const std::string& fallback) const = 0;
    // Names of the keys of a section, in file order.
    virtual std::vector<std::string> KeyNames(const std::string& section) const = 0;
};
