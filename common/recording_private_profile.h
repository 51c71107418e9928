// A MemoryPrivateProfile that tells every key it is asked for (ReadString, ReadInt) before it
// answers: the CD checker learns the programs' key schema from their own reads this way, and
// tests check which keys were read and which never were.
#pragma once

#include "common/memory_private_profile.h"

#include <functional>
#include <string>
#include <utility>

class RecordingPrivateProfile : public MemoryPrivateProfile {
public:
    using ReadFn = std::function<void(const std::string& section, const std::string& key)>;

    explicit RecordingPrivateProfile(ReadFn onRead) : onRead_(std::move(onRead)) {}

    std::string ReadString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& def,
                           std::size_t bufferChars) const override {
        onRead_(section, key);
        return MemoryPrivateProfile::ReadString(file, section, key, def, bufferChars);
    }
    int ReadInt(const std::string& file, const std::string& section, const std::string& key,
                int def) const override {
        onRead_(section, key);
        return MemoryPrivateProfile::ReadInt(file, section, key, def);
    }

private:
    ReadFn onRead_;
};
