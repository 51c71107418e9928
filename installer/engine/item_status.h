// The status an item shows in the list and whether it is ticked when the list is first filled.
#pragma once

#include "installer/catalogue/item.h"

#include <string>

// English texts; the list translates them through the language service before showing them.
extern const char kStatusNotInstalled[];
extern const char kStatusOutdated[];
extern const char kStatusUpdated[];

struct ItemStatusResult {
    std::string Status; // one of the three texts above
    bool Ticked = false;
};

// The status from Version, OldVersion and IsDefaultDriver. The first tick also needs the item
// to be installable and no missing prerequisite that cannot be installed; the caller works out
// the latter (prerequisites are a matter of the whole list) and passes it in.
ItemStatusResult ItemStatus(const ITEM& item, bool blockedByPrerequisite = false);

// The list row of an item for the log: "Item 2 (Chipset): installed version '1.2', status
// Outdated, first tick yes". blocking: the prerequisite that cannot be installed, or null.
std::string DescribeListedItem(const ITEM& item, const ITEM* blocking);

// True when the item should be installed: a newer version is offered or the device runs
// Windows' own driver.
bool ItemNeedsInstallation(const ITEM& item);
