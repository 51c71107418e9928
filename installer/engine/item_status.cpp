#include "installer/engine/item_status.h"

#include "installer/detection/version_compare.h"

const char kStatusNotInstalled[] = "Not installed";
const char kStatusOutdated[] = "Outdated";
const char kStatusUpdated[] = "Updated";

bool ItemNeedsInstallation(const ITEM& item) {
    return item.IsDefaultDriver || IsVersionNewer(item.Version, item.OldVersion);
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
    if (!item.Installable || blockedByPrerequisite)
        result.Ticked = false;
    return result;
}
