/*
 * Handles tick changes in the item list, keeping related items consistent through the
 * SelectionView, and builds the hint and question texts. ToggleItemTick flips a tick and, unless a
 * pass is already running, calls OnItemTickChanged. Ticking an item ticks the items it relates to;
 * unticking asks first when ticked items rely on it. A failed dependency code check stops the pass
 * with a notice that names the item's index.
 */
#include "installer/engine/selection.h"

#include "common/language_service.h"
#include "installer/catalogue/dependency_codes.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"

#include <vector>

namespace {

void ReportCheckError(size_t i, SelectionView& view) {
    view.Notice(kDependencyCheckError + std::to_string(i));
}

void TickPrerequisites(const ItemList& items, size_t i, SelectionView& view) {
    // Only items not yet done pull in others. Each item j, including i itself, whose relation is
    // -1 and which still needs installation gets ticked.
    if (items[i].Done != "0")
        return;
    for (size_t j = 0; j < items.size(); ++j) {
        int relation = 0;
        if (!CompareDependency(items[i].Dependency, items[j].Dependency, relation)) {
            ReportCheckError(i, view);
            return;
        }
        if (relation == -1 && ItemNeedsInstallation(items[j]) && !view.IsTicked(j))
            view.SetTicked(j, true);
    }
}

std::string UntickQuestionText(const std::vector<std::string>& titles) {
    std::string text = Translate(kUntickLead) + "\n";
    for (const std::string& title : titles)
        text += title + "\n";
    return text + "\n" + Translate(kUntickQuestion);
}

void ConfirmUntick(const ItemList& items, size_t i, SelectionView& view) {
    if (!ItemNeedsInstallation(items[i]))
        return;
    std::vector<std::string> dependents;
    for (size_t j = 0; j < items.size(); ++j) {
        // Unticked and already-done items are skipped. Each ticked, pending item j with relation 1
        // adds its title, and a No answer ticks item i again.
        if (!view.IsTicked(j) || items[j].Done != "0")
            continue;
        int relation = 0;
        if (!CompareDependency(items[i].Dependency, items[j].Dependency, relation)) {
            ReportCheckError(i, view);
            return;
        }
        if (relation == 1)
            dependents.push_back(items[j].Title);
    }
    if (!dependents.empty() && !view.AskYesNo(UntickQuestionText(dependents)))
        view.SetTicked(i, true);
}

} // namespace

void OnItemTickChanged(const ItemList& items, size_t i, bool ticked, SelectionView& view) {
    if (i >= items.size())
        return;
    int32_t first = 0;
    if (!LeadingDependencyCode(items[i].Dependency, first)) {
        ReportCheckError(i, view);
        return;
    }
    // An item whose leading code is kNoDependencyCode takes part in no dependency pass.
    if (first == kNoDependencyCode)
        return;
    if (ticked)
        TickPrerequisites(items, i, view);
    else
        ConfirmUntick(items, i, view);
}

bool ToggleItemTick(const ItemList& items, size_t i, int blocking, bool& guard,
                    SelectionView& view) {
    // Any blocking value other than -1 refuses the toggle, even an index outside the list.
    if (i >= items.size() || !items[i].Installable || blocking != -1)
        return false;
    const bool ticked = !view.IsTicked(i);
    view.SetTicked(i, ticked);
    // guard stays true for the whole pass, so a toggle made inside it flips only its own tick and
    // starts no nested pass.
    if (!guard) {
        guard = true;
        OnItemTickChanged(items, i, ticked, view);
        guard = false;
    }
    return true;
}

std::string ItemHintText(const ItemList& items, size_t i, int blocking) {
    if (i >= items.size())
        return {};
    const ITEM& item = items[i];
    std::string text = item.Description;
    // An item that cannot be installed shows the not-supported hint instead of its description.
    // The placeholder, when present, is replaced by the item's title.
    if (!item.Installable) {
        text = Translate(kNotSupportedHint);
        std::string::size_type at = text.find(kSoftwarePlaceholder);
        if (at != std::string::npos)
            text.replace(at, sizeof kSoftwarePlaceholder - 1, item.Title);
    } else if (blocking >= 0 && static_cast<size_t>(blocking) < items.size()) {
        text += "\n" + Translate(kInstallFirstHint) + items[blocking].Title;
    }
    // The default-driver note is added in both cases.
    if (item.IsDefaultDriver)
        text += " (" + Translate(kDefaultDriverHint) + ")";
    return text;
}

int FirstPendingPrerequisite(const ItemList& items, size_t chosen) {
    for (size_t j = 0; j < items.size(); ++j) {
        // Returns the first other item that needs installation, whatever its dependency codes. For
        // example, if item 0 does not need installing, item 1 is chosen and item 2 needs it, the
        // result is 2.
        if (j != chosen && ItemNeedsInstallation(items[j]))
            return static_cast<int>(j);
    }
    return -1;
}

std::string InstallFirstQuestionText(const std::string& prerequisiteTitle,
                                     const std::string& itemTitle) {
    const std::string pattern = Translate(kInstallFirstQuestion);
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        // "%1" becomes the prerequisite title and "%2" the item title; any other '%', including a
        // trailing one, is copied. So "Install %1 before %2" with A and B gives "Install A before
        // B".
        if (pattern[at] == '%' && at + 1 < pattern.size() &&
            (pattern[at + 1] == '1' || pattern[at + 1] == '2')) {
            text += pattern[at + 1] == '1' ? prerequisiteTitle : itemTitle;
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}
