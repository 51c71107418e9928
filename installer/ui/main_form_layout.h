// The main window's geometry in one table: where each component lies, the list's columns and
// header cells, the message area's scrolling, and the ids of the window's timers. The window is
// built from it and the UI tests check the window against it.
#pragma once

#include "installer/ui/skin_ids.h"

// A component's place in its parent, in pixels.
struct LayoutBox {
    int left;
    int top;
    int width;
    int height;
    constexpr int Right() const { return left + width; }
    constexpr int Bottom() const { return top + height; }
};

constexpr int kFormWidth = 670;
constexpr int kFormHeight = 450;

// In the window.
constexpr LayoutBox kMiniBox{581, 9, 19, 19};
constexpr LayoutBox kCloseBox{610, 9, 19, 19};
constexpr LayoutBox kGoBox{437, 305, 72, 26};
constexpr LayoutBox kCancelBox{525, 305, 72, 26};
constexpr LayoutBox kListPanelBox{43, 55, 564, 211};
constexpr LayoutBox kMessageBox{54, 295, 354, 46};
constexpr LayoutBox kPercentBox{372, 312, 34, 14};
constexpr LayoutBox kAnimationBox{53, 295, 314, 44};
// The banners lie at the top edge, sized to their pictures.
constexpr int kWizardBannerLeft = 52;
constexpr int kLogoBannerLeft = 50;

// In the list panel: the home-made header above the list view.
constexpr int kHeaderHeight = 16;
constexpr LayoutBox kListViewBox{0, 21, kListPanelBox.width, 190};

// The list's columns: tick, title, status, available and installed version, reboot.
constexpr int kColumns = kListColumns;
constexpr int kColumnWidths[kColumns] = {30, 200, 80, 90, 90, 50};
// Between two header cells.
constexpr int kSplitterWidth = 2;
// From this many rows on the list shows its vertical scroll bar.
constexpr int kScrollBarRows = 12;

// The last column takes what the others leave of the list's width, less the scroll bar's room
// once the rows need it.
constexpr int LastColumnWidth(int otherColumns, int rows) {
    return kListPanelBox.width - otherColumns - (rows < kScrollBarRows ? 1 : 18);
}

// The message area scrolls a text that does not fit up by kMessageStepPixels a tick, until its
// end lies kMessageEndMargin above the area's bottom; the next tick puts it back at the top.
constexpr int kMessageStepPixels = 2;
constexpr int kMessageEndMargin = 20;

// Timers of the main window.
constexpr unsigned kFinishTimerId = 1;
constexpr unsigned kFinishTimerMs = 1000;
constexpr unsigned kMessageTimerId = 2;
