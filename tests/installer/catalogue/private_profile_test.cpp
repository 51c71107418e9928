// The Windows private-profile reader on files written by the test.
#include "common/private_profile_win.h"
#include "installer/catalogue/read_setup_items_win.h"
#include "installer/catalogue/setup_item_reader.h"
#include "tests/support/test_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// GetTempFileNameA with 0 as the unique number creates an empty file with a new name; the text is
// then written into it, and the file is deleted in the destructor.
class TempIni {
public:
    explicit TempIni(const std::string& text) {
        char folder[MAX_PATH];
        char file[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "ovi", 0, file);
        path_ = file;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the constructor returns.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~TempIni() { DeleteFileA(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The title is 3000 characters long, and the item read must hold only its first 2047.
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

// Each of the 4000 items has two keys, and Support Drovane and ItemNumber make 8002 key names in
// all.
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
    // The section and key are asked for in other cases than they were written in, so the lookup
    // must ignore case.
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
    // A path that names a folder must not count as an existing INI.
    EXPECT_FALSE(IniFile(SystemProfile(), folder).Exists()) << "a folder is not a setup INI";
}

// Every member of the items and the settings, one per line, for comparing two reads.
std::string ReadAsText(bool recover, const std::vector<std::string>& notices,
                       const RunSettings& settings, const ItemList& items) {
    std::ostringstream out;
    out << (recover ? "recover" : "normal") << " level=" << settings.SupportDrovaneLevel
        << " os=" << settings.PlatformName << " dir=" << settings.InitialDir << "\n";
    for (const std::string& notice : notices)
        out << "notice " << notice << "\n";
    for (const ITEM& i : items) {
        out << i.Number << "|" << i.Installable << "|" << i.HideInRecovery << "|" << i.Path << "|"
            << i.Version << "|" << i.Date << "|" << i.UpgradeType << "|" << i.Dependency << "|"
            << i.Title << "|" << i.Description << "|" << i.VendorProductKey << "|" << i.HardwareID
            << "|" << i.isUninstalled << "|" << i.Selected << "|" << i.Done << "|" << i.OldVersion
            << "\n";
        // The Install and Uninstall terms are printed in the same layout, so a difference in
        // either shows in the comparison.
        for (const FinishTerm* t : {&i.Install, &i.Uninstall}) {
            out << "  " << t->Name << "|" << t->SilentInstallPath << "|" << t->SilentInstallRun
                << "|" << t->Reboot << "|" << t->FinishType << "|" << t->FinishRegistryValueType
                << "|" << t->FinishRegistryPath << "|" << t->FinishRegistryValueName << "|"
                << t->FinishRegistryValue << "|" << t->ProcessCount << "|" << t->FinishMessage
                << "|" << t->FinishTimeOutSecond;
            // The caption list is indexed with the class list's index, so it must be at least as
            // long as the class list.
            for (size_t k = 0; k < t->ProcessClassNames.size(); ++k)
                out << "|" << t->ProcessClassNames[k] << "/" << t->ProcessCaptionNames[k];
            out << "\n";
        }
        for (const TVerExistInfo& r : i.Rules.ExistRules)
            out << "  exist " << r.Type << "|" << r.RegistryPath << "|" << r.RegistryValueName
                << "|" << r.FilePath << "\n";
        for (const TVersionInfo& r : i.Rules.VersionRules)
            out << "  version " << r.Type << "|" << r.RegistryPath << "|" << r.RegistryValueName
                << "|" << r.FilePath << "|" << r.HardwareID << "\n";
    }
    return out.str();
}

// Normal mode is read first and recovery mode second, and both results go into one text, so a
// single comparison covers both. When cached is true the file is read through ReadSetupItemsFile;
// otherwise the system profile is asked key by key.
std::string ReadBothWays(const std::string& path, bool cached, int tab) {
    std::string text;
    for (bool recover : {false, true}) {
        RunMode mode;
        mode.SelectedTab = tab;
        mode.Recover = recover;
        RunSettings settings;
        ItemList items;
        std::vector<std::string> notices;
        const NoticeFn keep = [&](const std::string& notice) { notices.push_back(notice); };
        const bool read = cached ? ReadSetupItemsFile(path, mode, settings, items, keep)
                                 : ReadSetupItemsFrom(IniFile(SystemProfile(), path), mode,
                                                      settings, items, keep);
        text += (read ? "read " : "not read ") + ReadAsText(recover, notices, settings, items);
    }
    return text;
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An FF FE byte-order mark comes first, then each character followed by a zero byte. This gives
// UTF-16LE only for ASCII input.
std::string Utf16(const std::string& ascii) {
    std::string wide = "\xFF\xFE";
    for (char c : ascii)
        wide += std::string{c, '\0'};
    return wide;
}

// The installer reads the setup INI once and parses it in memory; what it reads must be what
// the system's functions, asked key by key, would give: for every fixture (quotes, blanks,
// duplicate keys, bad numbers, damaged counts), in both modes, on both tabs, and for a file in
// UTF-16, which is left to the system.
TEST(PrivateProfile, SetupIniReadOnceGivesWhatTheSystemReads) {
    const std::string fixtures = uidriver::UnixToWinePath(OV_FIXTURE_DIR);
    std::vector<std::string> files;
    for (const char* name :
         {"bad_dependency.ini", "huge_counts.ini", "no_support_key.ini", "not_usable.ini",
          "odd_numbers.ini", "setup_full.ini", "state_resume.ini"})
        files.push_back(fixtures + "\\" + name);
    files.push_back(uidriver::UnixToWinePath(OV_GOLDEN_DIR "/sample_cd_default.ini"));
    // A UTF-16 copy of the last file listed, the golden sample, is made.
    TempIni wide(Utf16(FileText(files.back())));
    // No section header comes first. The text has blanks and tabs around =, a quoted value, a
    // duplicate key, the section repeated in lower case, a key without =, an unclosed single
    // quote, and an empty value.
    TempIni odd("; no header first\r\nItemNumber=9\r\n[SETUP_ITEM]\r\nSupport Drovane = 1 \r\n"
                "ItemNumber = 2\r\n(1)Tab=0\r\n(1)Title = \"quoted\" \r\n(1)Title=second\r\n"
                "[setup_item]\r\n(2)Tab=0\r\n(1)Path\r\n\t(1)Version\t=\t1.0\t\r\n"
                "(2)Tab=0\r\n(2)Title='single\r\n[PLATFORM]\r\nSpecified OS=\r\n");
    files.push_back(wide.Path());
    files.push_back(odd.Path());
    for (const std::string& path : files) {
        for (int tab : {0, 1})
            EXPECT_EQ(ReadBothWays(path, true, tab), ReadBothWays(path, false, tab))
                << path << " tab " << tab;
    }
    // Both reads could agree by both failing on the UTF-16 file, so its text must also contain a
    // title from the sample.
    EXPECT_NE(ReadBothWays(wide.Path(), true, 0).find("Intel Chipset"), std::string::npos);
}

} // namespace
