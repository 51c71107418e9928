// IniReader over a real INI file, read with the private-profile functions.
#pragma once

#include "launcher/conditions/ini_reader.h"

#include <string>
#include <utility>

// Each reader is bound to one INI file, fixed at construction.
class ProfileReader : public IniReader {
public:
    // The path goes unchanged to every private-profile call.
    explicit ProfileReader(std::string path) : path_(std::move(path)) {}
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def, size_t bufferChars) const override;
    int ReadInt(const std::string& section, const std::string& key, int def) const override;
    // The stored path, as given to the constructor.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
