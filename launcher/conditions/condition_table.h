// The numbered conditions of [ConditionTable] and the item variants chosen from them.
// Conditions 1 to 199 live in fixed slots; every number outside that range reads false, so a
// configuration that names more than the table holds can never write past it.
#pragma once

#include "common/private_profile.h"
#include "common/notice.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int kHighestCondition = 199;   // slots 0..199; slot 0 is never set
constexpr size_t kHardwareIdChars = 254; // hardware-ID text buffer, end included
constexpr int kHighestItem = 98;         // items 1..98
constexpr int kProbeLibrarySlots = 31;   // probe libraries, slots 1..31 (slot 0 is the DMI one)
constexpr size_t kLibraryNameChars = 19; // longest probe library name

// [ConditionTable] of the source INI: "Cond(n)" entries, read into a buffer of this size; the
// default text tells a missing entry.
constexpr char kConditionSection[] = "ConditionTable";
constexpr char kNoConditionEntry[] = "#&";
constexpr size_t kConditionEntryChars = 256;
constexpr char kMbConfigSection[] = "MB_CONFIG";
constexpr size_t kMbConfigChars = 128;

struct ConditionSlot {
    uint32_t Result = 0;    // non-zero = true
    std::string HardwareId; // at most kHardwareIdChars - 1 characters
    uint8_t Data[3] = {0, 0, 0};
};

class ConditionTable {
public:
    // Slot n; numbers outside 1..199 give an empty slot that reads false.
    const ConditionSlot& Slot(long long n) const;
    bool IsTrue(long long n) const { return Slot(n).Result != 0; }
    // Writable slot n, or nullptr outside 1..199.
    ConditionSlot* MutableSlot(long long n);
    void Clear();

private:
    std::array<ConditionSlot, kHighestCondition + 1> slots_{};
};

// Item variants: 0 = not offered, 1 = `Path`/`Condition`, v > 1 = "Path%d"/"Condition%d" of
// v - 1. Items outside 1..98 read 0.
class ItemVariants {
public:
    int Get(long long item) const;
    void Set(int item, int variant); // ignored outside 1..98 or 0..255
    void Clear() { variants_.fill(0); }

private:
    std::array<uint8_t, kHighestItem + 1> variants_{};
};

// The libraries that answer probe conditions, reached through their `ORVOIoControl`.
// Slot numbers are 1..31; the condition table decides which name goes into which slot.
class ProbeHost {
public:
    enum class LoadStatus { Loaded, CannotLoad, NoEntryPoint };
    virtual ~ProbeHost() = default;
    virtual LoadStatus Load(int slot, const std::string& name) = 0;
    // Request code 0 with text as input; returns the entry point's return value. The library
    // may set error (non-zero = error in the parameter) and fill data.
    virtual uint32_t Probe(int slot, const std::string& text, uint32_t& error, uint8_t data[3]) = 0;
};

// Splits a "Cond(n)" value into kind and text: the kind is what stands before the first
// comma, the text starts at the second character after it; both comment-stripped. The value
// is expected upper-cased. False when there is no comma.
bool SplitConditionEntry(const std::string& value, std::string& kind, std::string& text);

// Evaluates condition 1 to [ConditionTable] `Number` of the source INI into table (cleared
// first), in number order. model is the board's cleaned product name. Warnings go to warn.
// False when the configuration exceeds the tables: a `Number` above 199 (only 1..199 are
// evaluated), more than 31 probe libraries or a library name over 19 characters (those
// conditions read false); each is reported through warn.
bool EvaluateConditions(const IniFile& sourceIni, const std::string& model, ProbeHost& probes,
                        ConditionTable& table, const NoticeFn& warn);

// Chooses every item's variant from the "Item_%d" sections (cleared first). False when
// `MaxItem` exceeds 98 (reported through warn; only items 1..98 are considered) or an
// `ItemCount` exceeds 255 (variants above 255 are not considered).
bool ChooseItemVariants(const IniFile& sourceIni, const ConditionTable& table,
                        ItemVariants& variants, const NoticeFn& warn);
