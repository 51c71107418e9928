// The Windows private-profile reader on files written by the test.
#include "common/private_profile_win.h"
#include "installer/catalogue/read_setup_items_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class TempIni {
public:
    explicit TempIni(const std::string& text) {
        char folder[MAX_PATH];
        char file[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "ovi", 0, file);
        path_ = file;
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempIni() { DeleteFileA(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(PrivateProfile, LongValuesAreCutAt2047Characters) {
    const std::string title(3000, 'T');
    TempIni ini("[SETUP_ITEM]\nSupport Drovane=1\nItemNumber=1\n(1)Tab=0\n(1)Title=" + title +
                "\n");
    ItemList items;
    RunSettings settings;
    ASSERT_TRUE(ReadSetupItemsFile(ini.Path(), RunMode{}, settings, items, nullptr));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Title, title.substr(0, 2047));
}

TEST(PrivateProfile, ManyKeysAreAllListedAndRead) {
    // Far more key names than the first list buffer holds.
    const int count = 4000;
    std::string text =
        "[SETUP_ITEM]\nSupport Drovane=1\nItemNumber=" + std::to_string(count) + "\n";
    for (int n = 1; n <= count; ++n) {
        text += "(" + std::to_string(n) + ")Tab=0\n";
        text += "(" + std::to_string(n) + ")Title=Item number " + std::to_string(n) + "\n";
    }
    TempIni ini(text);
    const IniFile file(SystemProfile(), ini.Path());
    EXPECT_EQ(file.ReadKeyNames("SETUP_ITEM").size(), static_cast<size_t>(2 * count + 2));
    EXPECT_EQ(file.ReadString("setup_item", "(4000)TITLE", "none"), "Item number 4000");

    ItemList items;
    RunSettings settings;
    std::vector<std::string> notices;
    ASSERT_TRUE(ReadSetupItemsFile(ini.Path(), RunMode{}, settings, items,
                                   [&](const std::string& text) { notices.push_back(text); }));
    EXPECT_EQ(items.size(), static_cast<size_t>(count));
    EXPECT_EQ(items.back().Number, "4000");
    EXPECT_TRUE(notices.empty());
}

TEST(PrivateProfile, MissingFileAndFolder) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    EXPECT_FALSE(IniFile(SystemProfile(), std::string(folder) + "no_such_setup.ini").Exists());
    EXPECT_FALSE(IniFile(SystemProfile(), folder).Exists()) << "a folder is not a setup INI";
}

} // namespace
