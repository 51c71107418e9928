// The real Drovane.exe started by its resume entry after the state file has gone: the start
// cannot go on, so the entry is deleted (it would fail the same way at every log-on) and the
// user is told how to go on from the CD. Built for an XP prefix (the RunOnce value) and a Vista
// prefix (the log-on task: Wine cannot register one with its log-on trigger, so the test seeds
// a plain task of that name in the folder "Orvo").
#include "installer/ui/skin_ids.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"
#include "tests/support/test_registry_win.h"
#include "tools/uidriver/ui_driver.h"

#if defined(OV_TASK_ROAD)
#include "tests/tasksched/task_store_win.h"

#include <objbase.h>
#endif

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 20000;
constexpr char kRunOnceKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr char kEntryName[] = "OrvoDrovane";

std::string WindowsFile(const std::string& name) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// Drovane.exe and its task library in a CD layout (Vorlupe.exe one folder up), as its copy in
// the Windows folder would be found by a folder of that name.
std::string ProgramFolder(const uidriver::TempFolder& root) {
    const std::string bin = root / "Bin";
    const std::string folder = bin + "\\Drovane";
    CreateDirectoryA(bin.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    uidriver::WriteWholeFile(bin + "\\Vorlupe.exe", "");
    const std::string exe = uidriver::UnixToWinePath(DROVANE_EXE);
    const std::string library = uidriver::UnixToWinePath(TASKSCHED_DLL);
    CopyFileA(exe.c_str(), (folder + "\\Drovane.exe").c_str(), FALSE);
    CopyFileA(library.c_str(), (folder + "\\OvTaskSched.dll").c_str(), FALSE);
    // Without its animation the installer would first show a notice about it.
    uidriver::WriteWholeFile(folder + "\\copy.avi", "");
    return folder;
}

// Reads and confirms each message of the installer's own dialog until the program ends.
std::vector<std::string> AnswerUntilEnd(uidriver::TestProcess& process) {
    std::vector<std::string> texts;
    HWND answered = nullptr;
    std::string last;
    const DWORD start = GetTickCount();
    while (process.Running() && GetTickCount() - start < kWaitMs) {
        HWND dialog = uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process.Id()});
        HWND ok = dialog ? uidriver::FindControl(dialog, kIdDlgImgOK) : nullptr;
        if (ok && IsWindowVisible(dialog) && IsWindowVisible(ok)) {
            const std::string text =
                uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage));
            if (dialog != answered || text != last) {
                texts.push_back(text);
                answered = dialog;
                last = text;
                uidriver::ClickControl(ok);
            }
        }
        Sleep(100);
    }
    return texts;
}

bool RunOnceEntryExists() {
    RegKey key = testreg::OpenKey(HKEY_CURRENT_USER, kRunOnceKey);
    return key && RegQueryValueExA(key.get(), kEntryName, nullptr, nullptr, nullptr, nullptr) ==
                      ERROR_SUCCESS;
}

#if defined(OV_TASK_ROAD)
const wchar_t kTaskFolder[] = L"\\Orvo";
const wchar_t kTaskPath[] = L"\\Orvo\\OrvoDrovane";

bool SeedEntry(const std::string&) {
    return task_store::AddPlainTask(kTaskFolder, L"OrvoDrovane") &&
           task_store::TaskExists(kTaskPath);
}
bool EntryExists() {
    return task_store::TaskExists(kTaskPath);
}
#else
bool SeedEntry(const std::string& command) {
    return testreg::SetText(HKEY_CURRENT_USER, kRunOnceKey, kEntryName, command);
}
bool EntryExists() {
    return RunOnceEntryExists();
}
#endif

TEST(ResumedStart, WithoutStateFileOrSetupIniDeletesItsEntryAndPointsToTheCd) {
#if defined(OV_TASK_ROAD)
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
#endif
    DeleteFileA(WindowsFile("Oxcd_tmp.ini").c_str());
    DeleteFileA(WindowsFile("Oxcd_log.ini").c_str());
    uidriver::TempFolder root("ovresumed");
    const std::string program = ProgramFolder(root) + "\\Drovane.exe";
    const std::string command = uidriver::QuoteArgument(program) + " 10";
    // An entry left in place, as the log-on task is from Vista on at every log-on.
    ASSERT_TRUE(SeedEntry(command));

    uidriver::TestProcess process;
    ASSERT_TRUE(process.Start(command));
    const std::vector<std::string> texts = AnswerUntilEnd(process);
    const std::vector<std::string> expected = {
        "Please run Vorlupe.exe first!!",
        "The installation could not be resumed. Please insert the Support CD and start the "
        "installation again from it."};
    EXPECT_EQ(texts, expected);
    ASSERT_TRUE(process.Wait(kWaitMs));
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_FALSE(EntryExists()) << "the resume entry is gone";
#if defined(OV_TASK_ROAD)
    EXPECT_FALSE(RunOnceEntryExists()) << "from Vista on the RunOnce key is not touched";
    CoUninitialize();
#endif
}

} // namespace
