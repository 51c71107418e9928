// The setup INI as the launcher writes it for the sample CD (the golden file, which the
// launcher run test matches byte for byte) is read by the installer's catalogue with the
// expected items on both tabs and without a reading notice.
#include "tests/support/test_process.h"
#include "installer/catalogue/read_setup_items_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Golden files are found by a host Unix path, which the process under Wine reads through the Z:
// drive, so "/src/golden/a.ini" is opened as "Z:\src\golden\a.ini".
std::string FromHost(const std::string& unixPath) {
    return uidriver::UnixToWinePath(unixPath);
}

// One row the catalogue must produce, compared field by field; an empty hardwareId means the item
// is expected with no hardware ID at all.
struct Expected {
    const char* number;
    const char* title;
    const char* path;
    const char* version;
    const char* hardwareId;
    bool installable;
};

TEST(LauncherSetupIniInCatalogue, BothTabsReadAsWritten) {
    const std::string golden = FromHost(OV_GOLDEN_DIR "/sample_cd_default.ini");
    // Index 0 is the first tab and index 1 the second, and each list is in the order the items
    // must come out of ReadSetupItemsFile.
    const std::vector<Expected> tabs[2] = {
        {
            {"1", "Intel Chipset Software Installation Utility", "Drivers\\Chipset\\", "8.3.0.1013",
             "PCI\\VEN_8086&DEV_27A0", true},
            {"2", "Realtek High Definition Audio Driver (64-bit)", "Drivers\\Audio\\", "6.0.1.5470",
             "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0888", true},
            {"3", "Realtek Gigabit LAN Driver", "Drivers\\LanRealtek\\", "6.191.2007",
             "PCI\\VEN_10EC&DEV_8168,1,2,3", true},
            {"4", "Intel Graphics Media Accelerator Driver", "Drivers\\Video\\", "14.31.1.4906",
             "PCI\\VEN_8086&DEV_27A2", true},
        },
        {
            {"5", "Orvo Board Monitor", "..\\Utility\\Monitor\\", "2.1.0", "", true},
            {"6", "Document Reader 8", "..\\Utility\\Reader\\", "8.1.0", "", true},
        },
    };
    // Each tab is read in a fresh pass with its own settings, item list and notices, so nothing
    // read for tab 0 can satisfy a check on tab 1.
    for (int tab = 0; tab < 2; ++tab) {
        RunMode mode;
        mode.SelectedTab = tab;
        RunSettings settings;
        ItemList items;
        std::vector<std::string> notices;
        ASSERT_TRUE(ReadSetupItemsFile(golden, mode, settings, items,
                                       [&](const std::string& text) { notices.push_back(text); }))
            << "tab " << tab;
        // The streamed notices.front() is only evaluated when the expectation fails, which happens
        // only when at least one notice was recorded.
        EXPECT_TRUE(notices.empty()) << notices.front();
        EXPECT_EQ(settings.SupportDrovaneLevel, 1);
        EXPECT_EQ(settings.PlatformName, "WNT_6.1P_64, English");
        // ASSERT ends the test here, so the loop below never indexes past the shorter of the two
        // lists.
        ASSERT_EQ(items.size(), tabs[tab].size()) << "tab " << tab;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Expected& e = tabs[tab][i];
            const ITEM& item = items[i];
            EXPECT_EQ(item.Number, e.number);
            EXPECT_EQ(item.Title, e.title) << e.number;
            EXPECT_EQ(item.Path, e.path) << e.number;
            EXPECT_EQ(item.Version, e.version) << e.number;
            EXPECT_EQ(item.HardwareID, e.hardwareId) << e.number;
            EXPECT_EQ(item.Installable, e.installable) << e.number;
            EXPECT_EQ(item.Selected, "-1") << e.number;
            // Only the first character of the number is compared: item "6" expects finish type "4"
            // and every other item "1".
            EXPECT_EQ(item.Install.FinishType, e.number[0] == '6' ? "4" : "1") << e.number;
        }
    }
}

} // namespace
