// What a restart registers: where the installer's folder is copied and the command that starts
// the copy at the next log-on. Pure text rules; the Windows side is resume_win.
#pragma once

#include <string>

// The resume entry's name: the RunOnce value and the log-on task.
constexpr char kResumeEntryName[] = "OrvoDrovane";

struct ResumeCommand {
    std::string copyFolder;  // the Windows folder + "\" + the program folder's name
    std::string programPath; // copyFolder + "\" + the program's file name
    std::string arguments;   // "1" + tab, then the "-i" argument when there was one
    // programPath + " " + arguments, as the RunOnce value holds it. A path holding a blank is
    // quoted, or the blank would split it into arguments; any other path stands as it is.
    std::string Line() const;
};

// windowsFolder as GetWindowsDirectory gives it (a drive root keeps its backslash);
// programPath is the running program's full path; itemArgument the command line's "-i"
// argument as typed, empty when there is none (single-item mode is kept across the restart).
ResumeCommand BuildResumeCommand(const std::string& windowsFolder, const std::string& programPath,
                                 int selectedTab, const std::string& itemArgument);

// The folder the program's folder is copied into: the Windows folder, a drive root as "C:".
std::string CopyTargetFolder(const std::string& windowsFolder);
