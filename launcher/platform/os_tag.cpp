/*
 * Builds the OS tag from OsFacts without calling the system. Windows 9x gives WIN_major and two
 * digits; NT gives WNT_major.minor, an edition letter, a width suffix on version 6 and _MCE for
 * Media Center. Other platforms keep the initial tag. Language IDs become four lowercase hex
 * digits.
 */
#include "launcher/platform/os_tag.h"

#include "common/ascii_text.h"
#include "common/comment_strip.h"

#include <cstdio>

namespace vorlupe {

namespace {

std::string Win9xTag(const OsFacts& facts) {
    std::string digits;
    // Only the low 16 bits of the build are compared: 4.10 build 2222 gives WIN_4.11.
    if (facts.major == 4 && facts.minor == 10 && (facts.build & 0xFFFF) > 2000) {
        digits = "11"; // Windows 98 Second Edition
    } else if (facts.versionNumberRead && facts.versionNumber.size() >= 4) {
        // Characters 3 and 4 of the text: "4.10.1998" gives "10".
        digits = facts.versionNumber.substr(2, 2);
    } else {
        // Without VersionNumber the minor version gives the same two digits on every
        // Windows 9x release (4.0, 4.10, 4.90).
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02u", facts.minor % 100);
        digits = buffer;
    }
    return "WIN_" + std::to_string(facts.major) + "." + digits;
}

std::string NtEdition(const OsFacts& facts) {
    const bool six = facts.major == 6;
    const bool personal = (facts.suiteMask & kSuitePersonal) != 0;
    if (!facts.underWow64) {
        // Only a ProductOptions type equal to WINNT, in any case, gives the letter P; anything
        // else gives no letter.
        if (!facts.extendedQuery)
            return EqualsNoCase(facts.productOptionsType, "WINNT") ? "P" : "";
        std::string width = six ? "_32" : "";
        // The width suffix appears only on major version 6: a 6.0 workstation with the personal
        // suite gives WNT_6.0H_32.
        if (facts.productType == kNtWorkstation)
            return (personal ? "H" : "P") + width;
        return width;
    }
    if (!facts.extendedQuery)
        return "";
    std::string width = six ? "_64" : "";
    if (facts.productType == kNtServer)
        return (facts.processorVersion.find("Intel") != std::string::npos ? "I" : "A") + width;
    if (facts.productType == kNtWorkstation)
        return (personal ? "H" : "P") + width;
    return width;
}

} // namespace

std::string BuildOsTag(const OsFacts& facts) {
    if (facts.platformId == kPlatformWin9x)
        return Win9xTag(facts);
    if (facts.platformId != kPlatformNt)
        return kInitialOsTag;
    // A 64-bit server needs the DMI library for its letter; without it detection ends early.
    if (facts.underWow64 && facts.extendedQuery && facts.productType == kNtServer &&
        !facts.dmiLoaded)
        return "WNT_";
    std::string tag = "WNT_" + std::to_string(facts.major) + "." + std::to_string(facts.minor);
    tag += NtEdition(facts);
    if (facts.mediaCenter)
        tag += "_MCE";
    return tag;
}

std::string FormatLanguageId(unsigned languageId) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04x", languageId & 0xFFFF);
    return buffer;
}

std::string LanguageIdFromResourceLocale(const std::string& resourceLocale) {
    if (resourceLocale.size() < 8)
        return kInitialLanguageId;
    return resourceLocale.substr(4, 4);
}

} // namespace vorlupe
