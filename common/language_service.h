// Language string service: every fixed English text the user sees passes through the optional
// outside library OvMultiLang.dll, which may return a translation. Without the library (or
// without one of its exports) the texts stay English.
#pragma once

#include <string>

#if defined(_WIN32)
#define OV_STDCALL __stdcall
#else
#define OV_STDCALL
#endif

// Bits of the mask returned by the binding; no caller needs it, tests read it.
constexpr unsigned kLangLibraryMissing = 0x1;
constexpr unsigned kLangTranslateStrMissing = 0x10;
constexpr unsigned kLangTranslateStrFMissing = 0x100;
constexpr unsigned kLangPathNameMissing = 0x1000;
constexpr unsigned kLangNameMissing = 0x10000;

using OvTranslateStrFn = const char*(OV_STDCALL*)(const char* english);
using OvTranslateStrFFn = const char*(OV_STDCALL*)(unsigned long first, const char* text,
                                                   unsigned long third);
using OvGetTextFn = const char*(OV_STDCALL*)();

// The four bound entry points. Missing translate entries hold the English fallbacks, missing
// getters are null.
struct LanguageFunctions {
    OvTranslateStrFn translateStr = nullptr;
    OvTranslateStrFFn translateStrF = nullptr;
    OvGetTextFn getLangPathName = nullptr;
    OvGetTextFn getLangName = nullptr;
};

// Puts the given entry points in place, with the fallbacks for missing translate entries, and
// returns the mask bits of the missing ones. Used by the binding and by tests.
unsigned InstallLanguageFunctions(const LanguageFunctions& functions);

// Loads "OvMultiLang.dll" from the running program's own folder (no other folder) and binds its
// exports. Called once at start-up; the library stays loaded until the process ends.
unsigned BindLanguageService();
// The same with an explicit folder (no trailing backslash).
unsigned BindLanguageServiceIn(const std::string& folder);

// The text to show for an English text.
std::string Translate(const std::string& english);
// Folder of the language's button bitmaps; null when the export is missing.
const char* LangPathNameOrNull();
// Name of the active language; null when the export is missing.
const char* LangNameOrNull();
// The getters as texts; a missing export reads as the empty text.
std::string LangPathName();
std::string LangName();
