// Fuzz target: item reading over arbitrary INI text in every run mode, and the conversions.
#include "installer/catalogue/dependency_codes.h"
#include "installer/catalogue/profile_integer.h"
#include "installer/catalogue/setup_item_reader.h"
#include "common/memory_private_profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// Byte 0 sets the tab (bit 0) and recover (bit 1), byte 1 sets a single item number from 0 to 7,
// and the remaining bytes are the INI text. Inputs under two bytes return at once because both
// mode bytes are needed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    RunMode mode;
    mode.SelectedTab = data[0] & 1;
    mode.Recover = (data[0] & 2) != 0;
    mode.SingleItemNumber = data[1] % 8;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    int32_t value = 0;
    // The three conversions run over the whole text only to catch crashes; their results are not
    // checked, and value and codes are not used afterwards.
    ParseProfileInteger(text, value);
    ParseCodeInteger(text, value);
    std::vector<int32_t> codes;
    ParseDependencyCodes(text, codes);

    const MemoryIniFile profile(text);
    RunSettings settings;
    ItemList items;
    size_t notices = 0;
    // The callback counts notices and does not store them.
    bool read = ReadSetupItemsFrom(profile.View(), mode, settings, items,
                                   [&](const std::string&) { ++notices; });
    // Every check that fails is bounded: at most the shown notices and one summary.
    if (notices > static_cast<size_t>(kMaxItemNotices) + 1)
        std::abort();
    // A read that fails must leave no items behind.
    if (!read && !items.empty())
        std::abort();
    if (settings.ItemCount != static_cast<int>(items.size()))
        std::abort();
    // Because previous starts at 0, item numbers must be positive and strictly increasing. For
    // example "1","2" passes, but "0", a repeated "2" or a non-numeric number (atoll gives 0)
    // aborts.
    long long previous = 0;
    for (const ITEM& item : items) {
        long long number = std::atoll(item.Number.c_str());
        if (number <= previous)
            std::abort();
        previous = number;
        // For each term the class and caption lists stay parallel, and when they are non-empty the
        // ProcessCount text equals their length. For example, two names need "2".
        for (const FinishTerm* term : {&item.Install, &item.Uninstall}) {
            if (term->ProcessClassNames.size() != term->ProcessCaptionNames.size())
                std::abort();
            if (!term->ProcessClassNames.empty() &&
                term->ProcessCount != std::to_string(term->ProcessClassNames.size()))
                std::abort();
        }
    }
    return 0;
}
