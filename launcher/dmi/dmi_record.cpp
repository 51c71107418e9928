/*
 * Decodes the three raw DMI records into DmiData. Integers are read little-endian at fixed
 * offsets; each text field holds a 32-bit pointer whose text is fetched through the caller's
 * reader and cut to its field size. A processor record counts only when bit 0 of its status byte
 * is set, and the product name is cleaned and trimmed.
 */
#include "launcher/dmi/dmi_record.h"

namespace {

// Little-endian: bytes 01 02 03 04 give 0x04030201.
uint32_t Read32(const uint8_t* record, size_t offset) {
    return static_cast<uint32_t>(record[offset]) | static_cast<uint32_t>(record[offset + 1]) << 8 |
           static_cast<uint32_t>(record[offset + 2]) << 16 |
           static_cast<uint32_t>(record[offset + 3]) << 24;
}

uint16_t Read16(const uint8_t* record, size_t offset) {
    return static_cast<uint16_t>(record[offset] | record[offset + 1] << 8);
}

std::string Text(const uint8_t* record, size_t offset, size_t fieldChars,
                 const DmiTextReader& readText) {
    uint32_t pointer = Read32(record, offset);
    // A null pointer or a missing reader gives empty without calling the reader.
    if (pointer == 0 || !readText)
        return std::string();
    // The reader gets fieldChars - 1 as its limit, and the result is cut again in case it returns
    // more; with 60 a text keeps at most 59 characters.
    std::string text = readText(pointer, fieldChars - 1);
    if (text.size() > fieldChars - 1)
        text.resize(fieldChars - 1);
    return text;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

DmiProcessor Processor(const uint8_t* record, const DmiTextReader& readText) {
    using namespace dmi_offset;
    DmiProcessor cpu;
    cpu.Socket = Text(record, kCpuSocket, kDmiTextChars, readText);
    cpu.Type = record[kCpuType];
    cpu.Manufacturer = Text(record, kCpuManufacturer, kDmiTextChars, readText);
    cpu.Version = Text(record, kCpuVersion, kDmiTextChars, readText);
    cpu.Voltage = record[kCpuVoltage];
    cpu.ExternalClock = Read16(record, kCpuExternalClock);
    cpu.MaxSpeed = Read16(record, kCpuMaxSpeed);
    cpu.CurrentSpeed = Read16(record, kCpuCurrentSpeed);
    return cpu;
}

// Only bit 0 of the status byte is tested.
bool Valid(const uint8_t* processor) {
    return (processor[dmi_offset::kCpuStatus] & 1) != 0;
}

} // namespace

std::string CleanProductName(const std::string& name) {
    std::string cleaned;
    for (char c : name) {
        // Characters are removed before trimming, so blanks beside them are trimmed too: " <X1> "
        // gives "X1".
        if (c != '<' && c != '>' && c != '\'')
            cleaned.push_back(c);
    }
    size_t begin = 0, end = cleaned.size();
    while (begin < end && IsWhiteSpace(cleaned[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(cleaned[end - 1]))
        --end;
    return cleaned.substr(begin, end - begin);
}

DmiData ParseDmiRecords(const uint8_t (&bios)[kBiosRecordSize],
                        const uint8_t (&processor1)[kProcessorRecordSize],
                        const uint8_t (&processor2)[kProcessorRecordSize],
                        const uint8_t (&board)[kBoardRecordSize], const DmiTextReader& readText) {
    using namespace dmi_offset;
    DmiData data;
    data.BiosVendor = Text(bios, kBiosVendor, kDmiTextChars, readText);
    data.BiosVersion = Text(bios, kBiosVersion, kBiosVersionChars, readText);
    data.BiosReleaseDate = Text(bios, kBiosReleaseDate, kDmiTextChars, readText);
    data.BiosRomSize = bios[kBiosRomSize];
    data.BoardManufacturer = Text(board, kBoardManufacturer, kDmiTextChars, readText);
    data.ProductName = CleanProductName(Text(board, kBoardProduct, kDmiTextChars, readText));
    data.BoardVersion = Text(board, kBoardVersion, kDmiTextChars, readText);
    data.BoardSerial = Text(board, kBoardSerial, kDmiTextChars, readText);
    if (Valid(processor1))
        data.Processor1 = Processor(processor1, readText);
    // Processor 2 takes the second place only when processor 1 gave a manufacturer; otherwise it
    // replaces processor 1, also when processor 1 was invalid.
    if (Valid(processor2)) {
        if (!data.Processor1.Manufacturer.empty())
            data.Processor2 = Processor(processor2, readText);
        else
            data.Processor1 = Processor(processor2, readText);
    }
    return data;
}
