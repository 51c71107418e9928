// Unattended runs ("/quiet"): nobody answers, so every box and question gets the answer that
// lets the run go on, and the exit code follows the convention deployment tools read (that of
// Windows Installer). Without the switch none of this applies and the exit code stays 0.
#pragma once

#include "installer/catalogue/item.h"

#include <string>
#include <vector>

constexpr int kExitSuccess = 0;          // every ticked item completed
constexpr int kExitRestartNeeded = 3010; // done, but an installer asked for a restart
constexpr int kExitRestarted = 1641;     // the installer restarted Windows to go on
constexpr int kExitCancelled = 1602;     // the run was cancelled
constexpr int kExitFailed = 1603;        // an item failed, or the installer could not start

// The exit code of a run that reached its end.
int RunExitCode(const ItemList& items, bool restartRequested);

// The answers given for the user: a question with Yes and No gets Yes (go on with the run),
// any other gets its OK. The values are the standard dialog results.
int UnattendedQuestionAnswer(bool yesNo);

// The arguments the resumed copy keeps besides its mode parameter: the "-i" argument as typed,
// then "/quiet", "/norestorepoint" and the "/log=" argument when given (quoted when the path
// holds a blank).
std::string ResumeExtraArguments(const std::vector<std::string>& args);
