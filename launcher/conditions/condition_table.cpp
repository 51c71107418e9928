/*
 * Evaluates the numbered conditions of the source INI into fixed table slots in number order, then
 * picks each item's variant from those results. Each entry is dispatched by its kind: board
 * configuration, board name, a logical expression over earlier slots, or otherwise a probe library
 * named by the kind. Probe libraries are loaded on demand through ProbeHost into 31 slots, which
 * are recorded only for the current EvaluateConditions call. ChooseItemVariants only reads the
 * table, so it must run after EvaluateConditions; both clear their output first and report limit
 * overruns through warn and a false return.
 */
#include "launcher/conditions/condition_table.h"

#include "launcher/conditions/board_match.h"
#include "launcher/conditions/condition_expression.h"
#include "common/ascii_text.h"
#include "common/comment_strip.h"
#include "launcher/conditions/condition_text.h"

#include <algorithm>

namespace {

// Variants are stored in uint8_t, so 255 is the highest that fits; because variant v names key v -
// 1, the keys go up to Condition254.
constexpr int kHighestVariant = 255;

void Warn(const NoticeFn& warn, const std::string& text) {
    if (warn)
        warn(text);
}

// The probe libraries by slot: names of slots 1..31 and whether each has an entry point.
struct ProbeSlots {
    // Indexed directly by slot number, with index 0 unused; an empty name marks a free slot.
    std::string Names[kProbeLibrarySlots + 1];
    bool HasEntry[kProbeLibrarySlots + 1] = {};
};

// Finds or loads the probe library named kind; 0 when it cannot be used (after its message).
int FindProbeLibrary(const std::string& kind, ProbeHost& probes, ProbeSlots& slots,
                     const NoticeFn& warn, bool& overLimit) {
    const std::string cantLoad = "DecideCondition: Can't load " + kind;
    const std::string noEntry = "DecideCondition: " + kind + " Function is invalid";
    for (int slot = 1; slot <= kProbeLibrarySlots; ++slot) {
        // A kind that is already recorded, matched ignoring case, is reused; one recorded without
        // an entry point warns again and fails without another load.
        if (!slots.Names[slot].empty() && EqualsNoCase(slots.Names[slot], kind)) {
            if (!slots.HasEntry[slot]) {
                Warn(warn, noEntry);
                return 0;
            }
            return slot;
        }
    }
    // An empty kind is refused before the free-slot search, because an empty name would not mark a
    // slot as taken.
    if (kind.empty()) {
        Warn(warn, cantLoad);
        return 0;
    }
    int free = 0;
    for (int slot = 1; slot <= kProbeLibrarySlots && !free; ++slot) {
        if (slots.Names[slot].empty())
            free = slot;
    }
    if (kind.size() > kLibraryNameChars || !free) {
        // The name or the library would not fit the table.
        overLimit = true;
        // When both limits are hit, the message names the slot limit, since free is 0.
        Warn(warn, cantLoad + (free ? " (library name longer than 19 characters)"
                                    : " (more than 31 probe libraries)"));
        return 0;
    }
    switch (probes.Load(free, kind)) {
    case ProbeHost::LoadStatus::CannotLoad:
        Warn(warn, cantLoad);
        return 0; // the slot stays free; a later condition tries again
    case ProbeHost::LoadStatus::NoEntryPoint:
        // Recorded so that later conditions of this kind fail at once without loading again.
        slots.Names[free] = kind;
        slots.HasEntry[free] = false;
        Warn(warn, noEntry);
        return 0;
    case ProbeHost::LoadStatus::Loaded:
        break;
    }
    slots.Names[free] = kind;
    slots.HasEntry[free] = true;
    return free;
}

uint32_t DecideProbe(const std::string& kind, const std::string& text, ConditionSlot& slot,
                     ProbeHost& probes, ProbeSlots& slots, const NoticeFn& warn, bool& overLimit) {
    int library = FindProbeLibrary(kind, probes, slots, warn, overLimit);
    if (!library)
        return 0;
    uint32_t error = 0;
    uint8_t data[3] = {0, 0, 0};
    uint32_t result = probes.Probe(library, text, error, data);
    if (result != 0) {
        // Trailing blanks and tabs are trimmed, and the ID is cut to 253 characters so it fits the
        // buffer with its end.
        slot.HardwareId = condition_text::TrimRightBlanksTabs(text).substr(0, kHardwareIdChars - 1);
        std::copy(data, data + 3, slot.Data);
    } else if (error != 0) {
        Warn(warn, "DecideCondition: " + kind + " Get Error Parameter: \n" + text);
    }
    // The probe's return value becomes the slot result as it is; any non-zero value reads true.
    return result;
}

} // namespace

const ConditionSlot& ConditionTable::Slot(long long n) const {
    // A shared read-only empty slot, returned for every out-of-range number including 0.
    static const ConditionSlot kEmpty;
    if (n < 1 || n > kHighestCondition)
        return kEmpty;
    return slots_[static_cast<size_t>(n)];
}

ConditionSlot* ConditionTable::MutableSlot(long long n) {
    if (n < 1 || n > kHighestCondition)
        return nullptr;
    return &slots_[static_cast<size_t>(n)];
}

void ConditionTable::Clear() {
    slots_.fill(ConditionSlot{});
}

int ItemVariants::Get(long long item) const {
    if (item < 1 || item > kHighestItem)
        return 0;
    return variants_[static_cast<size_t>(item)];
}

void ItemVariants::Set(int item, int variant) {
    if (item < 1 || item > kHighestItem || variant < 0 || variant > kHighestVariant)
        return;
    variants_[static_cast<size_t>(item)] = static_cast<uint8_t>(variant);
}

bool SplitConditionEntry(const std::string& value, std::string& kind, std::string& text) {
    size_t comma = value.find(',');
    if (comma == std::string::npos)
        return false;
    // Further commas stay in the text: "MB_NAME, P5B" gives kind MB_NAME and text P5B, and "X,"
    // gives an empty text.
    kind = StripComment(value.substr(0, comma));
    // The character right after the comma is always dropped: entries carry a blank there.
    text = comma + 2 <= value.size() ? StripComment(value.substr(comma + 2)) : std::string();
    return true;
}

bool EvaluateConditions(const IniFile& sourceIni, const std::string& model, ProbeHost& probes,
                        ConditionTable& table, const NoticeFn& warn) {
    // Cleared first so that a NONE condition naming its own or a later number reads false, and
    // nothing from an earlier run lingers.
    table.Clear();
    bool fits = true;
    int number = sourceIni.ReadInt(kConditionSection, "Number", 0);
    if (number > kHighestCondition) {
        Warn(warn, "ConditionTable: Number = " + std::to_string(number) +
                       " exceeds 199 conditions; the conditions above 199 are false.");
        number = kHighestCondition;
        fits = false;
    }
    ProbeSlots probeSlots;
    for (int i = 1; i <= number; ++i) {
        std::string value =
            sourceIni.ReadString(kConditionSection, "Cond(" + std::to_string(i) + ")",
                                 kNoConditionEntry, kConditionEntryChars);
        if (value == kNoConditionEntry)
            continue;
        std::string kind, text;
        ConditionSlot& slot = *table.MutableSlot(i);
        // Upper-cased before splitting, so kinds compare exactly and every matcher and probe
        // receives upper-case text.
        if (!SplitConditionEntry(ToUpperAscii(value), kind, text))
            continue; // no kind: false
        if (kind == "MB_CONFIG") {
            // A model without an entry gets " ", which contains no feature name, so any named
            // feature reads false.
            std::string config = sourceIni.ReadString(kMbConfigSection, model, " ", kMbConfigChars);
            slot.Result = MatchBoardConfig(text, config) ? 1 : 0;
        } else if (kind == "MB_NAME") {
            slot.Result = MatchBoardName(text, model) ? 1 : 0;
        } else if (kind == "NONE") {
            slot.Result = EvaluateExpression(text, table, i, warn) ? 1 : 0;
        } else {
            // Reset for each condition; any overrun marks the whole run as not fitting.
            bool overLimit = false;
            slot.Result = DecideProbe(kind, text, slot, probes, probeSlots, warn, overLimit);
            if (overLimit)
                fits = false;
        }
    }
    return fits;
}

bool ChooseItemVariants(const IniFile& sourceIni, const ConditionTable& table,
                        ItemVariants& variants, const NoticeFn& warn) {
    variants.Clear();
    bool fits = true;
    int maxItem = sourceIni.ReadInt("ItemInfo", "MaxItem", 0);
    if (maxItem > kHighestItem) {
        Warn(warn, "ItemInfo: MaxItem = " + std::to_string(maxItem) +
                       " exceeds 98 items; the items above 98 are not offered.");
        maxItem = kHighestItem;
        fits = false;
    }
    // Condition 0 always holds; a missing key reads -1, which is outside the table and so false.
    auto holds = [&table](int condition) { return condition == 0 || table.IsTrue(condition); };
    for (int n = 1; n <= maxItem; ++n) {
        const std::string section = "Item_" + std::to_string(n);
        int itemCount = sourceIni.ReadInt(section, "ItemCount", 0);
        int variant = holds(sourceIni.ReadInt(section, "Condition", -1)) ? 1 : 0;
        // The extra keys are tried only when the base Condition fails, and each later key that
        // holds overrides, so the last one wins: ItemCount 3 with Condition1 and Condition2 true
        // gives variant 3 (Path2).
        if (variant == 0 && itemCount != 0) {
            int last = itemCount - 1;
            if (last > kHighestVariant - 1) {
                Warn(warn, section + ": ItemCount = " + std::to_string(itemCount) +
                               " exceeds 255 variants; the variants above 255 are not offered.");
                last = kHighestVariant - 1;
                fits = false;
            }
            for (int j = 1; j <= last; ++j) {
                if (holds(sourceIni.ReadInt(section, "Condition" + std::to_string(j), -1)))
                    variant = j + 1;
            }
        }
        variants.Set(n, variant);
    }
    return fits;
}
