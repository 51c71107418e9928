// Runs under Wine: the registry really stores values, and the UI driver finds a real window of
// another process, reads its texts, presses its button and takes a screenshot.
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>

using namespace uidriver;

// The key is deleted only at the end, so if an ASSERT fails before then and returns from the test,
// the key and its value stay behind for the next run.
TEST(WineHarness, RegistryValueIsWrittenAndReadBack) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\OrvoHarnessTest", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char value[] = "written under Wine";
    // sizeof value counts the terminating null, so the 18 visible characters are stored as 19
    // bytes and the REG_SZ value carries its terminator.
    ASSERT_EQ(
        RegSetValueExA(key, "Probe", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value),
        ERROR_SUCCESS);
    RegCloseKey(key);

    char read[64] = {};
    // size goes in as the buffer's byte count and comes back as the bytes written; 64 leaves room
    // for the 19 bytes stored above.
    DWORD size = sizeof read;
    // RegGetValueA opens the key again by its path and accepts only a string value, so this shows
    // the value outlived RegCloseKey.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\OrvoHarnessTest", "Probe", RRF_RT_REG_SZ,
                           nullptr, read, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(read, value);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\OrvoHarnessTest");
}

TEST(WineHarness, UiDriverReadsAndClosesARealWindow) {
    TestProcess menu;
    ASSERT_TRUE(menu.Start(QuoteArgument(UnixToWinePath(CDMENU_EXE)) + " 30"));

    // The query matches on both the class name and the started process's id, so a window of the
    // same class in another process is not taken.
    WindowQuery q;
    q.className = "TOvAutorunForm";
    q.processId = menu.Id();
    // The wait is bounded at 15000 ms; a null result means no matching window appeared, and the
    // ASSERT below ends the test there.
    HWND window = WaitForWindow(q, 15000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), "Orvo Support CD");

    bool sawLabel = false;
    // The || keeps the flag once a matching Static control has been seen, so later controls cannot
    // clear it.
    for (const ControlInfo& c : ChildControls(window))
        sawLabel = sawLabel || (c.className == "Static" && c.text == "Motherboard support CD");
    EXPECT_TRUE(sawLabel);

    const std::string shot = UnixToWinePath(SHOT_DIR "/cdmenu.bmp");
    EXPECT_TRUE(SaveScreenshotBmp(shot, window));
    // The file is opened separately so the test checks what was written, not only the true that
    // SaveScreenshotBmp returned.
    FILE* f = std::fopen(shot.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char magic[2] = {};
    EXPECT_EQ(std::fread(magic, 1, 2, f), 2u);
    std::fclose(f);
    // A bitmap file begins with the two bytes BM, so reading them shows a BMP file was written at
    // that path.
    EXPECT_EQ(std::string(magic, 2), "BM");

    // Pressing Exit must end the process by itself; Wait gives it up to 10000 ms, and the exit
    // code must then be 0.
    ASSERT_TRUE(PressButton(window, "Exit"));
    EXPECT_TRUE(menu.Wait(10000));
    EXPECT_EQ(menu.ExitCode(), 0u);
}

TEST(WineHarness, MessageBoxTextIsReadAndAnswered) {
    // A message box shown by this very process on another thread, read back as a test would
    // read one of the programs under test.
    struct Box {
        // MessageBoxA blocks the thread that calls it until the box is answered, so it runs on its
        // own thread and the test thread stays free to find and press the box.
        static DWORD WINAPI Show(void*) {
            return MessageBoxA(nullptr, "Harness says hello.", "Harness", MB_OK | MB_ICONSTOP);
        }
    };
    HANDLE thread = CreateThread(nullptr, 0, Box::Show, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WindowQuery q;
    q.className = "#32770";
    q.caption = "Harness";
    // The box is found by its class together with the caption passed to MessageBoxA, not by a
    // process id.
    HWND box = WaitForWindow(q, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Harness says hello.");
    ASSERT_TRUE(PressButton(box, "OK"));
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD result = 0;
    // The thread's exit code is the value MessageBoxA returned, so IDOK shows the press reached
    // the box's OK button.
    GetExitCodeThread(thread, &result);
    EXPECT_EQ(result, static_cast<DWORD>(IDOK));
    CloseHandle(thread);
}

namespace {

// A window with a check-box list view, run on a thread of its own like another program's UI.
struct ListWindow {
    // A manual-reset event that starts unsignalled; Run sets it only after both rows exist, so the
    // test never reads a half-built list.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND window = nullptr;
    HWND list = nullptr;
    HANDLE thread = nullptr;

    // The window and the list are created on this thread and served by its message loop, so the
    // test thread's calls on the list cross threads as they would for another program's window.
    static DWORD WINAPI Run(void* param) {
        auto* self = static_cast<ListWindow*>(param);
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
        // The list view class must be registered before CreateWindowA is called with WC_LISTVIEWA
        // below.
        InitCommonControlsEx(&controls);
        self->window = CreateWindowA("STATIC", "Harness list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                     50, 400, 200, nullptr, nullptr, nullptr, nullptr);
        self->list = CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 380,
                                   160, self->window, nullptr, nullptr, nullptr);
        // The check-box style gives each row the check box that ListViewChecked and
        // ListViewSetChecked read and set.
        ListView_SetExtendedListViewStyle(self->list, LVS_EX_CHECKBOXES);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 200;
        column.pszText = const_cast<char*>("Title");
        ListView_InsertColumn(self->list, 0, &column);
        const char* rows[] = {"Chipset driver", "Audio driver"};
        for (int i = 0; i < 2; ++i) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(rows[i]);
            ListView_InsertItem(self->list, &item);
        }
        SetEvent(self->ready);
        MSG msg;
        // GetMessageA returns 0 for WM_QUIT and -1 on error, and the > 0 test ends the loop in
        // both cases.
        while (GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
        return 0;
    }
};

} // namespace

TEST(WineHarness, ListViewRowsAreReadAndTicked) {
    ListWindow w;
    w.thread = CreateThread(nullptr, 0, ListWindow::Run, &w, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(w.ready, 10000), WAIT_OBJECT_0);

    ASSERT_EQ(ListViewRowCount(w.list), 2);
    EXPECT_EQ(ListViewText(w.list, 1, 0), "Audio driver");
    EXPECT_FALSE(ListViewChecked(w.list, 1));
    ASSERT_TRUE(ListViewSetChecked(w.list, 1, true));
    EXPECT_TRUE(ListViewChecked(w.list, 1));
    EXPECT_FALSE(ListViewChecked(w.list, 0));

    // A WM_QUIT is posted both to the window and to the thread, so either one ends the loop in
    // Run; the wait is bounded at 5000 ms.
    PostMessageA(w.window, WM_QUIT, 0, 0);
    PostThreadMessageA(GetThreadId(w.thread), WM_QUIT, 0, 0);
    WaitForSingleObject(w.thread, 5000);
    CloseHandle(w.thread);
    CloseHandle(w.ready);
}
