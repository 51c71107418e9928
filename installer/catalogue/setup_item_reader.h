// Reading the items of one tab, and the run settings, from a setup INI or state file.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/catalogue/notice_budget.h"
#include "installer/catalogue/prerequisites.h"
#include "common/private_profile.h"
#include "installer/catalogue/run_mode.h"

#include <cstdint>
#include <string>

constexpr char kTabValueMissing[] = "Tab value missing: item-";
constexpr char kAmbiguousSoftwareType[] = "Ambiguous SoftwareType for item ";
// A damaged file can state a huge item count; its notices are bounded (notice_budget.h).

// Empties items, then reads the settings and the items of mode.SelectedTab. False when the file
// does not exist or its "Support Drovane" is 0 or not a number; nothing more is read then.
// Reading notices go to notice.
bool ReadSetupItemsFrom(const IniFile& source, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice);
