// A ProfileSource over one INI file, read with the Windows private-profile functions.
#pragma once

#include "installer/catalogue/profile_source.h"

#include <string>
#include <vector>

class PrivateProfileFile : public ProfileSource {
public:
    explicit PrivateProfileFile(std::string path) : path_(std::move(path)) {}
    bool Exists() const override;
    std::string ReadText(const std::string& section, const std::string& key,
                         const std::string& fallback) const override;
    std::vector<std::string> KeyNames(const std::string& section) const override;

private:
    std::string path_;
};
