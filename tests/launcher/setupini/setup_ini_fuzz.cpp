// Fuzz target: the setup INI built from arbitrary CD files and firmware texts, and the item
// script chain. The fuzzed text of each file comes first, a small working CD after it (the
// profile reads the first section of a name), so both sane and hostile paths are reached.
// Faults besides crashes and hangs: a line break or control character that is not the
// file's own CRLF, a DMI line that is not where the layout puts it, an item count beyond the
// table, a script path beyond the system limit.
#include "common/memory_private_profile.h"
#include "launcher/setupini/setup_ini_builder.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace vorlupe {
namespace {

const char kSource[] = R"(
[OS_Language_Tag]
WNT_5.1P = XP
0409 = English
[HardCopy]
Number = 2
Line(1) = [Extra]
[ItemInfo]
MaxItem = 3
[INSTALL]
XP = 1
[Item_1]
Path = ..\Drivers\A
Condition = 2
[Item_2]
Path = E:\Drivers\A\B
Path1 = ..\Drivers\A
[Item_3]
Path = ..\Drivers\C
)";
const char kLanguage[] = R"(
[TABS_INFO]
Tab0=Drivers
[Default]
CD_Title = CD for <%1>
CD_Description = Drivers
<%2> = 1
<%3> = 1
<%3>Str = rev
[Drovane_INFO]
NUM = 1
Path1 = ..\Bin
)";
const char kScript[] = R"(
[OS_Language_Tag]
WNT_5.1P = XP
[Root]
InstallType = 1
[InstallPath]
XP = B
Default = ., OrvoSetup.ini
[InstallInfo]
Version=1.0
HardwareID=
)";

const char* const kDmiKeys[] = {
    "BIOS_VENDOR = ",      "BIOS_VERSION = ",   "BIOS_RELEASEDATE = ", "BIOS_ROMSIZE = ",
    "MB_MANUFACTURER = ",  "MB_PRODUCTNAME = ", "MB_VERSION = ",       "MB_SERIALNO = ",
    "CPU_MANUFACTURER = ", "CPU_VERSION = ",    "CPU_SOCKET = ",       "CPU_PROCESSORTYPE = ",
    "CPU_VOLTAGE = ",      "CPU_EXTCLOCK = ",   "CPU_MAXCLOCK = ",     "CPU_CURRENTSPEED = "};

std::string FirmwareText(FuzzedDataProvider& data) {
    return data.ConsumeRandomLengthString(80);
}

DmiData Board(FuzzedDataProvider& data) {
    DmiData dmi;
    dmi.BiosVendor = FirmwareText(data);
    dmi.BiosVersion = FirmwareText(data);
    dmi.BiosReleaseDate = FirmwareText(data);
    dmi.BoardManufacturer = FirmwareText(data);
    dmi.ProductName = FirmwareText(data);
    dmi.BoardVersion = FirmwareText(data);
    dmi.BoardSerial = FirmwareText(data);
    dmi.Processor1.Manufacturer = FirmwareText(data);
    dmi.Processor1.Version = FirmwareText(data);
    dmi.Processor2.Manufacturer = FirmwareText(data);
    return dmi;
}

void CheckLines(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            std::abort();
        if (c == '\n' && (i == 0 || text[i - 1] != '\r'))
            std::abort();
        if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F)
            std::abort();
    }
    // The DMI block is always whole, each line where the layout puts it.
    size_t at = text.find("\r\n");
    if (text.compare(0, at, "[DMI_Info]") != 0)
        std::abort();
    for (const char* key : kDmiKeys) {
        at += 2;
        if (text.compare(at, std::string(key).size(), key) != 0)
            std::abort();
        at = text.find("\r\n", at);
    }
}

} // namespace
} // namespace vorlupe

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace vorlupe;
    FuzzedDataProvider data(bytes, size);
    MemoryPrivateProfile files;
    files.AddFile("E:\\Setup\\Oxcdinst.ini", data.ConsumeRandomLengthString(1024) + kSource);
    files.AddFile("E:\\Setup\\English.ini", data.ConsumeRandomLengthString(1024) + kLanguage);
    files.AddFile("E:\\Drivers\\A\\OrvoSetup.ini", data.ConsumeRandomLengthString(512) + kScript);
    files.AddFile("E:\\Drivers\\A\\B\\OrvoSetup.ini",
                  data.ConsumeRandomLengthString(512) + kScript);
    files.AddFile("E:\\Drivers\\A\\English.ini", data.ConsumeRandomLengthString(256));
    if (data.ConsumeBool())
        files.AddFile("C:\\windows\\OV_SCRIPTS\\Drivers\\C\\OrvoSetup.ini",
                      data.ConsumeRandomLengthString(256) + kScript);

    ConditionTable conditions;
    ItemVariants variants;
    for (int n = 1; n <= 4; ++n) {
        ConditionSlot* slot = conditions.MutableSlot(n);
        slot->Result = data.ConsumeBool();
        slot->HardwareId = data.ConsumeRandomLengthString(16);
        variants.Set(n, data.ConsumeIntegralInRange(0, 3));
    }
    SetupIniSources sources;
    sources.sourceIni = "E:\\Setup\\Oxcdinst.ini";
    sources.launcherFolder = "E:\\Setup";
    sources.windowsFolder = "C:\\windows";
    sources.os.platformId = data.ConsumeIntegralInRange(0u, 2u);
    sources.os.build = data.ConsumeIntegral<unsigned>();
    sources.detectedOsTag = data.ConsumeBool() ? "WNT_5.1P" : data.ConsumeRandomLengthString(24);
    sources.languageId = data.ConsumeBool() ? "0409" : data.ConsumeRandomLengthString(6);
    sources.dmi = Board(data);
    sources.conditions = &conditions;
    sources.variants = &variants;

    RecordingSink messages;
    const SetupIniText ini = BuildSetupIni(files, sources, messages);
    CheckLines(ini.text);
    if (ini.itemCount > kHighestItem || messages.shown.size() > 12)
        std::abort();
    if (ini.complete && ini.text.find("\r\nItemNumber = ") == std::string::npos)
        std::abort();

    const std::string script = ResolveItemScript(files, "E:\\Drivers\\A", sources.detectedOsTag,
                                                 data.ConsumeRandomLengthString(12));
    if (script.size() > 259)
        std::abort();
    return 0;
}
