// Fuzz target: the DMI records as a library might return them (any bytes, any pointers, texts
// of any length and content), the FORCE entry and language lookup of [OS_Language_Tag], and the
// OS tag from any version facts. Faults besides crashes: a text longer than its field, a model
// that still holds "<", ">", "'" or outer white space, a second processor without a first, an
// OS tag or language name longer than its field.
#include "common/memory_private_profile.h"
#include "launcher/dmi/dmi_record.h"
#include "launcher/platform/os_language.h"
#include "launcher/platform/os_tag.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <size_t N> void Fill(FuzzedDataProvider& data, uint8_t (&record)[N]) {
    std::vector<uint8_t> bytes = data.ConsumeBytes<uint8_t>(N);
    bytes.resize(N);
    for (size_t i = 0; i < N; ++i)
        record[i] = bytes[i];
}

void CheckText(const std::string& text, size_t fieldChars) {
    if (text.size() > fieldChars - 1)
        std::abort();
}

void CheckDmi(const DmiData& dmi) {
    for (const std::string* text : {&dmi.BiosVendor, &dmi.BiosReleaseDate, &dmi.BoardManufacturer,
                                    &dmi.ProductName, &dmi.BoardVersion, &dmi.BoardSerial})
        CheckText(*text, kDmiTextChars);
    CheckText(dmi.BiosVersion, kBiosVersionChars);
    for (const DmiProcessor* cpu : {&dmi.Processor1, &dmi.Processor2}) {
        for (const std::string* text : {&cpu->Manufacturer, &cpu->Version, &cpu->Socket})
            CheckText(*text, kDmiTextChars);
    }
    const std::string& model = dmi.ProductName;
    if (model.find_first_of("<>'") != std::string::npos)
        std::abort();
    const char* space = " \t\r\n\v\f";
    if (!model.empty() && (std::string(space).find(model.front()) != std::string::npos ||
                           std::string(space).find(model.back()) != std::string::npos))
        std::abort();
    if (!dmi.Processor2.Manufacturer.empty() && dmi.Processor1.Manufacturer.empty())
        std::abort();
}

class SilentSink : public vorlupe::MessageSink {
public:
    void Show(const std::string&, vorlupe::MessageIcon) override { ++shown; }
    int shown = 0;
};

void CheckForce(FuzzedDataProvider& data) {
    MemoryPrivateProfile profile;
    profile.AddFile("E:\\Oxcdinst.ini",
                    "[OS_Language_Tag]\n" + data.ConsumeRandomLengthString(512));
    SilentSink messages;
    const std::string detected = data.ConsumeRandomLengthString(60);
    const std::string languageId = data.ConsumeRandomLengthString(8);
    vorlupe::OsLanguage result =
        vorlupe::DetermineOsLanguage(profile, "E:\\Oxcdinst.ini", detected, languageId, messages);
    if (result.osTag.size() > vorlupe::kOsTagChars - 1 ||
        result.language.size() > vorlupe::kLanguageChars - 1 || messages.shown > 2)
        std::abort();
    vorlupe::ReadOsLabel(profile, "E:\\Oxcdinst.ini", result.osTag);
}

void CheckOsTag(FuzzedDataProvider& data) {
    vorlupe::OsFacts facts;
    facts.major = data.ConsumeIntegral<unsigned>();
    facts.minor = data.ConsumeIntegral<unsigned>();
    facts.build = data.ConsumeIntegral<unsigned>();
    facts.platformId = data.ConsumeIntegralInRange(0u, 3u);
    facts.versionNumberRead = data.ConsumeBool();
    facts.versionNumber = data.ConsumeRandomLengthString(24);
    facts.extendedQuery = data.ConsumeBool();
    facts.productType = data.ConsumeIntegralInRange(0u, 4u);
    facts.suiteMask = data.ConsumeIntegral<unsigned>();
    facts.productOptionsType = data.ConsumeRandomLengthString(12);
    facts.underWow64 = data.ConsumeBool();
    facts.mediaCenter = data.ConsumeBool();
    facts.dmiLoaded = data.ConsumeBool();
    facts.processorVersion = data.ConsumeRandomLengthString(60);
    vorlupe::BuildOsTag(facts);
    vorlupe::FormatLanguageId(data.ConsumeIntegral<unsigned>());
    vorlupe::LanguageIdFromResourceLocale(data.ConsumeRandomLengthString(20));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    uint8_t bios[kBiosRecordSize], cpu1[kProcessorRecordSize], cpu2[kProcessorRecordSize],
        board[kBoardRecordSize];
    Fill(data, bios);
    Fill(data, cpu1);
    Fill(data, cpu2);
    Fill(data, board);
    // The library's texts: a pointer value picks one; the reader may hand back more than asked.
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i)
        texts.push_back(data.ConsumeRandomLengthString(100));
    auto reader = [&texts](uint32_t pointer, size_t maxChars) {
        const std::string& text = texts[pointer % texts.size()];
        return pointer & 0x100 ? text : text.substr(0, maxChars);
    };
    CheckDmi(ParseDmiRecords(bios, cpu1, cpu2, board, reader));
    CheckForce(data);
    CheckOsTag(data);
    return 0;
}
