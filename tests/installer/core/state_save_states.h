// Two progress states that differ in every key a save writes, so that a file holding keys of
// both is told apart from either.
#pragma once

#include "installer/catalogue/item.h"

#include <string>

struct ProgressState {
    int level;
    const char* selected;
    const char* done;
    const char* oldVersion;
    const char* isUninstalled;
};

inline constexpr ProgressState kStateA = {1, "1", "0", "", "0"};
inline constexpr ProgressState kStateB = {2, "0", "2", "9.8.7.6", "1"};

inline void ApplyProgressState(const ProgressState& state, ItemList& items) {
    for (ITEM& item : items) {
        item.Selected = state.selected;
        item.Done = state.done;
        item.OldVersion = state.oldVersion;
        item.isUninstalled = state.isUninstalled;
    }
}

// True when the level and every item's keys are those of state.
inline bool HoldsProgressState(const ProgressState& state, int level, const ItemList& items) {
    if (level != state.level)
        return false;
    for (const ITEM& item : items) {
        if (item.Selected != state.selected || item.Done != state.done ||
            item.OldVersion != state.oldVersion || item.isUninstalled != state.isUninstalled)
            return false;
    }
    return true;
}
