// The installer's main window TFormOB with its item list ListView1 (report style, check boxes).
// Columns: 0 check box, 1 title, 2 status, 3 available version, 4 installed version, 5 reboot.
#pragma once

#include "installer/catalogue/item.h"

#include <windows.h>

#include <functional>
#include <string>

constexpr char kMainFormClass[] = "TFormOB";
constexpr char kMainFormCaption[] = "Drovane";
// The list view carries its component name as window text so tools can find it.
constexpr char kListViewName[] = "ListView1";
constexpr int kListViewId = 1001;

class MainForm {
public:
    MainForm() = default;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;
    ~MainForm();

    // Creates the window hidden; the start-up sequence decides when it is shown.
    bool Create(HINSTANCE instance);
    HWND Window() const { return window_; }
    HWND ListView() const { return listView_; }

    // Font character set of the list (128 for Japanese); call before FillItemList.
    void SetListCharSet(BYTE charSet);
    // Rebuilds the rows from the items; the title column is headed for the selected tab.
    void FillItemList(const ItemList& items, int selectedTab);
    void Show();
    // Handler of the one-second end-of-run timer.
    std::function<void()> onFinishTimer;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetColumns(int selectedTab);

    HWND window_ = nullptr;
    HWND listView_ = nullptr;
    HFONT listFont_ = nullptr;
};
