// A support CD for the real Drovane.exe under Wine: the sample CD's installer folder (the
// program, the task library, the language library with its button faces, the animation) and
// the test's own items, each in a folder below Bin\ with the OrvoSetup.exe stand-in and its
// script, and the setup INI in the Windows folder that lists them. The UI driver helpers read
// and press the installer's windows from outside.
#pragma once

#include "tests/support/test_process.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

constexpr DWORD kWaitMs = 30000;
// A whole run of stand-in items: each finishes within seconds, the finish check polls each
// second.
constexpr DWORD kRunWaitMs = 120000;

struct CdItem {
    std::string title;
    std::string folder;                 // below Bin\ on the CD
    std::vector<std::string> install;   // the stand-in's [Install] steps
    std::vector<std::string> uninstall; // its [Uninstall] steps
    bool hasInstaller = true;           // false: the folder holds no OrvoSetup.exe
    std::vector<std::pair<std::string, std::string>> keys; // further item keys of the setup INI
};

std::string WindowsFile(const std::string& name);
// A value of the INI file (empty when missing).
std::string IniValue(const std::string& file, const std::string& section, const std::string& key);
// Deletes a registry tree; root "HKLM" reads the 64-bit view where there is one.
void DeleteRegistryTree(HKEY root, const std::string& parent, const std::string& name);

class DrovaneCd {
public:
    // Lays out <temp>\<name>\CD with the items and writes the setup INI ("Support Drovane" 1,
    // "Specified OS" platform). False when a copy fails.
    bool Create(const std::string& name, const std::vector<CdItem>& items,
                const std::string& platform);
    // The CD an earlier process made with this name, left in place.
    void Open(const std::string& name);
    // Leaves the CD and the work files in place for a later process.
    void Keep() { keep_ = true; }
    ~DrovaneCd();

    const std::string& Root() const { return root_; } // "...\CD\"
    std::string ProgramFolder() const;                // "...\CD\Bin\Drovane"
    std::string StartLog() const { return log_; }
    // "<switch> <item folder>" of every installer start, in order.
    std::vector<std::string> Starts() const;
    // Starts CD\Bin\Drovane\Drovane.exe with these arguments.
    std::unique_ptr<uidriver::TestProcess> StartDrovane(const std::string& args) const;

private:
    std::string base_;
    std::string root_;
    std::string log_;
    bool keep_ = false;
};

// The installer's windows, read and pressed from outside.
HWND WaitMainWindow(DWORD processId);
HWND ListView1(HWND form);
// Each row as "title|status|available|installed".
std::vector<std::string> Rows(HWND form);
bool RowTicked(HWND form, int row);
// Clicks a row's title cell (a tick change in the Selecting state).
bool ClickRow(HWND form, int row);
bool PressGo(HWND form);
// Polls until the rows read as expected or the wait is over; the rows last read.
std::vector<std::string> WaitRows(HWND form, const std::vector<std::string>& expected,
                                  DWORD timeoutMs = kWaitMs);

// The installer's own dialog when it shows a question or message: its text, or "<none>".
struct Question {
    HWND dialog = nullptr;
    std::string text;
};
Question WaitQuestion(DWORD processId, DWORD timeoutMs = kWaitMs);
// Presses a button of the dialog (kIdDlgImgYes, kIdDlgImgNo, kIdDlgImgOK) and waits until
// it has gone.
bool Answer(const Question& question, int buttonId);
// The first choice of a normal start: "choose items" and OK, then the main window.
HWND ChooseItemsMyself(DWORD processId);

} // namespace e2e
