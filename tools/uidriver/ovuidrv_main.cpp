// ovuidrv: the UI driver as a console command, for scripts and the demo.
//   ovuidrv wait CLASS CAPTION [TIMEOUT_MS]     (use - for "any")
//   ovuidrv text CLASS CAPTION                  window text and every control's text
//   ovuidrv press CLASS CAPTION BUTTON
//   ovuidrv lvrows CLASS CAPTION                the first list view's rows, "[x]" when checked
//   ovuidrv lvcheck CLASS CAPTION ROW 0|1
//   ovuidrv click CLASS CAPTION ID              left click on the control with this ID
//   ovuidrv hover CLASS CAPTION ID              mouse move onto the control
//   ovuidrv ctltext CLASS CAPTION ID            the text of the control with this ID
//   ovuidrv close CLASS CAPTION
//   ovuidrv shot FILE.bmp [CLASS CAPTION]       screenshot of a window or the screen
// Exit code 0 on success, 1 when the window or control was not found, 2 on a usage error.
#include "tools/uidriver/ui_driver.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace uidriver;

namespace {

const char* AnyOr(const char* arg) {
    return std::string(arg) == "-" ? nullptr : arg;
}

HWND FindArg(int argc, char** argv, int at, DWORD timeout = 5000) {
    if (argc <= at + 1)
        return nullptr;
    WindowQuery q;
    q.className = AnyOr(argv[at]);
    q.caption = AnyOr(argv[at + 1]);
    return WaitForWindow(q, timeout);
}

HWND FirstListView(HWND window) {
    for (const ControlInfo& c : ChildControls(window))
        if (c.className == WC_LISTVIEWA)
            return c.window;
    return nullptr;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: ovuidrv wait|text|press|lvrows|lvcheck|click|hover|ctltext|close|shot ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string cmd = argv[1];
    if (cmd == "shot") {
        if (argc < 3)
            return Usage();
        HWND window = argc >= 5 ? FindArg(argc, argv, 3) : nullptr;
        if (argc >= 5 && !window)
            return 1;
        return SaveScreenshotBmp(argv[2], window) ? 0 : 1;
    }
    if (argc < 4)
        return Usage();
    const DWORD timeout = cmd == "wait" && argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 5000;
    HWND window = FindArg(argc, argv, 2, timeout);
    if (!window) {
        std::fprintf(stderr, "window not found: %s / %s\n", argv[2], argv[3]);
        return 1;
    }
    if (cmd == "wait") {
        std::printf("%p\n", static_cast<void*>(window));
    } else if (cmd == "text") {
        std::printf("%s\t%s\n", ClassNameOf(window).c_str(), TextOf(window).c_str());
        for (const ControlInfo& c : ChildControls(window))
            std::printf("  %s\t%d\t%s\n", c.className.c_str(), c.id, c.text.c_str());
    } else if (cmd == "press") {
        if (argc < 5)
            return Usage();
        return PressButton(window, argv[4]) ? 0 : 1;
    } else if (cmd == "lvrows" || cmd == "lvcheck") {
        HWND lv = FirstListView(window);
        if (!lv)
            return 1;
        if (cmd == "lvcheck") {
            if (argc < 6)
                return Usage();
            return ListViewSetChecked(lv, std::atoi(argv[4]), std::atoi(argv[5]) != 0) ? 0 : 1;
        }
        const int columns =
            static_cast<int>(SendMessageA(ListView_GetHeader(lv), HDM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < ListViewRowCount(lv); ++row) {
            std::printf("%s", ListViewChecked(lv, row) ? "[x]" : "[ ]");
            for (int col = 0; col < (columns > 0 ? columns : 1); ++col)
                std::printf("\t%s", ListViewText(lv, row, col).c_str());
            std::printf("\n");
        }
    } else if (cmd == "click" || cmd == "hover" || cmd == "ctltext") {
        if (argc < 5)
            return Usage();
        HWND control = FindControl(window, std::atoi(argv[4]));
        if (!control)
            return 1;
        if (cmd == "ctltext")
            std::printf("%s\n", TextOf(control).c_str());
        else if (!(cmd == "click" ? ClickControl(control) : HoverControl(control)))
            return 1;
    } else if (cmd == "close") {
        PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
        return Usage();
    }
    return 0;
}
