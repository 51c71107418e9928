// The launcher's log lines about the machine: the facts behind the OS tag and the DMI texts.
#include "launcher/app/run_report.h"

#include <gtest/gtest.h>

namespace vorlupe {
namespace {

// Each OS family is described from its own facts: with the extended query, the product type and
// the suite mask as eight hex digits; on 9x, only a note that VersionNumber was not read.
TEST(RunReport, OsFactsOfEachFamily) {
    OsFacts xp;
    xp.major = 5;
    xp.minor = 1;
    xp.build = 2600;
    xp.platformId = kPlatformNt;
    xp.extendedQuery = true;
    xp.productType = kNtWorkstation;
    xp.suiteMask = kSuitePersonal;
    EXPECT_EQ(DescribeOsFacts(xp), "Windows 5.1 build 2600, NT, product type 1, suite mask "
                                   "0x00000200, WOW64 no, Media Center no");
    // Copies the XP facts and clears extendedQuery, so the product type and suite mask set above
    // drop out of the text and the ProductOptions value is shown instead; version, build and
    // platform stay as copied.
    OsFacts nt4 = xp;
    nt4.extendedQuery = false;
    nt4.productOptionsType = "LanmanNT";
    nt4.underWow64 = true;
    EXPECT_EQ(DescribeOsFacts(nt4), "Windows 5.1 build 2600, NT, ProductOptions 'LanmanNT', "
                                    "WOW64 yes, Media Center no");
    OsFacts me;
    me.major = 4;
    me.minor = 90;
    me.build = 3000;
    me.platformId = kPlatformWin9x;
    // The 9x line ends after the VersionNumber note and has no WOW64 or Media Center part, though
    // both fields exist in OsFacts.
    EXPECT_EQ(DescribeOsFacts(me), "Windows 4.90 build 3000, 9x, VersionNumber not read");
}

TEST(RunReport, DmiTextsAsReadWithTheSecondProcessorOnlyWhenThere) {
    DmiData dmi;
    dmi.BiosVendor = "Orvo";
    dmi.ProductName = "OV945GM";
    dmi.Processor1.Manufacturer = "Intel";
    dmi.Processor1.MaxSpeed = 2000;
    dmi.Processor1.CurrentSpeed = 1600;
    std::vector<std::string> lines = DescribeDmiData(dmi);
    // Processor2 is still empty, so only the BIOS, board and first processor lines appear.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "DMI BIOS: vendor 'Orvo', version '', release date '', ROM size 0");
    EXPECT_EQ(lines[1], "DMI board: manufacturer '', model 'OV945GM', version '', serial ''");
    // The current speed comes first and the maximum second: 1600 of 2000.
    EXPECT_EQ(lines[2], "DMI processor 1: manufacturer 'Intel', version '', socket '', speed "
                        "1600 of 2000 MHz");
    dmi.Processor2.Version = "Xeon";
    // Setting only Version of Processor2 is enough to add its line, giving four.
    EXPECT_EQ(DescribeDmiData(dmi).size(), 4u);
}

} // namespace
} // namespace vorlupe
