// Starting an item's installer program through the shell. Nothing waits on the process; its
// handle only tells that one was started.
#pragma once

#include "common/owned_handle_win.h"

#include <string>

// Starts the command (see SplitLaunchCommand) with ShellExecuteEx in its own folder. Empty
// when the shell fails, without any message, or when it started no new process (a folder
// opened with "explore").
ScopedHandle LaunchCommand(const std::string& command);
