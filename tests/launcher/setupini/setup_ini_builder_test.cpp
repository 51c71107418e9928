// The setup INI's text, built from an in-memory CD: layout, order, the item script chains and
// the failures that end the file.
#include "common/comment_strip.h"
#include "common/memory_private_profile.h"
#include "launcher/setupini/setup_ini_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace vorlupe {
namespace {

std::string Crlf(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// Adds every file below folder to files: "E/Setup/Oxcdinst.ini" becomes "E:\\Setup\\Oxcdinst.ini".
void AddFixtureTree(MemoryPrivateProfile& files, std::string folder) {
#if defined(_WIN32)
    folder = "Z:" + folder; // the host's root under Wine
#endif
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::string relative = fs::relative(entry.path(), folder).generic_string();
        for (char& c : relative)
            c = c == '/' ? '\\' : c;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.AddFile(relative.insert(1, ":"), text.str());
    }
}

DmiData BoardQx7() {
    DmiData d;
    d.BiosVendor = "Orvo BIOS";
    d.BiosVersion = "1.07";
    d.BiosReleaseDate = "03/14/2007";
    d.BiosRomSize = 8;
    d.BoardManufacturer = "Orvo";
    d.ProductName = "QX7";
    d.BoardVersion = "1.0";
    d.BoardSerial = "SN123";
    d.Processor1.Manufacturer = "GenuineIntel";
    d.Processor1.Version = "Intel(R) Pentium(R) 4 CPU 3.00GHz";
    d.Processor1.Socket = "Socket 775";
    d.Processor1.Type = 3;
    d.Processor1.Voltage = 13;
    d.Processor1.ExternalClock = 200;
    d.Processor1.MaxSpeed = 3800;
    d.Processor1.CurrentSpeed = 3000;
    return d;
}

// A small CD: launcher in E:\Setup, items below E:\Drivers and E:\Utility.
class SetupIniTest : public ::testing::Test {
protected:
    void SetUp() override {
        // E:\ of the fixture CD; the drive letter is the first folder of the fixture.
        AddFixtureTree(files, OV_SMALL_CD_DIR);
        files.AddFolder("C:\\windows");

        ConditionSlot* audio = conditions.MutableSlot(1);
        audio->Result = 1;
        audio->HardwareId = "PCI\\VEN_8086&DEV_27D8";
        audio->Data[0] = 0x81;
        audio->Data[1] = 2;
        audio->Data[2] = 0x83;
        variants.Set(1, 1);
        variants.Set(2, 1);
        variants.Set(3, 2);
        variants.Set(4, 1);

        sources.sourceIni = "E:\\Setup\\Oxcdinst.ini";
        sources.launcherFolder = "E:\\Setup";
        sources.windowsFolder = "C:\\windows";
        sources.os.platformId = kPlatformNt;
        sources.os.major = 5;
        sources.os.minor = 1;
        sources.os.build = 2600;
        sources.detectedOsTag = "WNT_5.1P";
        sources.languageId = "0409";
        sources.dmi = BoardQx7();
        sources.conditions = &conditions;
        sources.variants = &variants;
    }

    SetupIniText Build() { return BuildSetupIni(files, sources, messages); }

    MemoryPrivateProfile files;
    ConditionTable conditions;
    ItemVariants variants;
    SetupIniSources sources;
    RecordingSink messages;
};

const std::string kDmiBlock = Crlf({
    "[DMI_Info]",
    "BIOS_VENDOR = Orvo BIOS",
    "BIOS_VERSION = 1.07",
    "BIOS_RELEASEDATE = 03/14/2007",
    "BIOS_ROMSIZE = 8",
    "MB_MANUFACTURER = Orvo",
    "MB_PRODUCTNAME = QX7",
    "MB_VERSION = 1.0",
    "MB_SERIALNO = SN123",
    "CPU_MANUFACTURER = GenuineIntel",
    "CPU_VERSION = Intel(R) Pentium(R) 4 CPU 3.00GHz",
    "CPU_SOCKET = Socket 775",
    "CPU_PROCESSORTYPE = 3",
    "CPU_VOLTAGE = 13",
    "CPU_EXTCLOCK = 200",
    "CPU_MAXCLOCK = 3800",
    "CPU_CURRENTSPEED = 3000",
    "",
    "",
    "[Drovane_INFO]",
    "Subkey=Drovane ; kept verbatim",
});

TEST_F(SetupIniTest, WritesTheWholeLayoutInOrder) {
    SetupIniText ini = Build();
    EXPECT_TRUE(ini.complete);
    EXPECT_EQ(ini.itemCount, 3);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ini.text, kDmiBlock + Crlf({
                                        "[TABS_INFO]",
                                        "Tab0=Drivers",
                                        "Tab1=Utilities",
                                        "",
                                        "[BUTTONS]",
                                        "Go=go",
                                        "",
                                        "[COLORS]",
                                        "",
                                        " ",
                                        "[PLATFORM]",
                                        "MajorVersion = 5",
                                        "MinorVersion = 1",
                                        "BuildNumber = 2600",
                                        "Specified OS = WNT_5.1P, English",
                                        " ",
                                        "[SETUP_ITEM]",
                                        "CD_Title = Support CD for  QX7 board",
                                        "CD_Description = Drivers for Windows XP",
                                        " ",
                                        "Support Drovane = 1",
                                        " ",
                                        "(1)Path = ..\\Bin ",
                                        "(1)Run = Drovane.exe 01 ",
                                        "(1)Tab = 1",
                                        "(1)Title = Drovane",
                                        "(1)Description = Installer",
                                        "(1)SoftwareType = 5",
                                        " ",
                                        "(2)Title=Intel Chipset Driver",
                                        "(2)Description=INF update for the 945 chipset",
                                        "(2)Tab=0",
                                        "(2)Path=..\\Drivers\\Chipset",
                                        "(2)Run=OrvoSetup.exe -a",
                                        "(2)Dependency=0xff",
                                        "(2)Version=1.2.3",
                                        "(2)SoftwareType=1",
                                        " ",
                                        "(3)Title=HD Audio Driver",
                                        "(3)Description=Audio for Windows XP",
                                        "(3)Tab=0",
                                        "(3)Path=..\\Drivers\\Audio",
                                        "(3)Run=OrvoSetup.exe -a",
                                        "(3)Dependency=0x01",
                                        "(3)",
                                        "(3)HardwareID=PCI\\VEN_8086&DEV_27D8,1,2,3",
                                        " ",
                                        "(4)Title=LAN Driver",
                                        "(4)Description=Gigabit LAN",
                                        "(4)Tab=0",
                                        "(4)Path=..\\Drivers\\LanB",
                                        "(4)Run=Setup.exe -a",
                                        "(4)Dependency=0xff",
                                        "(4)Version=5.0",
                                        "(4)HardwareID=PCI\\VEN_10EC&DEV_8168",
                                        " ",
                                        "ItemNumber = 4",
                                    }));
}

TEST_F(SetupIniTest, ItemsAreNumberedFromOneWithoutTheInstallersOwnEntries) {
    files.AddFile("E:\\Setup\\Oxcdinst.ini", R"([OS_Language_Tag]
WNT_5.1P = XP
[ItemInfo]
MaxItem = 2
[Item_1]
Path = ..\Drivers\Missing
[Item_2]
Path = ..\Drivers\Chipset\
)");
    variants.Set(1, 1);
    variants.Set(2, 1);
    SetupIniText ini = Build();
    ASSERT_TRUE(ini.complete);
    EXPECT_EQ(ini.text.find("Support Drovane"), std::string::npos);
    // Item 1 has no script for this OS: item 2 takes number 1, its path as written.
    EXPECT_NE(ini.text.find("(1)Path=..\\Drivers\\Chipset\\\r\n"), std::string::npos);
    EXPECT_NE(ini.text.find("\r\nItemNumber = 1\r\n"), std::string::npos);
}

TEST_F(SetupIniTest, ModelTextIsBuiltFromTrueConditions) {
    files.AddFile("E:\\Setup\\English.ini", R"([Default]
CD_Title = <%1> Support CD
CD_Description = d
<%2> = 1
<%3> = 1
<%3>Str = with LAN
<%4> = 7
<%4>Str = with RAID
<%5> = 1
<%5>Str = and audio
)");
    SetupIniText ini = Build();
    EXPECT_NE(ini.text.find("\r\nCD_Title =  QX7 with LAN and audio  Support CD\r\n"),
              std::string::npos);
}

TEST_F(SetupIniTest, OverlongModelTextIsCut) {
    files.AddFile("E:\\Setup\\English.ini", "[Default]\nCD_Title = [<%1>]\nCD_Description = d\n"
                                            "<%2> = 1\n<%3> = 1\n<%3>Str = " +
                                                std::string(300, 'x') + "\n");
    SetupIniText ini = Build();
    ASSERT_TRUE(ini.complete);
    std::string expected = "CD_Title = [ " + ("QX7 " + std::string(300, 'x')).substr(0, 63) + "]";
    EXPECT_NE(ini.text.find("\r\n" + expected + "\r\n"), std::string::npos);
}

TEST_F(SetupIniTest, SecondProcessorLinesOnlyWithItsManufacturer) {
    EXPECT_EQ(Build().text.find("CPU2_"), std::string::npos);
    sources.dmi.Processor2 = sources.dmi.Processor1;
    sources.dmi.Processor2.MaxSpeed = 65535;
    std::string text = Build().text;
    EXPECT_NE(text.find("CPU_CURRENTSPEED = 3000\r\nCPU2_MANUFACTURER = GenuineIntel\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("CPU2_MAXCLOCK = 65535\r\nCPU2_CURRENTSPEED = 3000\r\n\r\n\r\n"),
              std::string::npos);
}

TEST_F(SetupIniTest, MissingCdTextsAreReportedAndLeftOut) {
    files.AddFile("E:\\Setup\\English.ini", "[Default]\nCD_Title=\n");
    SetupIniText ini = Build();
    EXPECT_TRUE(ini.complete);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Can't find CD_Title.", "Can't find CD_Description."}));
    EXPECT_NE(ini.text.find("[SETUP_ITEM]\r\n \r\n"), std::string::npos);
}

TEST_F(SetupIniTest, OversizedLanguageSectionIsReportedAndCut) {
    std::string tabs = "[TABS_INFO]\n";
    for (int i = 0; i < 200; ++i)
        tabs += "Key" + std::to_string(i) + "=some tab text\n";
    files.AddFile("E:\\Setup\\English.ini", tabs + "[Default]\nCD_Title=t\nCD_Description=d\n");
    SetupIniText ini = Build();
    EXPECT_TRUE(ini.complete);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Not enough space for section TAB_INFO..."}));
    EXPECT_NE(ini.text.find("Key50=some tab text\r\n"), std::string::npos);
    EXPECT_EQ(ini.text.find("Key199="), std::string::npos);
}

TEST_F(SetupIniTest, LongInstallInfoIsCopiedWhole) {
    std::string script = "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=0\n[InstallInfo]\n";
    for (int k = 1; k <= 120; ++k)
        script += "Exist" + std::to_string(k) + "FilePath=%PROGRAMFILES%\\Orvo\\Tool\\file.dll\n";
    files.AddFile("E:\\Drivers\\Chipset\\OrvoSetup.ini", script);
    std::string text = Build().text;
    EXPECT_NE(text.find("(2)Exist1FilePath="), std::string::npos);
    EXPECT_NE(text.find("(2)Exist120FilePath=%PROGRAMFILES%\\Orvo\\Tool\\file.dll\r\n"),
              std::string::npos);
}

TEST_F(SetupIniTest, UnpackedScriptsReplaceTheCdFolders) {
    files.AddFile("C:\\windows\\OV_SCRIPTS\\Drivers\\Chipset\\OrvoSetup.ini",
                  "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=0\n[InstallInfo]\n"
                  "Version=9.9\n");
    std::string text = Build().text;
    EXPECT_NE(text.find("(2)Path=..\\Drivers\\Chipset\r\n"), std::string::npos);
    EXPECT_NE(text.find("(2)Version=9.9\r\n"), std::string::npos);
    // The unpacked folder has no language INI: the titles are empty.
    EXPECT_NE(text.find("(2)Title=\r\n"), std::string::npos);
}

struct FailureCase {
    const char* name;
    const char* osTag;
    bool englishIni;
    std::vector<std::string> messages;
};

TEST_F(SetupIniTest, FailuresEndTheFileAfterTheHardCopyLines) {
    const FailureCase cases[] = {
        {"os_not_listed",
         "WNT_5.0P",
         true,
         {"Motherboard Support CD does not support this operating system(WNT_5.0P)"}},
        {"vista_64_not_listed_is_silent", "WNT_6.0P_64", true, {}},
        {"no_language_ini",
         "WNT_5.1P",
         false,
         {"Can not find E:\\Setup\\English.ini.", "Can not find Language.ini."}},
    };
    for (const FailureCase& c : cases) {
        messages.shown.clear();
        sources.detectedOsTag = c.osTag;
        SetupIniText ini = c.englishIni ? Build() : [&] {
            MemoryPrivateProfile without;
            without.AddFile("E:\\Setup\\Oxcdinst.ini",
                            "[OS_Language_Tag]\nWNT_5.1P=XP\n0409=German\n[HardCopy]\n"
                            "Number=2\nLine(1)=[Drovane_INFO]\n"
                            "Line(2)=Subkey=Drovane ; kept verbatim\n");
            return BuildSetupIni(without, sources, messages);
        }();
        EXPECT_FALSE(ini.complete) << c.name;
        EXPECT_EQ(ini.text, kDmiBlock) << c.name;
        EXPECT_EQ(messages.Texts(), c.messages) << c.name;
    }
}

TEST_F(SetupIniTest, UnsupportedOsTextIsTranslated) {
    sources.detectedOsTag = "WIN_4.10";
    sources.translate = [](const std::string& text) { return "[" + text + "]"; };
    Build();
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "[Motherboard Support CD does not support this operating system](WIN_4.10)"}));
}

// Counts beyond what the setup INI can use are cut with a warning, before a loop runs on them.
TEST_F(SetupIniTest, HugeCountsAreBoundedWithAWarning) {
    files.AddFile("E:\\Setup\\Oxcdinst.ini", R"([OS_Language_Tag]
WNT_5.1P = XP
[HardCopy]
Number = 2147483647
Line(1) = [Extra]
[ItemInfo]
MaxItem = 2147483647
[INSTALL]
XP = 1
[Item_98]
Path = ..\Drivers\Chipset
)");
    files.AddFile("E:\\Setup\\English.ini", R"([Default]
CD_Title = t
CD_Description = d
[Drovane_INFO]
NUM = 2147483647
)");
    variants.Set(98, 1);
    SetupIniText ini = Build();
    ASSERT_TRUE(ini.complete);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "HardCopy: Number = 2147483647 exceeds 1000 lines; the lines above 1000 are "
                  "not written.",
                  "Drovane_INFO: NUM = 2147483647 exceeds 98 entries; the entries above 98 are "
                  "not written."}));
    // Line 1, then 999 default lines of a single blank.
    EXPECT_NE(ini.text.find("\r\n\r\n[Extra]\r\n \r\n"), std::string::npos);
    std::size_t blanks = 0;
    for (std::size_t at = ini.text.find("[Extra]"); at < ini.text.find("[TABS_INFO]");
         at = ini.text.find("\r\n \r\n", at + 1))
        ++blanks;
    EXPECT_EQ(blanks, 1000u);
    EXPECT_NE(ini.text.find("(98)SoftwareType =  \r\n"), std::string::npos);
    EXPECT_EQ(ini.text.find("(99)SoftwareType = "), std::string::npos);
    EXPECT_NE(ini.text.find("(99)Path=..\\Drivers\\Chipset\r\n"), std::string::npos);
    EXPECT_NE(ini.text.find("\r\nItemNumber = 99\r\n"), std::string::npos);
}

// Firmware texts with line breaks must not add lines (a forged [SETUP_ITEM] with its own
// ItemNumber and item 1 ahead of the real one); the CD's own values keep their tabs.
TEST_F(SetupIniTest, ControlCharactersNeverBreakALine) {
    sources.dmi.BoardSerial = "SN1\r\n[SETUP_ITEM]\r\nItemNumber = 1\r\n(1)Path=..\\..\\";
    sources.dmi.ProductName = "QX7\tPro\x7f";
    sources.dmi.Processor1.Version = std::string("CPU\0\x1a\n", 6);
    files.AddFile("E:\\Drivers\\Chipset\\English.ini",
                  "[XP_English]\nTitle = Intel\tChipset\rDriver\nDescription = d\x01-e\n");
    SetupIniText ini = Build();
    ASSERT_TRUE(ini.complete);
    EXPECT_NE(ini.text.find("\r\nMB_SERIALNO = SN1  [SETUP_ITEM]  ItemNumber = 1  "
                            "(1)Path=..\\..\\\r\n"),
              std::string::npos);
    EXPECT_NE(ini.text.find("\r\nMB_PRODUCTNAME = QX7 Pro \r\n"), std::string::npos);
    EXPECT_NE(ini.text.find("\r\nCPU_VERSION = CPU   \r\n"), std::string::npos);
    EXPECT_NE(ini.text.find("\r\nCD_Title = Support CD for  QX7 board\r\n"), std::string::npos);
    EXPECT_NE(ini.text.find("(2)Title=Intel\tChipset Driver\r\n(2)Description=d -e\r\n"),
              std::string::npos);
    // Every line break is the file's own CRLF; the one [SETUP_ITEM] header is the real one.
    for (std::size_t i = 0; i < ini.text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(ini.text[i]);
        if (c == '\r')
            EXPECT_EQ(ini.text[i + 1], '\n') << i;
        else if (c == '\n')
            EXPECT_EQ(ini.text[i - 1], '\r') << i;
        else
            EXPECT_TRUE((c >= 0x20 && c != 0x7f) || c == '\t') << i;
    }
    EXPECT_EQ(ini.text.find("\r\n[SETUP_ITEM]"), ini.text.rfind("\r\n[SETUP_ITEM]"));
}

struct ItemTextsCase {
    const char* name;
    const char* language;
    std::vector<std::pair<const char*, const char*>> inis; // name beside the script, text
    const char* title;
    const char* description;
    const char* readAs; // the language the texts were read as
};

// An item folder without an INI for the language gives the row its English name; wherever the
// language's INI is there it alone is read, as before.
TEST(ItemTexts, ComeFromTheLanguagesIniElseFromEnglishIni) {
    const char* english = "[XP_English]\nTitle=Audio XP\nDescription=HD audio\n"
                          "[Default]\nTitle=Audio\nDescription=Sound\n";
    const ItemTextsCase cases[] = {
        {"own_ini_first",
         "Japanese",
         {{"Japanese.ini", "[XP_Japanese]\nTitle=J\nDescription=JD\n"}, {"English.ini", english}},
         "J",
         "JD",
         "Japanese"},
        {"own_ini_default_section",
         "Japanese",
         {{"Japanese.ini", "[Default]\nTitle=J\n"}, {"English.ini", english}},
         "J",
         "",
         "Japanese"},
        {"own_ini_without_title_stays_empty",
         "Japanese",
         {{"Japanese.ini", "[Other]\nTitle=x\n"}, {"English.ini", english}},
         "",
         "",
         "Japanese"},
        {"missing_ini_reads_english_as_english",
         "Japanese",
         {{"English.ini", english}},
         "Audio XP",
         "HD audio",
         "English"},
        {"english_default_section",
         "German",
         {{"English.ini", "[Default]\nTitle=A\n"}},
         "A",
         "",
         "English"},
        {"neither_ini", "Japanese", {}, "", "", "Japanese"},
        {"english_without_english_ini", "English", {{"German.ini", english}}, "", "", "English"},
    };
    for (const ItemTextsCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrivateProfile files;
        files.AddFile("E:\\Audio\\OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n");
        for (const auto& ini : c.inis)
            files.AddFile(std::string("E:\\Audio\\") + ini.first, ini.second);
        ItemTexts texts = ReadItemTexts(files, "E:\\Audio\\OrvoSetup.ini", "WNT_5.1P", c.language);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.description, c.description);
        EXPECT_EQ(texts.language, c.readAs);
        EXPECT_EQ(texts.languageIni, std::string("E:\\Audio\\") + c.readAs + ".ini");
    }
}

struct ChainCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> scripts; // path below E:\I, text
    const char* resolved;                                     // below E:\I; "" = skipped
};

TEST(ItemScriptChain, EndsAtAScriptOrSkipsTheItem) {
    const char* osOnly = "[OS_Language_Tag]\nWNT_5.1P=XP\n";
    const ChainCase cases[] = {
        {"type_0_is_the_script",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\n"
                            "InstallType=0\n"}},
         "OrvoSetup.ini"},
        {"os_not_listed",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.0=2K\n[Root]\n"
                            "InstallType=0\n"}},
         ""},
        {"os_label_only_a_comment",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=;XP\n[Root]\n"
                            "InstallType=0\n"}},
         ""},
        {"no_install_type", {{"OrvoSetup.ini", osOnly}}, ""},
        {"type_3_key_of_label_and_language",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=3\n"
                            "[InstallPath]\nXP_German=de\nDefault=other\n"},
          {"de\\OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=0\n"}},
         "de\\OrvoSetup.ini"},
        {"unknown_type_uses_default",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=7\n"
                            "[InstallPath]\nXP=xp\nDefault=all, setup.ini\n"}},
         "setup.ini"},
        {"comma_names_a_script_of_this_folder",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=1\n"
                            "[InstallPath]\nXP=sub\\, \tXp.ini\n"}},
         "Xp.ini"},
        {"comma_with_nothing_after",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=1\n"
                            "[InstallPath]\nXP=sub, \t\n"}},
         ""},
        {"no_install_path",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\n"
                            "InstallType=1\n"}},
         ""},
        {"chain_back_to_itself",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=2\n"
                            "[InstallPath]\nGerman=.\\\n"}},
         ""},
        {"chain_back_through_a_sibling",
         {{"OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=2\n"
                            "[InstallPath]\nGerman=a\n"},
          {"a\\OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\nInstallType=2\n"
                               "[InstallPath]\nGerman=..\\B\\..\n"}},
         ""},
    };
    for (const ChainCase& c : cases) {
        MemoryPrivateProfile files;
        for (const auto& script : c.scripts)
            files.AddFile(std::string("E:\\I\\") + script.first, script.second);
        std::string resolved = ResolveItemScript(files, "E:\\I", "WNT_5.1P", "German");
        EXPECT_EQ(resolved, *c.resolved ? std::string("E:\\I\\") + c.resolved : "") << c.name;
    }
}

TEST(ItemScriptChain, PathsBeyondTheSystemLimitSkipTheItem) {
    MemoryPrivateProfile files;
    std::string deep = "E:\\" + std::string(240, 'd');
    files.AddFile(deep + "\\OrvoSetup.ini", "[OS_Language_Tag]\nWNT_5.1P=XP\n[Root]\n"
                                            "InstallType=1\n[InstallPath]\nXP=" +
                                                std::string(40, 'e') + "\n");
    EXPECT_EQ(ResolveItemScript(files, deep, "WNT_5.1P", "English"), "");
}

TEST(CommentStrip, CutsAtTheFirstSemicolonAndTrimsBlanks) {
    const std::pair<const char*, const char*> cases[] = {
        {"XP", "XP"},
        {"  XP ; Windows XP", "XP"},
        {"a;b;c", "a"},
        {";all comment", ""},
        {"\r\n value \r\n", "value"},
        {"\tkept\t", "\tkept\t"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripComment(c.first), c.second) << '"' << c.first << '"';
}

} // namespace
} // namespace vorlupe
