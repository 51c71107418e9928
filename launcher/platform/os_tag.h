// The OS tag: the launcher's short name for the running Windows version, edition and width
// (WIN_4.10, WNT_5.1P, WNT_6.0H_64 ...), and the four-digit language ID.
#pragma once

#include <string>

namespace vorlupe {

constexpr unsigned kPlatformWin9x = 1;
constexpr unsigned kPlatformNt = 2;
constexpr unsigned kNtWorkstation = 1;
constexpr unsigned kNtDomainController = 2;
constexpr unsigned kNtServer = 3;
constexpr unsigned kSuitePersonal = 0x200;

// What the system told about itself; the Win32 layer fills it, the tag is pure logic.
struct OsFacts {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    unsigned platformId = 0;
    // Windows 9x: HKLM "Software\Microsoft\Windows\CurrentVersion" VersionNumber.
    bool versionNumberRead = false;
    std::string versionNumber;
    // NT: the extended version query.
    bool extendedQuery = false;
    unsigned productType = 0;
    unsigned suiteMask = 0;
    // NT without the extended query: "SYSTEM\CurrentControlSet\Control\ProductOptions".
    std::string productOptionsType;
    bool underWow64 = false;
    bool mediaCenter = false;
    // 64-bit servers are told apart by the processor: the DMI processor version text.
    bool dmiLoaded = true;
    std::string processorVersion;
};

constexpr const char* kInitialOsTag = "WIN_4.10";
constexpr const char* kInitialLanguageId = "0409";

std::string BuildOsTag(const OsFacts& facts);

// "%04x" of the low 16 bits: 0x409 gives "0409", 0xC04 gives "0c04".
std::string FormatLanguageId(unsigned languageId);

// Windows 9x keeps the locale as "00000409": its characters 5 to 8. Too short: "0409".
std::string LanguageIdFromResourceLocale(const std::string& resourceLocale);

} // namespace vorlupe
