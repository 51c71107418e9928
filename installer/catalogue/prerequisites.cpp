/*
 * Relates items through their dependency codes: a relation of -1 makes the other item a
 * prerequisite of item i. CollectPrerequisites gathers them for one item, and
 * FindBlockingPrerequisite finds the first one that is neither installable nor installed.
 * CheckBlockingPrerequisites repeats that check for every row from codes parsed once, and
 * FindBlockingPrerequisites adds budgeted notices.
 */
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
    // The first code is checked before the enabled flag, so a bad code is reported even when
    // collection is off.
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
        // Every prerequisite's Number is appended, but only those that needsInstallation accepts
        // are counted. Without the function the count stays 0.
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
        // The walk includes j == i, so an item whose codes relate to themselves, and that is
        // neither installable nor installed, blocks itself.
        if (relation == -1 && !items[j].Installable && items[j].OldVersion.empty())
            return static_cast<int>(j);
    }
    return -1;
}

namespace {

struct ParsedCodes {
    std::vector<int32_t> codes;
    bool converts = false;
};

// Mirrors FindBlockingPrerequisite's walk: any code that does not convert, the row's own or a
// later item's met before a blocking one, fails the row.
BlockingCheck CheckRow(const ItemList& items, const std::vector<ParsedCodes>& parsed, size_t i) {
    BlockingCheck check;
    for (size_t j = 0; j < items.size(); ++j) {
        // The row's own codes are tested on every j, so a row that does not convert fails at j 0.
        // A later bad code fails the row only if no blocking item comes first.
        if (!parsed[i].converts || !parsed[j].converts) {
            check.failed = true;
            return check;
        }
        // Rows are skipped only after the convert test, mirroring FindBlockingPrerequisite, which
        // compares each pair before testing Installable.
        if (items[j].Installable || !items[j].OldVersion.empty())
            continue;
        if (CompareDependencyCodes(parsed[i].codes, parsed[j].codes) == -1) {
            check.prerequisite = static_cast<int>(j);
            return check;
        }
    }
    return check;
}

} // namespace

std::vector<BlockingCheck> CheckBlockingPrerequisites(const ItemList& items) {
    std::vector<ParsedCodes> parsed(items.size());
    // Parsing once per item costs n parses, where the pairwise walk would compare n² text pairs.
    for (size_t i = 0; i < items.size(); ++i)
        parsed[i].converts = ParseDependencyCodes(items[i].Dependency, parsed[i].codes);
    std::vector<BlockingCheck> checks;
    checks.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        checks.push_back(CheckRow(items, parsed, i));
    return checks;
}

std::vector<int> FindBlockingPrerequisites(const ItemList& items, const NoticeFn& notice) {
    const std::vector<BlockingCheck> checks = CheckBlockingPrerequisites(items);
    NoticeBudget notices(notice);
    std::vector<int> blocking;
    blocking.reserve(checks.size());
    for (size_t i = 0; i < checks.size(); ++i) {
        if (checks[i].failed)
            notices.Notice(kDependencyCheckError + std::to_string(i));
        blocking.push_back(checks[i].prerequisite);
    }
    notices.Close();
    return blocking;
}
