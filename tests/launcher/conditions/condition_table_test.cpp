/*
 * Tests the condition step: splitting "kind, text" entries, matching board names and
 * configurations, filling the numbered condition table from an in-memory INI, and choosing each
 * item's variant from that table. FakeProbes stands in for probe libraries: Load records each
 * requested name and binds a slot to a library, and Probe answers from a "library|text" key
 * through that slot. Recorder collects warnings through a NoticeFn. The fixture tests evaluate
 * kSourceIni against a model, while the limit tests build their own INI to check the cut-offs at
 * 199 conditions, 31 libraries, 19-character library names, the entry buffer, 98 items and 255
 * variants.
 */
#include "launcher/conditions/board_match.h"
#include "launcher/conditions/condition_table.h"
#include "memory_ini.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Probe libraries as a test describes them: which names load, which lack the entry point, and
// the answer to each condition text.
class FakeProbes : public ProbeHost {
public:
    // What one probe call gives back: the result (nonzero reads true), an error code and three
    // data bytes.
    struct Answer {
        uint32_t result, error;
        uint8_t data[3];
    };
    // A name missing from this map loads as CannotLoad.
    std::map<std::string, LoadStatus> libraries;
    std::map<std::string, Answer> answers;
    // Every name Load was asked for, in order, so tests can count loads and check upper-casing.
    std::vector<std::string> loads;
    // Slot to library name. Any status other than CannotLoad fills it, so a NoEntryPoint library
    // also holds a slot.
    std::map<int, std::string> slots;

    LoadStatus Load(int slot, const std::string& name) override {
        loads.push_back(name);
        auto found = libraries.find(name);
        LoadStatus status = found == libraries.end() ? LoadStatus::CannotLoad : found->second;
        if (status != LoadStatus::CannotLoad)
            slots[slot] = name;
        return status;
    }
    // An unknown pair returns 0 and leaves error and data untouched. After a failed EXPECT for an
    // unbound slot, slots[slot] inserts an empty name, so the key becomes "|text".
    uint32_t Probe(int slot, const std::string& text, uint32_t& error, uint8_t data[3]) override {
        EXPECT_TRUE(slots.count(slot)) << "probe through an unloaded slot " << slot;
        auto found = answers.find(slots[slot] + "|" + text);
        if (found == answers.end())
            return 0;
        error = found->second.error;
        for (int i = 0; i < 3; ++i)
            data[i] = found->second.data[i];
        return found->second.result;
    }
};

// Sink captures this, so the Recorder must outlive every call made through the returned function.
struct Recorder {
    std::vector<std::string> texts;
    NoticeFn Sink() {
        return [this](const std::string& t) { texts.push_back(t); };
    }
};

// Trace of "MB_NAME,QX7": the character after the comma, 'Q', is dropped, leaving "X7". The kind
// loses surrounding blanks, and the text ends at ';' without trailing blanks. With "\t\tTAB" only
// the first tab is dropped.
TEST(SplitConditionEntry, KindAndText) {
    struct Case {
        const char* value;
        bool split;
        const char* kind;
        const char* text;
    } cases[] = {
        {"MB_NAME, QX7", true, "MB_NAME", "QX7"},
        // The character right after the comma is always dropped.
        {"MB_NAME,QX7", true, "MB_NAME", "X7"},
        {" NONE , (1)&(2) ; either board", true, "NONE", "(1)&(2)"},
        {"OVPROBE.DLL, A, B", true, "OVPROBE.DLL", "A, B"},
        {"NONE,", true, "NONE", ""},
        {"NONE, ", true, "NONE", ""},
        {"KIND,\t\tTAB", true, "KIND", "\tTAB"},
        {"NOCOMMA", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string kind, text;
        EXPECT_EQ(c.split, SplitConditionEntry(c.value, kind, text)) << c.value;
        if (c.split) {
            EXPECT_EQ(c.kind, kind) << c.value;
            EXPECT_EQ(c.text, text) << c.value;
        }
    }
}

// In these cases a trailing "<R>" asks for a case-insensitive whole-name match of what precedes
// it. Without "<R>" the text only has to occur in the model, ignoring case. "<R>" elsewhere, or
// after a blank, stays part of the name.
TEST(BoardName, MatchesModel) {
    struct Case {
        const char* text;
        const char* model;
        bool match;
    } cases[] = {
        {"QX7<R>", "QX7", true},   {"QX7<R>", "qx7", true}, {"QX7<R>", "QX7-E", false},
        {"QX7", "QX7-E", true},    {"QX7", "aqx7b", true},  {"QX7", "QX", false},
        {"QX<R>7", "QX7", false},  {"", "QX7", true},       {"<R>", "", true},
        {"QX7 <R>", "QX7", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchBoardName(c.text, c.model)) << c.text << " / " << c.model;
}

// Each known feature word found in the text must also occur in the configuration. Both tests are
// substring searches, case-sensitive on the configuration side, so "WIRELESSLAN" counts as naming
// LAN. A text that names no known feature matches anything.
TEST(BoardConfig, EveryNamedFeatureMustBeConfigured) {
    struct Case {
        const char* text;
        const char* config;
        bool match;
    } cases[] = {
        {"VIDEO", "VIDEO AUDIO", true},
        {"VIDEO LAN", "VIDEO AUDIO", false},
        {"AUDIO SCSI LDCM PROBE", "AUDIO,SCSI,LDCM,PROBE", true},
        {"LDCM", "AUDIO", false},
        {"PROBE", " ", false},
        {"LAN", "lan", false},       // the configuration text is not upper-cased
        {"USB FIREWIRE", " ", true}, // names no known feature
        {"", "", true},
        {"WIRELESSLAN", "LAN", true}, // substring tests only
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, MatchBoardConfig(c.text, c.config)) << c.text << " / " << c.config;
}

// Condition 6 has no entry. Conditions 8 to 12 give a missing comma, an unloadable library, a
// probe error and a library without the entry point, twice. Cond(5)'s mixed-case library name and
// its "; the chipset" remark also get exercised.
const char kSourceIni[] = R"(
[ConditionTable]
Number=12
Cond(1)=MB_NAME, QX7<R>
Cond(2)=mb_name, qx7
Cond(3)=MB_CONFIG, VIDEO LAN
Cond(4)=NONE, (1)&!(2)
Cond(5)=OvProbe.dll, PCI\VEN_8086&DEV_27D8 ; the chipset
Cond(7)=NONE, (5)|(2)
Cond(8)=NOCOMMA
Cond(9)=MISSING.DLL, X
Cond(10)=OVPROBE.DLL, BAD
Cond(11)=NOENTRY.DLL, X
Cond(12)=NOENTRY.DLL, Y
[MB_CONFIG]
QX7-E=VIDEO AUDIO LAN
)";

class ConditionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        probes.libraries["OVPROBE.DLL"] = ProbeHost::LoadStatus::Loaded;
        probes.libraries["NOENTRY.DLL"] = ProbeHost::LoadStatus::NoEntryPoint;
        // A nonzero result reads true. BAD answers 0 with error 5, which yields the "Get Error
        // Parameter" warning.
        probes.answers["OVPROBE.DLL|PCI\\VEN_8086&DEV_27D8"] = {7, 0, {0x81, 0x02, 0x7f}};
        probes.answers["OVPROBE.DLL|BAD"] = {0, 5, {1, 1, 1}};
    }
    MemoryIni ini{kSourceIni};
    FakeProbes probes;
    ConditionTable table;
    Recorder warnings;
};

// Trace for "QX7-E": 1 is false (the <R> exact match fails), 2 is true (contains qx7), and 3 is
// true because "VIDEO AUDIO LAN" holds VIDEO and LAN. 4 = T & !T = F, and 7 = (5)|(2) is true with
// 5's hardware ID. OVPROBE.DLL serves both 5 and 10 with one load, and Cond(12) repeats
// NOENTRY.DLL's warning without a second load.
TEST_F(ConditionTableTest, EvaluatesEveryKindInNumberOrder) {
    EXPECT_TRUE(EvaluateConditions(ini, "QX7-E", probes, table, warnings.Sink()));
    EXPECT_FALSE(table.IsTrue(1)); // QX7<R> matches QX7 only
    EXPECT_TRUE(table.IsTrue(2));
    EXPECT_TRUE(table.IsTrue(3));
    EXPECT_FALSE(table.IsTrue(4));
    EXPECT_EQ(7u, table.Slot(5).Result); // the probe's return value is the result
    EXPECT_EQ("PCI\\VEN_8086&DEV_27D8", table.Slot(5).HardwareId);
    EXPECT_EQ(0x81, table.Slot(5).Data[0]);
    EXPECT_EQ(0x7f, table.Slot(5).Data[2]);
    EXPECT_FALSE(table.IsTrue(6)); // no entry
    EXPECT_TRUE(table.IsTrue(7));
    EXPECT_EQ("PCI\\VEN_8086&DEV_27D8", table.Slot(7).HardwareId);
    EXPECT_FALSE(table.IsTrue(8));
    EXPECT_FALSE(table.IsTrue(9));
    EXPECT_FALSE(table.IsTrue(10));
    EXPECT_TRUE(table.Slot(10).HardwareId.empty());
    EXPECT_FALSE(table.IsTrue(11));
    EXPECT_EQ((std::vector<std::string>{
                  "DecideCondition: Can't load MISSING.DLL",
                  "DecideCondition: OVPROBE.DLL Get Error Parameter: \nBAD",
                  "DecideCondition: NOENTRY.DLL Function is invalid",
                  "DecideCondition: NOENTRY.DLL Function is invalid",
              }),
              warnings.texts);
    // Each library is loaded once, by its upper-cased name.
    EXPECT_EQ((std::vector<std::string>{"OVPROBE.DLL", "MISSING.DLL", "NOENTRY.DLL"}),
              probes.loads);
}

// The same table is reused across models; this relies on EvaluateConditions clearing it first,
// which StartsFromAClearTable checks.
TEST_F(ConditionTableTest, ModelDecidesBoardConditions) {
    struct Case {
        const char* model;
        bool exact, contains, config, expression;
    } cases[] = {
        {"QX7", true, true, false, false}, // no [MB_CONFIG] entry: a single blank
        {"qx7", true, true, false, false},
        {"QX7-E", false, true, true, false},
        {"QX", false, false, false, false},
    };
    for (const Case& c : cases) {
        EvaluateConditions(ini, c.model, probes, table, nullptr);
        EXPECT_EQ(c.exact, table.IsTrue(1)) << c.model;
        EXPECT_EQ(c.contains, table.IsTrue(2)) << c.model;
        EXPECT_EQ(c.config, table.IsTrue(3)) << c.model;
        EXPECT_EQ(c.expression, table.IsTrue(4)) << c.model;
    }
}

// Conditions are evaluated in number order. When 1 is decided, 2 and 3 are still false, so
// (2)|!(3) = F|T = T. Condition 3 refers to 4, which lies beyond Number=3 and reads false, so !(4)
// is true.
TEST_F(ConditionTableTest, ExpressionSeesOnlyEarlierConditions) {
    MemoryIni order(R"(
[ConditionTable]
Number=3
Cond(1)=NONE, (2)|!(3)
Cond(2)=MB_NAME, QX7
Cond(3)=NONE, !(4)
)");
    EvaluateConditions(order, "QX7", probes, table, nullptr);
    EXPECT_TRUE(table.IsTrue(1)); // (2) and (3) still false
    EXPECT_TRUE(table.IsTrue(2));
    EXPECT_TRUE(table.IsTrue(3));
}

TEST_F(ConditionTableTest, StartsFromAClearTable) {
    table.MutableSlot(30)->Result = 1;
    table.MutableSlot(30)->HardwareId = "OLD";
    EvaluateConditions(ini, "QX7", probes, table, nullptr);
    EXPECT_FALSE(table.IsTrue(30));
    EXPECT_TRUE(table.Slot(30).HardwareId.empty());
}

// Number=250 is cut to 199. The call returns false with one warning naming 199, and Cond(200) is
// never read.
TEST(ConditionTableLimits, NumberAbove199IsCutAndReported) {
    MemoryIni ini("[ConditionTable]\nNumber=250\nCond(199)=MB_NAME, QX\nCond(200)=MB_NAME, QX\n");
    FakeProbes probes;
    ConditionTable table;
    Recorder warnings;
    EXPECT_FALSE(EvaluateConditions(ini, "QX7", probes, table, warnings.Sink()));
    EXPECT_TRUE(table.IsTrue(199));
    EXPECT_FALSE(table.IsTrue(200));
    EXPECT_FALSE(ini.Asked("ConditionTable", "Cond(200)"));
    ASSERT_EQ(1u, warnings.texts.size());
    EXPECT_NE(std::string::npos, warnings.texts[0].find("199"));
}

// Only 31 libraries get slots. P32 is refused with "Can't load" and never reaches Load, while
// Cond(33) reuses loaded P1 and still reads true, so there are 31 loads in all.
TEST(ConditionTableLimits, AtMost31ProbeLibraries) {
    std::string text = "[ConditionTable]\nNumber=33\n";
    FakeProbes probes;
    for (int i = 1; i <= 32; ++i) {
        std::string name = "P" + std::to_string(i) + ".DLL";
        text += "Cond(" + std::to_string(i) + ")=" + name + ", HW\n";
        probes.libraries[name] = ProbeHost::LoadStatus::Loaded;
        probes.answers[name + "|HW"] = {1, 0, {0, 0, 0}};
    }
    // A library that is already loaded still answers once the table is full.
    text += "Cond(33)=P1.DLL, HW\n";
    MemoryIni ini(text);
    ConditionTable table;
    Recorder warnings;
    EXPECT_FALSE(EvaluateConditions(ini, "QX7", probes, table, warnings.Sink()));
    for (int i = 1; i <= 31; ++i)
        EXPECT_TRUE(table.IsTrue(i)) << i;
    EXPECT_FALSE(table.IsTrue(32));
    EXPECT_TRUE(table.IsTrue(33));
    EXPECT_EQ(31u, probes.loads.size());
    ASSERT_EQ(1u, warnings.texts.size());
    EXPECT_EQ(0u, warnings.texts[0].find("DecideCondition: Can't load P32.DLL"));
}

// The 20-character name is refused before Load is called, so loads holds only the 19-character one
// and one warning is given.
TEST(ConditionTableLimits, LibraryNamesOver19CharactersAreRefused) {
    MemoryIni ini("[ConditionTable]\nNumber=2\n"
                  "Cond(1)=ABCDEFGHIJKLMNO.DLL, HW\n"    // 19 characters
                  "Cond(2)=ABCDEFGHIJKLMNOP.DLL, HW\n"); // 20 characters
    FakeProbes probes;
    probes.libraries["ABCDEFGHIJKLMNO.DLL"] = ProbeHost::LoadStatus::Loaded;
    probes.libraries["ABCDEFGHIJKLMNOP.DLL"] = ProbeHost::LoadStatus::Loaded;
    probes.answers["ABCDEFGHIJKLMNO.DLL|HW"] = {1, 0, {0, 0, 0}};
    probes.answers["ABCDEFGHIJKLMNOP.DLL|HW"] = {1, 0, {0, 0, 0}};
    ConditionTable table;
    Recorder warnings;
    EXPECT_FALSE(EvaluateConditions(ini, "QX7", probes, table, warnings.Sink()));
    EXPECT_TRUE(table.IsTrue(1));
    EXPECT_FALSE(table.IsTrue(2));
    EXPECT_EQ((std::vector<std::string>{"ABCDEFGHIJKLMNO.DLL"}), probes.loads);
    ASSERT_EQ(1u, warnings.texts.size());
}

// The 13-character prefix "OVPROBE.DLL, " plus 242 H make 255 characters. Both the probe text and
// the stored hardware ID are therefore exactly 242 H.
TEST(ConditionTableLimits, LongEntryIsCutToItsBuffer) {
    std::string longText(400, 'H');
    MemoryIni ini("[ConditionTable]\nNumber=1\nCond(1)=OVPROBE.DLL, " + longText + "\n");
    FakeProbes probes;
    probes.libraries["OVPROBE.DLL"] = ProbeHost::LoadStatus::Loaded;
    // The entry is read into 256 characters: "OVPROBE.DLL, " and 242 of the H.
    probes.answers["OVPROBE.DLL|" + std::string(242, 'H')] = {1, 0, {0, 0, 0}};
    ConditionTable table;
    EvaluateConditions(ini, "QX7", probes, table, nullptr);
    EXPECT_TRUE(table.IsTrue(1));
    EXPECT_EQ(std::string(242, 'H'), table.Slot(1).HardwareId);
}

// Only 1 to 199 are valid numbers. IsTrue reads false outside that range, and MutableSlot returns
// null there.
TEST(ConditionTableLimits, OutOfRangeNumbersReadFalse) {
    ConditionTable table;
    for (long long n : {-1LL, 0LL, 200LL, 1LL << 40})
        EXPECT_FALSE(table.IsTrue(n)) << n;
    EXPECT_EQ(nullptr, table.MutableSlot(0));
    EXPECT_EQ(nullptr, table.MutableSlot(200));
}

// Item_7 has no section. Item_9 names 500 and -5, both outside the table, and Item_10's ItemCount
// of 1 leaves no numbered variant.
const char kItemsIni[] = R"(
[ItemInfo]
MaxItem=10
[Item_1]
Condition=1
[Item_2]
Condition=3
[Item_3]
ItemCount=3
Condition1=1
Condition2=2
[Item_4]
Condition=0
[Item_5]
Condition=3
ItemCount=3
Condition1=1
Condition2=3
[Item_6]
Condition=1
ItemCount=3
Condition1=2
Condition2=2
[Item_8]
ItemCount=2
Condition1=0
[Item_9]
Condition=500
ItemCount=2
Condition1=-5
[Item_10]
ItemCount=1
Condition1=0
)";

// Variant 1 is the unnumbered Condition, and ConditionN gives variant N+1 for N below ItemCount;
// condition 0 always holds. Item 5 traces: Condition=3 is false, Condition1=1 is true (variant 2),
// and Condition2=3 is false, so 2 stands. Item 6 stops at its true Condition, variant 1.
TEST(ItemVariantsTest, LastHoldingVariantWins) {
    MemoryIni ini(kItemsIni);
    ConditionTable table;
    table.MutableSlot(1)->Result = 1;
    table.MutableSlot(2)->Result = 1;
    ItemVariants variants;
    EXPECT_TRUE(ChooseItemVariants(ini, table, variants, nullptr));
    struct Expect {
        int item, variant;
    } expected[] = {
        {1, 1},  // Condition names a true slot
        {2, 0},  // a false slot
        {3, 3},  // no Condition, both numbered conditions true: the last one
        {4, 1},  // Condition 0
        {5, 2},  // Condition false, Condition1 true, Condition2 false
        {6, 1},  // variant 1 holds: the numbered ones are not consulted
        {7, 0},  // no section
        {8, 2},  // Condition1 = 0
        {9, 0},  // numbers outside the table
        {10, 0}, // ItemCount 1 has no numbered variant
        {11, 0}, // beyond MaxItem
    };
    for (const Expect& e : expected)
        EXPECT_EQ(e.variant, variants.Get(e.item)) << "item " << e.item;
}

// MaxItem=120 is cut to 98. The call returns false with one warning, and Item_99 is never read.
TEST(ItemVariantsTest, MaxItemAbove98IsCutAndReported) {
    MemoryIni ini("[ItemInfo]\nMaxItem=120\n[Item_98]\nCondition=0\n[Item_99]\nCondition=0\n");
    ConditionTable table;
    ItemVariants variants;
    Recorder warnings;
    EXPECT_FALSE(ChooseItemVariants(ini, table, variants, warnings.Sink()));
    EXPECT_EQ(1, variants.Get(98));
    EXPECT_EQ(0, variants.Get(99));
    EXPECT_FALSE(ini.Asked("Item_99", "Condition"));
    EXPECT_EQ(1u, warnings.texts.size());
}

// ItemCount is capped so Condition254 is the last key read. It holds, giving variant 255, and
// Condition255 is never asked for.
TEST(ItemVariantsTest, VariantsStopAt255) {
    MemoryIni ini("[ItemInfo]\nMaxItem=1\n[Item_1]\nItemCount=100000\n"
                  "Condition254=0\nCondition255=0\n");
    ConditionTable table;
    ItemVariants variants;
    Recorder warnings;
    EXPECT_FALSE(ChooseItemVariants(ini, table, variants, warnings.Sink()));
    EXPECT_EQ(255, variants.Get(1));
    EXPECT_FALSE(ini.Asked("Item_1", "Condition255"));
    EXPECT_EQ(1u, warnings.texts.size());
}

} // namespace
