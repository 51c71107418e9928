/*
 * Gathers OsFacts from the running system and turns them into the detected OS tag and language ID.
 * Optional kernel32 exports are bound once into file-level pointers. DetectPlatform reads the
 * basic version, then either the Windows 9x registry values or, on NT, the extended version, WOW64
 * state, Media Center flag and UI language. A failed basic query returns PlatformInfo as
 * constructed.
 */
#include "launcher/platform/platform_detect_win.h"

#include "common/module_export_win.h"
#include "common/registry_value_win.h"

#include <windows.h>

namespace vorlupe {

namespace {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
using GetUserDefaultUILanguageFn = LANGID(WINAPI*)();

IsWow64ProcessFn g_isWow64Process = nullptr;
GetUserDefaultUILanguageFn g_getUserDefaultUILanguage = nullptr;
// Set before binding, so a missing kernel32 is not looked up again and both pointers stay null.
bool g_bound = false;

#ifndef SM_MEDIACENTER
constexpr int SM_MEDIACENTER = 87;
#endif

bool UnderWow64() {
    if (!g_isWow64Process)
        return false;
    BOOL wow64 = FALSE;
    // The call and the flag must both be true; without the export the process counts as not under
    // WOW64.
    return g_isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

} // namespace

void BindVersionFunctions() {
    if (g_bound)
        return;
    g_bound = true;
    HMODULE kernel = GetModuleHandleA("kernel32");
    if (!kernel)
        return;
    g_isWow64Process = ModuleExport<IsWow64ProcessFn>(kernel, "IsWow64Process");
    g_getUserDefaultUILanguage =
        ModuleExport<GetUserDefaultUILanguageFn>(kernel, "GetUserDefaultUILanguage");
}

PlatformInfo DetectPlatform(const std::string& processorVersion) {
    BindVersionFunctions();
    PlatformInfo info;
    OsFacts& facts = info.facts;

    OSVERSIONINFOA basic = {};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (!GetVersionExA(&basic))
        return info;
    facts.major = basic.dwMajorVersion;
    facts.minor = basic.dwMinorVersion;
    facts.build = basic.dwBuildNumber;
    facts.platformId = basic.dwPlatformId;

    if (facts.platformId == kPlatformWin9x) {
        // The read flag is kept so BuildOsTag falls back to the minor version when the value is
        // absent.
        facts.versionNumberRead = ReadRegistryTextValue(
            HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "VersionNumber", 20,
            facts.versionNumber);
        std::string locale;
        // On a failed read languageId keeps the value PlatformInfo starts with.
        if (ReadRegistryTextValue(HKEY_USERS, ".Default\\Control Panel\\Desktop\\ResourceLocale",
                                  "", 20, locale))
            info.languageId = LanguageIdFromResourceLocale(locale);
    } else if (facts.platformId == kPlatformNt) {
        OSVERSIONINFOEXA extended = {};
        extended.dwOSVersionInfoSize = sizeof extended;
        // A zero result leaves extendedQuery false, and the ProductOptions registry text is read
        // instead.
        facts.extendedQuery = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended)) != 0;
        if (facts.extendedQuery) {
            facts.productType = extended.wProductType;
            facts.suiteMask = extended.wSuiteMask;
        } else {
            ReadRegistryTextValue(HKEY_LOCAL_MACHINE,
                                  "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                  "ProductType", 80, facts.productOptionsType);
        }
        facts.underWow64 = UnderWow64();
        facts.mediaCenter = GetSystemMetrics(SM_MEDIACENTER) != 0;
        facts.processorVersion = processorVersion;
        // Uses the UI language when kernel32 exports that function, else the system default
        // language ID.
        LANGID language =
            g_getUserDefaultUILanguage ? g_getUserDefaultUILanguage() : GetSystemDefaultLangID();
        info.languageId = FormatLanguageId(language);
    }
    // Built for every platform that got this far, so an unknown platform id gets the initial tag.
    info.detectedOsTag = BuildOsTag(facts);
    return info;
}

} // namespace vorlupe
