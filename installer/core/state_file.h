// The state file "Oxcd_log.ini": a copy of the setup INI with the run's progress keys, so that a
// start after a restart reads back the same items, their ticks and how far the run got. This
// part decides what a save writes; state_file_win does the writing.
#pragma once

#include "common/private_profile.h"
#include "common/setup_ini_keys.h"
#include "installer/catalogue/item.h"

#include <string>
#include <vector>

constexpr char kCannotCreateLogFile[] = "Can not create log file: ";

// One key of [SETUP_ITEM] and its value.
struct StateKey {
    std::string Key;
    std::string Value;
};

// What a save writes, in write order: "Support Drovane", then per item in list order its
// "(n)Selected", "(n)Done", "(n)OldVersion" and "(n)isUninstalled". Selected must already hold
// the ticks ("1" or "0").
std::vector<StateKey> ItemStateKeys(const ItemList& items, int supportDrovaneLevel);

// Writes the keys into [SETUP_ITEM] of file; false at the first write that fails (the keys
// before it stay written).
bool WriteStateKeys(PrivateProfile& profile, const std::string& file,
                    const std::vector<StateKey>& keys);
