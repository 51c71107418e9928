/*
 * Gives the skinned-window tests a language service, a message pump bounded by time, screenshots
 * and child-window geometry. UseSampleCdLanguage stores the optional translate hook in a file-wide
 * pointer that Translated reads on every call, so the hook in force is whichever was bound last.
 * Pump and PumpUntil dispatch only the calling thread's queue. PumpUntil tests its condition
 * between pumps of 20 ms.
 */
#include "tests/installer/ui/skin_test_support_win.h"

#include "common/language_service.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

namespace {

// Held at file scope because the installed __stdcall callbacks receive no context argument to
// carry it.
const char* (*g_translate)(const char*) = nullptr;

const char* __stdcall Translated(const char* english) {
    return g_translate ? g_translate(english) : english;
}

// Both numeric arguments are ignored; the text goes through the same hook as Translated.
const char* __stdcall TranslatedF(unsigned long, const char* text, unsigned long) {
    return Translated(text);
}

const char* __stdcall LangFolder() {
    // Built once on first call and kept for the process, so the returned c_str pointer stays valid
    // after return.
    static const std::string folder =
        uidriver::UnixToWinePath(std::string(OV_SAMPLE_CD) + "/Bin/Drovane/Lang/English");
    return folder.c_str();
}

const char* __stdcall LangName() {
    return "English";
}

} // namespace

void UseSampleCdLanguage(const char* (*translate)(const char*)) {
    g_translate = translate;
    LanguageFunctions functions;
    functions.translateStr = Translated;
    functions.translateStrF = TranslatedF;
    functions.getLangPathName = LangFolder;
    functions.getLangName = LangName;
    InstallLanguageFunctions(functions);
}

std::string SampleCdFile(const std::string& relative) {
    return uidriver::UnixToWinePath(std::string(OV_SAMPLE_CD) + "/" + relative);
}

void Pump(DWORD settleMs) {
    const DWORD end = GetTickCount() + settleMs;
    MSG message;
    for (;;) {
        // The queue is drained before the deadline check, so even Pump(0) handles what is already
        // pending.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Read as signed, the difference survives GetTickCount wrapping: end 0x00000010 and now
        // 0xFFFFFFF0 give -32, not yet due.
        if (static_cast<LONG>(GetTickCount() - end) >= 0)
            return;
        // Waits at most 10 ms but returns as soon as any message or input arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD end = GetTickCount() + timeoutMs;
    // done is tested before any pumping, so a condition already true returns at once.
    while (!done()) {
        if (static_cast<LONG>(GetTickCount() - end) >= 0)
            return false;
        Pump(20);
    }
    return true;
}

std::string SaveTestScreenshot(HWND window, const std::string& name) {
    const std::string path =
        uidriver::UnixToWinePath(std::string(OV_TEST_OUTPUT) + "/" + name + ".bmp");
    // Forces the window and its children to repaint now, so the capture shows current content.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump(300);
    return uidriver::SaveScreenshotBmp(path, window) ? path : std::string();
}

RECT ChildBounds(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
