// The launcher's command-line switches and the command line it gives the dispatch module.
#pragma once

#include <string>

namespace vorlupe {

constexpr const char* kDebugSwitch = "DEBUG";
constexpr const char* kRecoverSwitch = "-RECOVER";
constexpr const char* kWaitingArgument = "-WAITING";

struct LauncherSwitches {
    bool debug = false;   // test configuration, setup INI beside the launcher
    bool recover = false; // no `Result` value, no dispatch module
};

// Each switch counts wherever it stands in the arguments, case-sensitive. Only the arguments
// are searched, so a CD folder called "DEBUG" does not switch the mode.
LauncherSwitches ParseSwitches(const std::string& arguments);

// "<launcher folder>\<program>" quoted, then the arguments of the dispatch command (already
// upper-cased), then -WAITING, then DEBUG in DEBUG mode.
std::string BuildDispatchCommandLine(const std::string& launcherFolder,
                                     const std::string& dispatchCommand, bool debug);

} // namespace vorlupe
