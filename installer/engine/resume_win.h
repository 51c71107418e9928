// Restarting Windows and being started again afterwards: copying the installer's folder to the
// hard disk, the resume entry (a RunOnce value before Vista, a log-on task from Vista on), the
// restart itself and the restart request that item installers leave behind.
#pragma once

#include "installer/engine/resume_command.h"
#include "installer/engine/task_sched_binding_win.h"

#include <windows.h>

#include <string>

constexpr char kCopyFailedText[] = "Copying Orvo Drovane failed...";
constexpr char kCopyFailedCaption[] = "Orvo Drovane";
constexpr char kCoInitializeFailedText[] = "CoInitializeEx failed.";
constexpr char kRestartRequestValue[] = "VDRP_UPDATE";

// Where the resume functions show their boxes.
struct ResumeContext {
    std::string title;       // the application title: caption of the boxes
    HWND owner = nullptr;    // the main window
    std::string libraryPath; // empty: OvTaskSched.dll beside the program
    MessageBoxFn showBox = ShowSystemBox;
    bool vistaOrLater = false; // which resume entry: a task, else a RunOnce value
};

// Copies sourceFolder (no trailing backslash) into targetFolder as a folder of the same name,
// replacing files without asking. True at once when the source already is that copy (compared
// without regard to case, a short 8.3 path counting as its long form). Shows no box of the
// shell's or the system's own: a failure, a CD taken out included, is only the result false.
bool CopyInstallerFolder(const std::string& sourceFolder, const std::string& targetFolder);
// The source folder already is the copy in targetFolder: the same folder whatever the case of
// its path and whether it is given in its short 8.3 form.
bool IsCopyFolder(const std::string& sourceFolder, const std::string& targetFolder);

// Creates or replaces the resume entry. False when it was not made: the RunOnce key did not
// open, COM or the task library failed, or the library answered with an error code.
bool RegisterResume(const ResumeContext& context, const ResumeCommand& command);
// Deletes the resume entry; false when it could not be reached.
bool RemoveResume(const ResumeContext& context);

// Restarts Windows, with the shutdown privilege on NT (platform text holding "NT"). True when
// Windows accepted the restart.
bool RestartMachine(const std::string& platformName);

// An item's installer has asked for a restart: the value "VDRP_UPDATE" in the machine's RunOnce
// key, in its 64-bit or its 32-bit view, read with read access only. A key that does not open
// counts as no request.
bool IsRestartRequested();
