// Reaching Drovane's main window from outside, as a user does: a normal start shows the action
// choice first, and "choose the items myself" with OK leads to the list.
#pragma once

#include "installer/ui/skin_ids.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

// The main window of the process; null when the program ends or nothing shows in time.
inline HWND ReachDrovaneMainWindow(const uidriver::TestProcess& process, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (process.Running() && GetTickCount() - start < timeoutMs) {
        if (HWND form = uidriver::FindTopLevel({"TFormOB", "Drovane", process.Id()}))
            return form;
        HWND choice = uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process.Id()});
        HWND myself = choice ? uidriver::FindControl(choice, kIdDlgLblConfig2) : nullptr;
        if (myself && IsWindowVisible(myself)) {
            uidriver::ClickControl(myself);
            uidriver::ClickControl(uidriver::FindControl(choice, kIdDlgImgOK));
            return uidriver::WaitForWindow({"TFormOB", "Drovane", process.Id()}, timeoutMs);
        }
        Sleep(50);
    }
    return nullptr;
}
