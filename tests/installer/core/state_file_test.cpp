// What a save writes into the state file, read back by the item reader the resumed start uses.
#include "common/memory_private_profile.h"
#include "installer/catalogue/setup_item_reader.h"
#include "installer/core/state_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kStatePath[] = "C:\\WINDOWS\\Oxcd_log.ini";

// Three items of the drivers tab and one of the utilities tab, whose keys a save leaves alone.
const char kSetupIni[] = "[PLATFORM]\nSpecified OS=WNT_5.1P English\n"
                         "[SETUP_ITEM]\nSupport Drovane=1\nItemNumber=4\n"
                         "(1)Tab=0\n(1)Title=Chipset\n(1)Version=2.0\n"
                         "(2)Tab=0\n(2)Title=Audio\n(2)Version=1.5\n"
                         "(3)Tab=1\n(3)Title=Tool\n(3)Done=1\n"
                         "(4)Tab=0\n(4)Title=LAN\n(4)Version=3.1\n";

ItemList ReadBack(MemoryPrivateProfile& profile, RunSettings& settings) {
    ItemList items;
    EXPECT_TRUE(ReadSetupItemsFrom(IniFile(profile, kStatePath), RunMode{}, settings, items, {}));
    return items;
}

TEST(StateFileKeys, EveryProgressKeyReadsBackAsSaved) {
    MemoryPrivateProfile profile;
    profile.AddFile(kStatePath, kSetupIni);
    RunSettings settings;
    ItemList items = ReadBack(profile, settings);
    ASSERT_EQ(items.size(), 3u);
    // Every value a run can leave, the empty version included.
    const char* const selected[] = {"1", "0", "1"};
    const char* const done[] = {"1", "2", "0"};
    const char* const oldVersion[] = {"2.0", "", "1.0.7 beta"};
    const char* const uninstalled[] = {"1", "2", "0"};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].Selected = selected[i];
        items[i].Done = done[i];
        items[i].OldVersion = oldVersion[i];
        items[i].isUninstalled = uninstalled[i];
    }
    ASSERT_TRUE(WriteStateKeys(profile, kStatePath, ItemStateKeys(items, 2)));

    RunSettings readSettings;
    const ItemList read = ReadBack(profile, readSettings);
    EXPECT_EQ(readSettings.SupportDrovaneLevel, 2);
    ASSERT_EQ(read.size(), items.size());
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(read[i].Title);
        EXPECT_EQ(read[i].Selected, selected[i]);
        EXPECT_EQ(read[i].Done, done[i]);
        EXPECT_EQ(read[i].OldVersion, oldVersion[i]);
        EXPECT_EQ(read[i].isUninstalled, uninstalled[i]);
    }
    // The other tab's item keeps what its keys held, and gets no new ones.
    EXPECT_EQ(profile.ReadString(kStatePath, "SETUP_ITEM", "(3)Done", "?", 64), "1");
    EXPECT_EQ(profile.ReadString(kStatePath, "SETUP_ITEM", "(3)Selected", "none", 64), "none");
}

TEST(StateFileKeys, WrittenInOrderWithTheItemPrefix) {
    ItemList items(2);
    items[0].Number = "4";
    items[1].Number = "12";
    items[1].Selected = "1";
    const std::vector<StateKey> keys = ItemStateKeys(items, 1);
    std::vector<std::string> names;
    for (const StateKey& key : keys)
        names.push_back(key.Key);
    const std::vector<std::string> expected = {
        "Support Drovane", "(4)Selected", "(4)Done",        "(4)OldVersion",    "(4)isUninstalled",
        "(12)Selected",    "(12)Done",    "(12)OldVersion", "(12)isUninstalled"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(keys[0].Value, "1");
    EXPECT_EQ(keys[5].Value, "1");
}

} // namespace
