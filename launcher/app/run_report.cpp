/*
 * Builds readable log lines from the OS facts and the DMI data by streaming each field into a
 * LogText, which is returned as a std::string. Texts are wrapped in single quotes so empty or
 * blank-padded values stay visible. The OS line branches on the platform id, and the DMI lines are
 * three fixed lines plus an optional fourth.
 */
#include "launcher/app/run_report.h"

#include "common/log_line.h"

namespace vorlupe {

namespace {

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

std::string DescribeProcessor(const char* name, const DmiProcessor& cpu) {
    // The speeds are cast to unsigned so they print as numbers whatever their field type.
    return LogText() << "DMI " << name << ": manufacturer " << Quoted(cpu.Manufacturer)
                     << ", version " << Quoted(cpu.Version) << ", socket " << Quoted(cpu.Socket)
                     << ", speed " << unsigned(cpu.CurrentSpeed) << " of " << unsigned(cpu.MaxSpeed)
                     << " MHz";
}

} // namespace

std::string DescribeOsFacts(const OsFacts& facts) {
    LogText text;
    text << "Windows " << facts.major << "." << facts.minor << " build " << facts.build;
    // On 9x the VersionNumber text is shown only when it was read; otherwise the line says "not
    // read".
    if (facts.platformId == kPlatformWin9x) {
        text << ", 9x, VersionNumber "
             << (facts.versionNumberRead ? Quoted(facts.versionNumber) : "not read");
    } else if (facts.platformId == kPlatformNt) {
        text << ", NT";
        // The extended query gives a numeric product type and suite mask; without it the
        // ProductOptions text is logged instead.
        if (facts.extendedQuery)
            text << ", product type " << facts.productType << ", suite mask "
                 << LogHex(facts.suiteMask);
        else
            text << ", ProductOptions " << Quoted(facts.productOptionsType);
        text << ", WOW64 " << YesNo(facts.underWow64) << ", Media Center "
             << YesNo(facts.mediaCenter);
    } else {
        // Any other platform id is logged as its raw number.
        text << ", platform " << facts.platformId;
    }
    return text;
}

std::vector<std::string> DescribeDmiData(const DmiData& dmi) {
    std::vector<std::string> lines;
    lines.push_back(LogText() << "DMI BIOS: vendor " << Quoted(dmi.BiosVendor) << ", version "
                              << Quoted(dmi.BiosVersion) << ", release date "
                              << Quoted(dmi.BiosReleaseDate) << ", ROM size "
                              << unsigned(dmi.BiosRomSize));
    lines.push_back(LogText() << "DMI board: manufacturer " << Quoted(dmi.BoardManufacturer)
                              << ", model " << Quoted(dmi.ProductName) << ", version "
                              << Quoted(dmi.BoardVersion) << ", serial "
                              << Quoted(dmi.BoardSerial));
    lines.push_back(DescribeProcessor("processor 1", dmi.Processor1));
    // The second processor is added only when its manufacturer or version text is non-empty, so an
    // empty second entry yields three lines in all.
    if (!dmi.Processor2.Manufacturer.empty() || !dmi.Processor2.Version.empty())
        lines.push_back(DescribeProcessor("processor 2", dmi.Processor2));
    return lines;
}

} // namespace vorlupe
