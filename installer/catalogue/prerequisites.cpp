#include "installer/catalogue/prerequisites.h"

#include "installer/catalogue/dependency_codes.h"

int CollectPrerequisites(const ItemList& items, size_t i, bool enabled,
                         std::vector<std::string>& numbers,
                         const NeedsInstallationFn& needsInstallation, const NoticeFn& notice) {
    if (i >= items.size())
        return 0;
    auto reportFailure = [&] {
        if (notice)
            notice(kDependencyCheckError + std::to_string(i));
    };
    int32_t first = 0;
    if (!LeadingDependencyCode(items[i].Dependency, first)) {
        reportFailure();
        return 0;
    }
    if (first == kNoDependencyCode || !enabled)
        return 0;
    int count = 0;
    for (const ITEM& other : items) {
        int relation = 0;
        if (!CompareDependency(items[i].Dependency, other.Dependency, relation)) {
            reportFailure();
            return count;
        }
        if (relation != -1)
            continue;
        if (needsInstallation && needsInstallation(other))
            ++count;
        numbers.push_back(other.Number);
    }
    return count;
}

int FindBlockingPrerequisite(const ItemList& items, size_t i, const NoticeFn& notice) {
    if (i >= items.size())
        return -1;
    for (size_t j = 0; j < items.size(); ++j) {
        int relation = 0;
        if (!CompareDependency(items[i].Dependency, items[j].Dependency, relation)) {
            if (notice)
                notice(kDependencyCheckError + std::to_string(i));
            return -1;
        }
        if (relation == -1 && !items[j].Installable && items[j].OldVersion.empty())
            return static_cast<int>(j);
    }
    return -1;
}
