// The board's identity as the DMI library reports it, and the reading of its three records.
// The records follow the SMBIOS BIOS (type 0), Processor (type 4) and Base Board (type 2)
// structures, with each string field a 4-byte pointer to a text owned by the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Request codes and record sizes of the library's `ORVOIoControl`.
constexpr uint32_t kDmiProbeCode = 0;
constexpr uint32_t kDmiBiosCode = 2;
constexpr uint32_t kDmiBoardCode = 4;
constexpr uint32_t kDmiProcessorCode = 6;
constexpr size_t kBiosRecordSize = 35;
constexpr size_t kProcessorRecordSize = 39;
constexpr size_t kBoardRecordSize = 24;

// Byte offsets of the fields read.
namespace dmi_offset {
constexpr size_t kBiosVendor = 4, kBiosVersion = 8, kBiosReleaseDate = 14, kBiosRomSize = 18;
constexpr size_t kCpuSocket = 4, kCpuType = 8, kCpuManufacturer = 10, kCpuVersion = 22,
                 kCpuVoltage = 26, kCpuExternalClock = 27, kCpuMaxSpeed = 29, kCpuCurrentSpeed = 31,
                 kCpuStatus = 33, kCpuNext = 35;
constexpr size_t kBoardManufacturer = 4, kBoardProduct = 8, kBoardVersion = 12, kBoardSerial = 16;
} // namespace dmi_offset

// Field sizes in characters, end included; longer texts are cut to size - 1 characters.
constexpr size_t kDmiTextChars = 60;
constexpr size_t kBiosVersionChars = 80;

struct DmiProcessor {
    std::string Manufacturer, Version, Socket;
    uint8_t Type = 0, Voltage = 0;
    uint16_t ExternalClock = 0, MaxSpeed = 0, CurrentSpeed = 0;
};

struct DmiData {
    std::string BiosVendor, BiosVersion, BiosReleaseDate;
    uint8_t BiosRomSize = 0;
    DmiProcessor Processor1, Processor2;
    std::string BoardManufacturer;
    std::string ProductName; // cleaned: the model
    std::string BoardVersion, BoardSerial;
};

// Reads at most maxChars characters of the library's text at a record's pointer value;
// a null pointer reads empty.
using DmiTextReader = std::function<std::string(uint32_t pointer, size_t maxChars)>;

// Removes "<", ">" and "'" and trims white space at both ends.
std::string CleanProductName(const std::string& name);

// Fills data from the three records (BIOS, processor 1 with its linked processor 2, board),
// as the library returned them: a valid second processor becomes processor 1 when the first
// one gave no manufacturer.
DmiData ParseDmiRecords(const uint8_t (&bios)[kBiosRecordSize],
                        const uint8_t (&processor1)[kProcessorRecordSize],
                        const uint8_t (&processor2)[kProcessorRecordSize],
                        const uint8_t (&board)[kBoardRecordSize], const DmiTextReader& readText);
