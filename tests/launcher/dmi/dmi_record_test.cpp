/*
 * Checks how ParseDmiRecords turns four raw DMI records and a text reader into DmiData. Records
 * holds zeroed BIOS, board and two processor records. It writes fields at the dmi_offset positions
 * and stores each text under a made-up pointer, which its Reader looks up and cuts to the asked
 * length. Board() fills the BIOS and board part, and Cpu fills one processor. The tests cover
 * field offsets, processor placement, cutting of long texts, empty reads for zero pointers and the
 * cleaning of the product name.
 */
#include "launcher/dmi/dmi_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Records as the library fills them; text pointers are keys into a table of texts.
class Records {
public:
    uint8_t bios[kBiosRecordSize] = {};
    uint8_t cpu1[kProcessorRecordSize] = {};
    uint8_t cpu2[kProcessorRecordSize] = {};
    uint8_t board[kBoardRecordSize] = {};
    std::map<uint32_t, std::string> texts;

    void Text(uint8_t* record, size_t offset, const std::string& text) {
        // Pointers start at 0x1000 and step by 0x100 per stored text, so none is zero and each
        // text gets its own key; for example, the third text gets 0x1200.
        uint32_t pointer = 0x1000 + static_cast<uint32_t>(texts.size()) * 0x100;
        texts[pointer] = text;
        std::memcpy(record + offset, &pointer, 4);
    }
    void Cpu(uint8_t* record, const std::string& maker, const std::string& version,
             uint16_t maxSpeed, bool valid) {
        using namespace dmi_offset;
        Text(record, kCpuSocket, "Socket " + maker);
        record[kCpuType] = 3;
        Text(record, kCpuManufacturer, maker);
        Text(record, kCpuVersion, version);
        record[kCpuVoltage] = 0x8c;
        record[kCpuExternalClock] = 0x0a; // 266, unaligned little-endian
        record[kCpuExternalClock + 1] = 0x01;
        std::memcpy(record + kCpuMaxSpeed, &maxSpeed, 2);
        // 0x0960 read little-endian is 2400, the current speed expected for every processor.
        record[kCpuCurrentSpeed] = 0x60;
        record[kCpuCurrentSpeed + 1] = 0x09;
        // Status 0x41 marks the processor valid and 0x40 invalid; nothing else differs between the
        // two.
        record[kCpuStatus] = valid ? 0x41 : 0x40;
    }
    DmiTextReader Reader() const {
        return [this](uint32_t pointer, size_t maxChars) {
            auto found = texts.find(pointer);
            // NullPointersReadEmpty parses with no texts stored, so this expectation also shows
            // that the parser never calls the reader for a zero pointer.
            EXPECT_NE(found, texts.end()) << pointer;
            return found == texts.end() ? std::string() : found->second.substr(0, maxChars);
        };
    }
    DmiData Parse() const { return ParseDmiRecords(bios, cpu1, cpu2, board, Reader()); }
};

Records Board() {
    Records r;
    using namespace dmi_offset;
    r.Text(r.bios, kBiosVendor, "Orvo BIOS");
    r.Text(r.bios, kBiosVersion, "QX7 1.02");
    r.Text(r.bios, kBiosReleaseDate, "12/01/2007");
    r.bios[kBiosRomSize] = 0x0f;
    r.Text(r.board, kBoardManufacturer, "Orvo");
    // Outer blanks, the angle brackets and the apostrophe must all go, leaving QX7-E.
    r.Text(r.board, kBoardProduct, " <QX7-E'> \t");
    r.Text(r.board, kBoardVersion, "1.0");
    r.Text(r.board, kBoardSerial, "SN123");
    return r;
}

TEST(DmiRecords, ReadsEveryFieldAtItsOffset) {
    Records r = Board();
    r.Cpu(r.cpu1, "Intel", "Intel(R) Core(TM)2", 2400, true);
    r.Cpu(r.cpu2, "Intel", "Second", 3000, true);
    DmiData d = r.Parse();
    EXPECT_EQ("Orvo BIOS", d.BiosVendor);
    EXPECT_EQ("QX7 1.02", d.BiosVersion);
    EXPECT_EQ("12/01/2007", d.BiosReleaseDate);
    EXPECT_EQ(0x0f, d.BiosRomSize);
    EXPECT_EQ("Orvo", d.BoardManufacturer);
    EXPECT_EQ("QX7-E", d.ProductName);
    EXPECT_EQ("1.0", d.BoardVersion);
    EXPECT_EQ("SN123", d.BoardSerial);
    EXPECT_EQ("Intel", d.Processor1.Manufacturer);
    EXPECT_EQ("Intel(R) Core(TM)2", d.Processor1.Version);
    EXPECT_EQ("Socket Intel", d.Processor1.Socket);
    EXPECT_EQ(3, d.Processor1.Type);
    EXPECT_EQ(0x8c, d.Processor1.Voltage);
    EXPECT_EQ(266, d.Processor1.ExternalClock);
    EXPECT_EQ(2400, d.Processor1.MaxSpeed);
    EXPECT_EQ(2400, d.Processor1.CurrentSpeed);
    EXPECT_EQ("Second", d.Processor2.Version);
    EXPECT_EQ(3000, d.Processor2.MaxSpeed);
}

// When the first processor is invalid or has no manufacturer, a valid second one is moved into
// slot 1 and slot 2 is left empty.
TEST(DmiRecords, ProcessorPlacement) {
    struct Case {
        const char* name;
        bool valid1;
        const char* maker1;
        bool valid2;
        const char* expect1; // version in processor 1
        const char* expect2; // version in processor 2
    } cases[] = {
        {"OnlyFirst", true, "Intel", false, "First", ""},
        {"Both", true, "Intel", true, "First", "Second"},
        {"OnlySecondReportedAsFirst", false, "Intel", true, "Second", ""},
        {"FirstWithoutMakerGivesWay", true, "", true, "Second", ""},
        {"Neither", false, "Intel", false, "", ""},
    };
    for (const Case& c : cases) {
        Records r = Board();
        r.Cpu(r.cpu1, c.maker1, "First", 1000, c.valid1);
        r.Cpu(r.cpu2, "AMD", "Second", 2000, c.valid2);
        DmiData d = r.Parse();
        EXPECT_EQ(c.expect1, d.Processor1.Version) << c.name;
        EXPECT_EQ(c.expect2, d.Processor2.Version) << c.name;
        // Slot 2 is either filled or empty as a whole: its version and manufacturer are empty
        // together.
        EXPECT_EQ(d.Processor2.Version.empty(), d.Processor2.Manufacturer.empty()) << c.name;
    }
}

TEST(DmiRecords, LongTextsAreCutToTheirFields) {
    Records r;
    using namespace dmi_offset;
    r.Text(r.bios, kBiosVendor, std::string(300, 'v'));
    r.Text(r.bios, kBiosVersion, std::string(300, 'w'));
    r.Text(r.board, kBoardProduct, std::string(300, 'p'));
    r.Cpu(r.cpu1, std::string(300, 'm'), "x", 1, true);
    // A reader that ignores the limit must not make a field longer either.
    DmiData d = ParseDmiRecords(r.bios, r.cpu1, r.cpu2, r.board,
                                [&r](uint32_t p, size_t) { return r.texts[p]; });
    // The limits are 59 characters for vendor, product and manufacturer, and 79 for the BIOS
    // version.
    EXPECT_EQ(59u, d.BiosVendor.size());
    EXPECT_EQ(79u, d.BiosVersion.size());
    EXPECT_EQ(59u, d.ProductName.size());
    EXPECT_EQ(59u, d.Processor1.Manufacturer.size());
}

// With all records zeroed, every text pointer is zero and each text comes back empty.
TEST(DmiRecords, NullPointersReadEmpty) {
    Records r;
    DmiData d = r.Parse();
    EXPECT_TRUE(d.BiosVendor.empty());
    EXPECT_TRUE(d.ProductName.empty());
    EXPECT_TRUE(d.Processor1.Manufacturer.empty());
}

// Cleaning trims white space, removes every <, > and ', and trims again, so "< QX7 >" becomes
// "QX7" and "QX7'S" becomes "QX7S".
TEST(DmiRecords, ProductNameCleaning) {
    struct Case {
        const char* raw;
        const char* model;
    } cases[] = {
        {"QX7", "QX7"},         {"  QX7  ", "QX7"}, {"<QX7>", "QX7"}, {"QX7'S", "QX7S"},
        {"\tQX 7\r\n", "QX 7"}, {"< QX7 >", "QX7"}, {"<>'", ""},      {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.model, CleanProductName(c.raw)) << c.raw;
}

} // namespace
