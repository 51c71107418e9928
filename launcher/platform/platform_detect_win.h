// Asks the running system for its version, edition, width and user language.
#pragma once

#include "launcher/platform/os_tag.h"

#include <string>

namespace vorlupe {

struct PlatformInfo {
    OsFacts facts;
    std::string detectedOsTag = kInitialOsTag;
    std::string languageId = kInitialLanguageId;
};

// Looks up IsWow64Process and GetUserDefaultUILanguage by name; done once at program start.
void BindVersionFunctions();

// processorVersion is the DMI processor version text, which names the vendor of a 64-bit
// server.
PlatformInfo DetectPlatform(const std::string& processorVersion);

} // namespace vorlupe
