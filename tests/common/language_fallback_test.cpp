// Fallbacks of the language service for a library that lacks entries or misbehaves.
#include "common/language_service.h"

#include <gtest/gtest.h>

namespace {

const char* OV_STDCALL Shout(const char*) {
    return "SHOUTED";
}
const char* OV_STDCALL NullText(const char*) {
    return nullptr;
}
const char* OV_STDCALL Folder() {
    return "C:\\Lang\\Test";
}

TEST(LanguageService, MaskAndFallbacks) {
    LanguageFunctions none;
    EXPECT_EQ(InstallLanguageFunctions(none), kLangTranslateStrMissing | kLangTranslateStrFMissing |
                                                  kLangPathNameMissing | kLangNameMissing);
    EXPECT_EQ(Translate("Not installed"), "Not installed");
    EXPECT_EQ(LangPathNameOrNull(), nullptr);
    EXPECT_EQ(LangName(), "");

    LanguageFunctions some;
    some.translateStr = Shout;
    some.getLangPathName = Folder;
    EXPECT_EQ(InstallLanguageFunctions(some), kLangTranslateStrFMissing | kLangNameMissing);
    EXPECT_EQ(Translate("Not installed"), "SHOUTED");
    EXPECT_EQ(LangPathName(), "C:\\Lang\\Test");
    EXPECT_EQ(LangNameOrNull(), nullptr);

    // A library that answers null must not crash its callers.
    LanguageFunctions broken;
    broken.translateStr = NullText;
    InstallLanguageFunctions(broken);
    EXPECT_EQ(Translate("Updated"), "Updated");
    InstallLanguageFunctions({});
}

} // namespace
