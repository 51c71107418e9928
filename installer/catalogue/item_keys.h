// The setup INI's per-item keys "(n)name" (the names are in common/setup_ini_keys.h), and an index
// of which item keys a file holds (used to bound counts that a damaged file states far beyond what
// it contains).
#pragma once

#include "common/setup_ini_keys.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// "(" + n + ")" + name, n in decimal without leading zeros: (3)Title.
std::string ItemKey(int64_t n, const std::string& name);
// The same with a numbered sub-record: (3)Exist1RegistryPath, (3)InstallProcess2ClassName.
std::string ItemKey(int64_t n, const std::string& record, int64_t k, const std::string& field);

// Sub-record numbers k that one item's keys use.
struct ItemKeyUse {
    std::set<int32_t> exist;            // (n)Exist<k>...
    std::set<int32_t> version;          // (n)Version<k>...
    std::set<int32_t> installProcess;   // (n)InstallProcess<k>...
    std::set<int32_t> uninstallProcess; // (n)UninstallProcess<k>...
};

// The record numbers 1..count to read, in increasing order. A run of numbers without keys would
// only give records with default fields, and one such record acts like the whole run (a rule
// that never holds, a window that is never found), so each run is read as its first number.
std::vector<int32_t> RecordNumbers(int32_t count, const std::set<int32_t>& present);

class ItemKeyIndex {
public:
    // Builds the index from the key names of [SETUP_ITEM].
    explicit ItemKeyIndex(const std::vector<std::string>& keyNames);
    // Highest item number that has any key (0 when none).
    int32_t HighestItem() const { return highestItem_; }
    // Item numbers that have keys, in increasing order.
    std::vector<int32_t> Items() const;
    // Key use of item n; empty when it has no numbered sub-records.
    const ItemKeyUse& Use(int64_t n) const;

private:
    int32_t highestItem_ = 0;
    std::map<int32_t, ItemKeyUse> items_;
};
