/*
 * Maps an ITEM's progress texts to enums and back by exact match against "0", "1" and "2". Any
 * other text reads as Undecided or Unknown, and the setters never write Unknown, so such texts
 * survive unchanged.
 */
#include "installer/catalogue/item_progress.h"

namespace {

// The texts of the three values that every progress member shares.
constexpr const char* kTexts[] = {"0", "1", "2"};

int Code(const std::string& text) {
    for (int code = 0; code < 3; ++code) {
        if (text == kTexts[code])
            return code;
    }
    return -1;
}

} // namespace

ItemTick TickOf(const ITEM& item) {
    const int code = Code(item.Selected);
    // Both "2" and "-1" give Undecided, and only an exact "1" ticks.
    return code == 1 ? ItemTick::Ticked : code == 0 ? ItemTick::Unticked : ItemTick::Undecided;
}

ItemDone DoneOf(const ITEM& item) {
    switch (Code(item.Done)) {
    case 0:
        return ItemDone::NotRun;
    case 1:
        return ItemDone::Completed;
    case 2:
        return ItemDone::Failed;
    default:
        return ItemDone::Unknown;
    }
}

UninstallStep UninstallStepOf(const ITEM& item) {
    switch (Code(item.isUninstalled)) {
    case 0:
        return UninstallStep::NotRun;
    case 1:
        return UninstallStep::Ran;
    case 2:
        return UninstallStep::NotStarted;
    default:
        return UninstallStep::Unknown;
    }
}

void SetTick(ITEM& item, bool ticked) {
    item.Selected = kTexts[ticked ? 1 : 0];
}

void SetDone(ITEM& item, ItemDone done) {
    // int(done) indexes kTexts, so NotRun, Completed and Failed must stay 0, 1 and 2. Unknown
    // leaves the text as read.
    if (done != ItemDone::Unknown)
        item.Done = kTexts[int(done)];
}

void SetUninstallStep(ITEM& item, UninstallStep step) {
    if (step != UninstallStep::Unknown)
        item.isUninstalled = kTexts[int(step)];
}

bool NeedsRestart(const FinishTerm& action) {
    return action.Reboot == kTexts[1];
}
