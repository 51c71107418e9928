// The log's account of the condition step: what each condition compared and gave, and why
// each item got its variant or none.
#include "launcher/conditions/condition_report.h"
#include "memory_ini.h"

#include <gtest/gtest.h>

namespace {

// One probe library, "OVPROBE", that answers true with three data bytes for one text.
class OneProbe : public ProbeHost {
public:
    LoadStatus Load(int, const std::string& name) override {
        return name == "OVPROBE" ? LoadStatus::Loaded : LoadStatus::CannotLoad;
    }
    uint32_t Probe(int, const std::string& text, uint32_t&, uint8_t data[3]) override {
        if (text != "PCI\\VEN_8086&DEV_27D8")
            return 0;
        data[0] = 0x01;
        data[1] = 0xA0;
        data[2] = 0xFF;
        return 1;
    }
};

constexpr char kSourceIni[] = R"([ConditionTable]
Number=7
Cond(1)=MB_NAME, OV945
Cond(2)=MB_CONFIG, AUDIO
Cond(3)=NONE, ((1)&(!(2)))
Cond(4)=NONE, ((1)&!(2))|(3)
Cond(5)=OVPROBE, PCI\VEN_8086&DEV_27D8
Cond(7)=nokind
[MB_CONFIG]
OV945GM=VIDEO LAN
[ItemInfo]
MaxItem=3
[Item_1]
Path=Drivers\Chipset\
Condition=1
[Item_2]
ItemCount=3
Path=Drivers\Audio\
Condition=2
Path1=Drivers\AudioA\
Condition1=3
Path2=Drivers\AudioB\
Condition2=0
[Item_3]
ItemCount=2
Condition=2
Condition1=9
)";

class ConditionReport : public ::testing::Test {
protected:
    void SetUp() override {
        OneProbe probes;
        EvaluateConditions(ini_, "OV945GM", probes, table_, nullptr);
        ChooseItemVariants(ini_, table_, variants_, nullptr);
    }
    MemoryIni ini_{kSourceIni};
    ConditionTable table_;
    ItemVariants variants_;
};

TEST_F(ConditionReport, TellsEachConditionWithWhatItCompared) {
    const std::vector<std::string> expected = {
        "Condition 1 MB_NAME 'OV945' against the model 'OV945GM': true",
        "Condition 2 MB_CONFIG 'AUDIO' against the board's configuration 'VIDEO LAN': false",
        "Condition 3 NONE '((1)&(!(2)))' = true with (1) true, (2) false",
        "Condition 4 NONE '((1)&!(2))|(3)' = false with (1) true, (2) false, (3) true "
        "(does not resolve: reads false)",
        "Condition 5 OVPROBE 'PCI\\VEN_8086&DEV_27D8': true (hardware ID "
        "'PCI\\VEN_8086&DEV_27D8', data 01 A0 FF)",
        "Condition 6 has no entry: false",
        "Condition 7 'nokind' names no kind: false",
    };
    EXPECT_EQ(DescribeConditions(ini_, "OV945GM", table_), expected);
}

TEST_F(ConditionReport, TellsEachItemsVariantOrWhyNone) {
    const std::vector<std::string> expected = {
        "Item 1: variant Path 'Drivers\\Chipset\\' chosen: Condition 1 (true)",
        "Item 2: variant Path2 'Drivers\\AudioB\\' chosen: Condition2 0 (true)",
        "Item 3: not offered: no variant's condition holds (Condition 2 (false), Condition1 9 "
        "(false))",
    };
    EXPECT_EQ(DescribeItemChoices(ini_, table_, variants_), expected);
}

TEST(ConditionReportLimits, NumbersBeyondTheTablesAreNotRead) {
    MemoryIni ini("[ConditionTable]\nNumber=5000\n[ItemInfo]\nMaxItem=500\n");
    ConditionTable table;
    ItemVariants variants;
    EXPECT_EQ(DescribeConditions(ini, "X", table).size(), 199u);
    EXPECT_EQ(DescribeItemChoices(ini, table, variants).size(), 98u);
}

} // namespace
