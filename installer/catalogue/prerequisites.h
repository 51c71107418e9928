// Collecting the prerequisites of one item of the list.
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"
#include "installer/catalogue/notice_budget.h"

#include <functional>
#include <string>
#include <vector>

// Whether an item still needs installation (its offered version is newer than the installed
// one, or it runs on a default driver).
using NeedsInstallationFn = std::function<bool(const ITEM& item)>;

constexpr char kDependencyCheckError[] = "Dependency check error on item ";

// Appends the Number of every prerequisite of item i (in list order, i itself included when its
// own codes relate) to numbers and returns how many of them need installation. Nothing when the
// flag is clear or item i's first code is 0xff. A code that does not convert is reported through
// notice ("Dependency check error on item " + i) and ends the walk with the count so far.
int CollectPrerequisites(const ItemList& items, size_t i, bool enabled,
                         std::vector<std::string>& numbers,
                         const NeedsInstallationFn& needsInstallation, const NoticeFn& notice);

// The index of the first item, in list order, that is a prerequisite of item i, cannot be
// installed here and is not installed; -1 when there is none. A code that does not convert is
// reported like CollectPrerequisites does and counts as no blocking prerequisite. A list fill
// uses FindBlockingPrerequisites instead.
int FindBlockingPrerequisite(const ItemList& items, size_t i, const NoticeFn& notice);

// One row of a list fill: what FindBlockingPrerequisite gives for it, and whether its walk met a
// code that does not convert (which it would report).
struct BlockingCheck {
    int prerequisite = -1;
    bool failed = false;
};

// FindBlockingPrerequisite for every row, with each item's codes parsed once for the whole pass
// instead of once per pair. Reports nothing.
std::vector<BlockingCheck> CheckBlockingPrerequisites(const ItemList& items);

// The blocking prerequisite of every row, for a list fill. Each row whose check fails is
// reported once, like CollectPrerequisites does; one bad code fails every row whose walk reaches
// it, so only the first kMaxItemNotices are shown and the rest are counted in one closing notice.
std::vector<int> FindBlockingPrerequisites(const ItemList& items, const NoticeFn& notice);
