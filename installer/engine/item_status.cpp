/*
 * Gives an item's list status and first tick from its available and installed versions, and builds
 * its log line. ItemStatus and ItemNeedsInstallation share one test: a default driver, or an
 * available version newer than the installed one.
 */
#include "installer/engine/item_status.h"

#include "installer/detection/installed_state.h"
#include "installer/detection/version_compare.h"

const char kStatusNotInstalled[] = "Not installed";
const char kStatusOutdated[] = "Outdated";
const char kStatusUpdated[] = "Updated";

bool ItemNeedsInstallation(const ITEM& item) {
    // Unlike ItemStatus, this ignores Installable and prerequisites.
    return item.IsDefaultDriver || IsVersionNewer(item.Version, item.OldVersion);
}

std::string DescribeListedItem(const ITEM& item, const ITEM* blocking) {
    const ItemStatusResult status = ItemStatus(item, blocking != nullptr);
    std::string line = ItemLogName(item) + ": installed version " +
                       (item.OldVersion.empty() ? "none" : "'" + item.OldVersion + "'") +
                       ", available '" + item.Version + "', status " + status.Status +
                       ", first tick " + (status.Ticked ? "yes" : "no");
    // A not-installable item gets only that note, even when a prerequisite also blocks it.
    if (!item.Installable)
        line += " (cannot be installed here)";
    else if (blocking)
        line += " (its prerequisite " + ItemLogName(*blocking) + " cannot be installed)";
    return line;
}

ItemStatusResult ItemStatus(const ITEM& item, bool blockedByPrerequisite) {
    ItemStatusResult result;
    if (item.IsDefaultDriver) {
        result.Status = kStatusNotInstalled;
        result.Ticked = true;
    } else if (!IsVersionNewer(item.Version, item.OldVersion)) {
        result.Status = kStatusUpdated;
        result.Ticked = false;
    } else {
        result.Status = item.OldVersion.empty() ? kStatusNotInstalled : kStatusOutdated;
        result.Ticked = true;
    }
    // Blocking clears only the tick; the status text stays.
    if (!item.Installable || blockedByPrerequisite)
        result.Ticked = false;
    return result;
}
