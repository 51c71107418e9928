// Wrappers around the bound language entry points and the English fallbacks.
#include "common/language_service.h"

namespace {

// English fallback: the text to show is the English text itself.
const char* OV_STDCALL EnglishTranslateStr(const char* english) {
    return english;
}

// Fallback for the three-argument entry: both numbers are ignored and the text comes back
// unchanged.
const char* OV_STDCALL EnglishTranslateStrF(unsigned long, const char* text, unsigned long) {
    return text;
}

// A function-local static, so Translate finds the English fallbacks even before any binding; both
// getters start null.
LanguageFunctions& Bound() {
    static LanguageFunctions functions{EnglishTranslateStr, EnglishTranslateStrF, nullptr, nullptr};
    return functions;
}

} // namespace

unsigned InstallLanguageFunctions(const LanguageFunctions& functions) {
    unsigned mask = 0;
    // Works on a copy so that Bound() changes in one assignment, after each missing translate
    // entry got its fallback; missing getters stay null and only set their bits.
    LanguageFunctions bound = functions;
    if (!bound.translateStr) {
        bound.translateStr = EnglishTranslateStr;
        mask |= kLangTranslateStrMissing;
    }
    if (!bound.translateStrF) {
        bound.translateStrF = EnglishTranslateStrF;
        mask |= kLangTranslateStrFMissing;
    }
    if (!bound.getLangPathName)
        mask |= kLangPathNameMissing;
    if (!bound.getLangName)
        mask |= kLangNameMissing;
    Bound() = bound;
    return mask;
}

std::string Translate(const std::string& english) {
    const char* shown = Bound().translateStr(english.c_str());
    // The library promises a text; a null would otherwise crash every caller.
    return shown ? std::string(shown) : english;
}

const char* LangPathNameOrNull() {
    OvGetTextFn get = Bound().getLangPathName;
    return get ? get() : nullptr;
}

const char* LangNameOrNull() {
    OvGetTextFn get = Bound().getLangName;
    return get ? get() : nullptr;
}

std::string LangPathName() {
    // A missing export and a null result both give the empty text.
    const char* text = LangPathNameOrNull();
    return text ? std::string(text) : std::string();
}

std::string LangName() {
    const char* text = LangNameOrNull();
    return text ? std::string(text) : std::string();
}
