// The DMI contract through the stand-in libraries beside this test: "OXCDDMI.DLL" and
// "OVPROBE.DLL" answer from the INI named by OXCDDMI_INI, "OVNOENTRY.DLL" lacks the entry.
#include "common/private_profile_win.h"
#include "launcher/dmi/condition_run_win.h"
#include "launcher/dmi/dmi_driver_win.h"
#include "launcher/dmi/dmi_library_win.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kBoardIni[] = "[BIOS]\r\n"
                         "Vendor=Orvo BIOS Works\r\n"
                         "Version=QX7 BIOS 1.02\r\n"
                         "ReleaseDate=12/01/2007\r\n"
                         "RomSize=15\r\n"
                         "[Board]\r\n"
                         "Manufacturer=Orvo\r\n"
                         "Product=<QX7-E>\r\n"
                         "Version=1.0\r\n"
                         "Serial=SN-42\r\n"
                         "[CPU1]\r\n"
                         "Present=0\r\n"
                         "Manufacturer=Intel\r\n"
                         "Version=ignored\r\n"
                         "[CPU2]\r\n"
                         "Present=1\r\n"
                         "Manufacturer=Intel\r\n"
                         "Version=Intel(R) Core(TM)2 Duo\r\n"
                         "Socket=LGA775\r\n"
                         "Type=3\r\n"
                         "Voltage=140\r\n"
                         "ExternalClock=266\r\n"
                         "MaxSpeed=3000\r\n"
                         "CurrentSpeed=2400\r\n"
                         "[Probe]\r\n"
                         "PCI\\VEN_8086&DEV_27D8=1, 0, 0x81, 2, 3\r\n"
                         "BAD=0, 5\r\n";

class DmiLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBoard(kBoardIni); }
    void TearDown() override { SetEnvironmentVariableA("OXCDDMI_INI", nullptr); }
    // Tests call WriteBoard again to replace the board. The ASSERT only returns from this helper,
    // so a failed write is recorded as a test failure while the caller carries on.
    void WriteBoard(const std::string& text) {
        ASSERT_TRUE(uidriver::WriteWholeFile(folder / "board.ini", text));
        SetEnvironmentVariableA("OXCDDMI_INI", (folder / "board.ini").c_str());
    }
    // Every notice the code under test raises is appended to shown, so tests can compare the exact
    // messages and their order.
    NoticeFn Sink() {
        return [this](const std::string& t) { shown.push_back(t); };
    }
    uidriver::TempFolder folder{"ovdmi"};
    std::vector<std::string> shown;
};

TEST_F(DmiLibraryTest, ReadsTheBoardThroughTheLibrary) {
    DmiLibraries libraries;
    ASSERT_TRUE(libraries.LoadDmi(Sink()));
    DmiData dmi;
    ASSERT_TRUE(libraries.ReadDmi(dmi, Sink()));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ("Orvo BIOS Works", dmi.BiosVendor);
    EXPECT_EQ("QX7 BIOS 1.02", dmi.BiosVersion);
    EXPECT_EQ("12/01/2007", dmi.BiosReleaseDate);
    EXPECT_EQ(15, dmi.BiosRomSize);
    // The angle brackets around <QX7-E> in the INI are stripped from the model name.
    EXPECT_EQ("QX7-E", dmi.ProductName);
    EXPECT_EQ("SN-42", dmi.BoardSerial);
    // Only the second processor is valid: it is reported as the first.
    EXPECT_EQ("Intel(R) Core(TM)2 Duo", dmi.Processor1.Version);
    EXPECT_EQ("LGA775", dmi.Processor1.Socket);
    EXPECT_EQ(140, dmi.Processor1.Voltage);
    EXPECT_EQ(266, dmi.Processor1.ExternalClock);
    EXPECT_EQ(3000, dmi.Processor1.MaxSpeed);
    EXPECT_EQ(2400, dmi.Processor1.CurrentSpeed);
    EXPECT_TRUE(dmi.Processor2.Manufacturer.empty());
}

// Texts longer than their fields are cut whatever length the library returns: vendor and product
// keep 59 characters, the BIOS version 79.
TEST_F(DmiLibraryTest, LongTextsAreCut) {
    WriteBoard("[BIOS]\r\nVendor=" + std::string(200, 'v') + "\r\nVersion=" +
               std::string(200, 'w') + "\r\n[Board]\r\nProduct=" + std::string(200, 'p') + "\r\n");
    DmiLibraries libraries;
    ASSERT_TRUE(libraries.LoadDmi(Sink()));
    DmiData dmi;
    ASSERT_TRUE(libraries.ReadDmi(dmi, Sink()));
    EXPECT_EQ(std::string(59, 'v'), dmi.BiosVendor);
    EXPECT_EQ(std::string(79, 'w'), dmi.BiosVersion);
    EXPECT_EQ(std::string(59, 'p'), dmi.ProductName);
}

// The notice names OXCDDMI.DLL even though the library asked for is NOSUCHDMI.DLL.
// EvaluateConditionTable loads the DMI library itself, fails the same way and shows the notice
// once more.
TEST_F(DmiLibraryTest, MissingLibrary) {
    DmiLibraries libraries("NOSUCHDMI.DLL");
    EXPECT_FALSE(libraries.LoadDmi(Sink()));
    EXPECT_EQ(std::vector<std::string>{"Can't Load OXCDDMI.DLL"}, shown);
    DmiData dmi;
    ConditionTable table;
    shown.clear();
    EXPECT_FALSE(EvaluateConditionTable(libraries, IniFile(SystemProfile(), folder / "none.ini"),
                                        dmi, table, Sink()));
    EXPECT_EQ(std::vector<std::string>{"Can't Load OXCDDMI.DLL"}, shown);
}

// A library that loads but lacks the read entry point makes ReadDmi fail with one notice and
// leaves the DmiData as it was.
TEST_F(DmiLibraryTest, LibraryWithoutEntryPoint) {
    DmiLibraries libraries("OVNOENTRY.DLL");
    ASSERT_TRUE(libraries.LoadDmi(Sink()));
    DmiData dmi;
    dmi.BiosVendor = "kept";
    EXPECT_FALSE(libraries.ReadDmi(dmi, Sink()));
    EXPECT_EQ(std::vector<std::string>{"GetDMIInfo: OXCDMI.DLL Function is invalid"}, shown);
    EXPECT_EQ("kept", dmi.BiosVendor);
}

TEST_F(DmiLibraryTest, AnyFailingReadStoresNothing) {
    for (const char* code : {"2", "6", "4"}) {
        WriteBoard(std::string(kBoardIni) + "[Fail]\r\nCodes=" + code + "\r\n");
        DmiLibraries libraries;
        ASSERT_TRUE(libraries.LoadDmi(Sink()));
        DmiData dmi;
        dmi.BiosVendor = "kept";
        EXPECT_FALSE(libraries.ReadDmi(dmi, Sink())) << code;
        EXPECT_EQ("kept", dmi.BiosVendor) << code;
        EXPECT_TRUE(dmi.ProductName.empty()) << code;
    }
    EXPECT_TRUE(shown.empty());
}

// The six conditions are: the model name, a PCI id that OVPROBE.DLL finds despite differing case,
// a probe entry with bad data, a missing library, a library without the entry point, and a
// combination of conditions 1 and 2.
TEST_F(DmiLibraryTest, ConditionTableThroughRealLibraries) {
    const std::string source = folder / "Oxcdinst.ini";
    ASSERT_TRUE(uidriver::WriteWholeFile(source, "[ConditionTable]\r\n"
                                                 "Number=6\r\n"
                                                 "Cond(1)=MB_NAME, QX7-E<R>\r\n"
                                                 "Cond(2)=OVPROBE.DLL, pci\\ven_8086&dev_27d8\r\n"
                                                 "Cond(3)=OVPROBE.DLL, BAD\r\n"
                                                 "Cond(4)=MISSING.DLL, X\r\n"
                                                 "Cond(5)=OVNOENTRY.DLL, X\r\n"
                                                 "Cond(6)=NONE, (1)&(2)\r\n"
                                                 "[ItemInfo]\r\nMaxItem=2\r\n"
                                                 "[Item_1]\r\nCondition=6\r\n"
                                                 "[Item_2]\r\nCondition=3\r\nItemCount=2\r\n"
                                                 "Condition1=2\r\n"));
    DmiLibraries libraries;
    DmiData dmi;
    ConditionTable table;
    ASSERT_TRUE(
        EvaluateConditionTable(libraries, IniFile(SystemProfile(), source), dmi, table, Sink()));
    EXPECT_EQ("QX7-E", dmi.ProductName);
    EXPECT_TRUE(table.IsTrue(1));
    EXPECT_TRUE(table.IsTrue(2));
    EXPECT_EQ("PCI\\VEN_8086&DEV_27D8", table.Slot(2).HardwareId);
    // The slot data starts at the third number of the probe entry, so Data[0] is 0x81 and Data[2]
    // is 3.
    EXPECT_EQ(0x81, table.Slot(2).Data[0]);
    EXPECT_EQ(3, table.Slot(2).Data[2]);
    EXPECT_FALSE(table.IsTrue(3));
    EXPECT_FALSE(table.IsTrue(4));
    EXPECT_FALSE(table.IsTrue(5));
    // Condition 6 is true because conditions 1 and 2 both hold, and it takes the hardware id of
    // condition 2.
    EXPECT_TRUE(table.IsTrue(6));
    EXPECT_EQ("PCI\\VEN_8086&DEV_27D8", table.Slot(6).HardwareId);
    // Each of the failing conditions 3 to 5 leaves one notice, in table order.
    EXPECT_EQ((std::vector<std::string>{"DecideCondition: OVPROBE.DLL Get Error Parameter: \nBAD",
                                        "DecideCondition: Can't load MISSING.DLL",
                                        "DecideCondition: OVNOENTRY.DLL Function is invalid"}),
              shown);
    // Every library is released afterwards.
    EXPECT_FALSE(libraries.DmiLoaded());
    EXPECT_EQ(nullptr, GetModuleHandleA("OVPROBE.DLL"));
    EXPECT_EQ(nullptr, GetModuleHandleA("OXCDDMI.DLL"));

    // Item_1's Condition 6 holds, so it gets variant 1. Item_2's Condition 3 fails but its
    // Condition1 (slot 2) holds, so it gets variant 2.
    ItemVariants variants;
    ChooseItemVariants(IniFile(SystemProfile(), source), table, variants, Sink());
    EXPECT_EQ(1, variants.Get(1));
    EXPECT_EQ(2, variants.Get(2));
}

// The source driver is read-only and hidden, yet the copy must end up with the archive attribute
// alone.
TEST(DmiDriver, CopiedWithoutOverwritingAndMadeArchiveOnly) {
    uidriver::TempFolder launcher("ovlaunch"), system("ovsys");
    const std::string source = launcher / "ORVOHWIO.SYS";
    ASSERT_TRUE(uidriver::WriteWholeFile(source, "driver"));
    SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);

    InstallDmiDriver(launcher.Path(), system.Path()); // no DRIVERS folder: nothing, no fault
    EXPECT_FALSE(uidriver::PathExists(system / "DRIVERS\\ORVOHWIO.SYS"));

    ASSERT_TRUE(CreateDirectoryA((system / "DRIVERS").c_str(), nullptr));
    // The system path may end in a backslash; the copy lands in the same DRIVERS folder either
    // way.
    InstallDmiDriver(launcher.Path(), system.Path() + "\\");
    EXPECT_EQ("driver", uidriver::ReadWholeFile(system / "DRIVERS\\ORVOHWIO.SYS", "<missing>"));
    EXPECT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE),
              GetFileAttributesA((system / "DRIVERS\\ORVOHWIO.SYS").c_str()));

    // A newer source does not replace a driver already installed, so the copy keeps its first
    // content.
    SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(uidriver::WriteWholeFile(source, "newer driver"));
    InstallDmiDriver(launcher.Path(), system.Path());
    EXPECT_EQ("driver", uidriver::ReadWholeFile(system / "DRIVERS\\ORVOHWIO.SYS", "<missing>"));
}

} // namespace
