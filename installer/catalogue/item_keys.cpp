/*
 * Builds and parses the setup INI's per-item key names. ItemKey formats "(n)name" and "(n)record k
 * field". ItemKeyIndex scans one section's key names once, in lower case, and records which Exist,
 * Version, InstallProcess and UninstallProcess record numbers each item uses. RecordNumbers turns
 * a stated count plus those numbers into the short list of records worth reading.
 */
#include "installer/catalogue/item_keys.h"

#include "common/ascii_text.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int32_t kSaturated = INT32_MAX;

// Leading decimal digits of text as a saturated number; the digits are removed from text.
int32_t TakeNumber(std::string_view& text, bool& any) {
    int64_t value = 0;
    any = false;
    while (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        any = true;
        value = std::min<int64_t>(value * 10 + (text[0] - '0'), kSaturated);
        text.remove_prefix(1);
    }
    return static_cast<int32_t>(value);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The k of "<record><k>..." when rest (lower case) starts that way, else 0.
int32_t RecordNumber(std::string_view rest, std::string_view record) {
    if (!StartsWith(rest, record))
        return 0;
    rest.remove_prefix(record.size());
    bool any = false;
    int32_t k = TakeNumber(rest, any);
    return any ? k : 0;
}

void AddRecord(std::set<int32_t>& records, int32_t k) {
    // Records start at 1, so a 0 from RecordNumber (no match, as for "existcount") or an explicit
    // "Exist0" is never stored.
    if (k > 0)
        records.insert(k);
}

} // namespace

std::vector<int32_t> RecordNumbers(int32_t count, const std::set<int32_t>& present) {
    std::vector<int32_t> numbers;
    // Trace count 5, present {2,3,9}: k 2 pushes 1 (for the keyless run 1) and 2, k 3 pushes 3, k
    // 9 exceeds count and stops, then next 4 pushes 4 for run 4..5, giving {1,2,3,4}. next is
    // 64-bit so k + 1 cannot overflow.
    int64_t next = 1;
    for (int32_t k : present) {
        if (k > count)
            break;
        if (k < next)
            continue;
        if (k > next)
            numbers.push_back(static_cast<int32_t>(next));
        numbers.push_back(k);
        next = static_cast<int64_t>(k) + 1;
    }
    if (next <= count)
        numbers.push_back(static_cast<int32_t>(next));
    return numbers;
}

std::string ItemKey(int64_t n, const std::string& name) {
    return "(" + std::to_string(n) + ")" + name;
}

std::string ItemKey(int64_t n, const std::string& record, int64_t k, const std::string& field) {
    return "(" + std::to_string(n) + ")" + record + std::to_string(k) + field;
}

ItemKeyIndex::ItemKeyIndex(const std::vector<std::string>& keyNames) {
    for (const std::string& name : keyNames) {
        // The name is lowered once and compared with lower-case prefixes, so "(3)EXIST1Type"
        // counts as Exist record 1 of item 3.
        const std::string lower = ToLowerAscii(name);
        std::string_view rest(lower);
        if (rest.empty() || rest[0] != '(')
            continue;
        rest.remove_prefix(1);
        bool any = false;
        int32_t n = TakeNumber(rest, any);
        if (!any || rest.empty() || rest[0] != ')')
            continue;
        rest.remove_prefix(1);
        highestItem_ = std::max(highestItem_, n);
        // Any well-formed "(n)" creates an entry, even without numbered records, so Items lists
        // every item that has keys.
        ItemKeyUse& use = items_[n];
        AddRecord(use.exist, RecordNumber(rest, "exist"));
        AddRecord(use.version, RecordNumber(rest, "version"));
        AddRecord(use.installProcess, RecordNumber(rest, "installprocess"));
        AddRecord(use.uninstallProcess, RecordNumber(rest, "uninstallprocess"));
    }
}

const ItemKeyUse& ItemKeyIndex::Use(int64_t n) const {
    static const ItemKeyUse none;
    // Numbers above INT32_MAX clamp to kSaturated, where TakeNumber stored them. Absent items
    // share one empty use.
    auto found = items_.find(static_cast<int32_t>(std::min<int64_t>(n, kSaturated)));
    return found == items_.end() ? none : found->second;
}

std::vector<int32_t> ItemKeyIndex::Items() const {
    std::vector<int32_t> numbers;
    numbers.reserve(items_.size());
    for (const auto& entry : items_)
        numbers.push_back(entry.first);
    return numbers;
}
