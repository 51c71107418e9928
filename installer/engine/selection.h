// Ticking and unticking items of the list. A tick also ticks the item's prerequisites that still
// need installation; unticking an item that ticked items depend on asks first. The window
// supplies its check boxes, its question dialog and its notice box through SelectionView.
#pragma once

#include "installer/catalogue/item.h"

#include <cstddef>
#include <string>

// English texts; they are translated when shown.
constexpr char kUntickLead[] = "Please install this item before installing the following drivers";
constexpr char kUntickQuestion[] = "Are you sure to cancel this item?";
constexpr char kInstallFirstHint[] = "Please install the following item(s) first:";
constexpr char kNotSupportedHint[] = "Drovane does not support the installation of TheSoftware. "
                                     "Please install this software from Support CD.";
constexpr char kSoftwarePlaceholder[] = "TheSoftware";
constexpr char kInstallFirstQuestion[] =
    "You should install %1 before installing %2. Install %1 now?";
constexpr char kDefaultDriverHint[] =
    "The driver in use now for this device is Windows default driver.";

// What selection reads and changes in the window. Indexes are positions in the item list.
class SelectionView {
public:
    virtual ~SelectionView() = default;
    virtual bool IsTicked(size_t index) const = 0;
    // Sets a check box only; it must not start another tick change.
    virtual void SetTicked(size_t index, bool ticked) = 0;
    // The question dialog in Yes/No mode; true only for Yes (closing it counts as No).
    virtual bool AskYesNo(const std::string& question) = 0;
    // A message box captioned "Drovane" with the exclamation icon and an OK button.
    virtual void Notice(const std::string& text) = 0;
};

// Follows item i's tick change one step. Ticked (and not run yet): ticks every prerequisite that
// needs installation. Unticked (and it needs installation): when ticked items that have not run
// depend on it, asks whether to leave it out and ticks it again unless the answer is Yes. Items
// whose first code is 0xff change nothing. A code that does not convert is reported
// ("Dependency check error on item " + i) and stops the walk, keeping the ticks changed so far.
void OnItemTickChanged(const ItemList& items, size_t i, bool ticked, SelectionView& view);

// A click on row i (or the space key) while items are selected; the window checks its state.
// Acts only on an installable item without a blocking prerequisite (blocking: the row's
// FindBlockingPrerequisites result from the last fill, -1 for none): toggles its tick and, unless
// guard is set, follows the change with OnItemTickChanged while holding guard. guard is the
// window's flag: a click while a question asked here is open finds it set and only toggles.
// True when the tick changed.
bool ToggleItemTick(const ItemList& items, size_t i, int blocking, bool& guard,
                    SelectionView& view);

// The message-area text for pointing at row i: the item's description, with the blocking
// prerequisite named (blocking, -1 for none), or the not-supported text for an item that cannot
// be installed here; a note is added when the device runs the Windows default driver. It reports
// nothing: the fill has reported bad codes already, so pointing at rows never opens a box.
std::string ItemHintText(const ItemList& items, size_t i, int blocking);

// Single-item start, where the list holds the chosen item and its prerequisites: the first other
// item, in list order, that needs installation; -1 when there is none.
int FirstPendingPrerequisite(const ItemList& items, size_t chosen);

// The single-item start's question: the translated text with every "%1" replaced by the
// prerequisite's title and every "%2" by the chosen item's title. Inserted titles are not searched
// again, so a title holding "%2" stays as it is.
std::string InstallFirstQuestionText(const std::string& prerequisiteTitle,
                                     const std::string& itemTitle);
