// The launcher's command-line switches and the command line it gives the dispatch module.
#pragma once

#include <functional>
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
// upper-cased), then -WAITING, then DEBUG in DEBUG mode. The program ends at the first blank
// or tab.
std::string BuildDispatchCommandLine(const std::string& launcherFolder,
                                     const std::string& dispatchCommand, bool debug);

// Whether a path names an existing file (not a folder).
using IsFileFn = std::function<bool(const std::string& path)>;

// A PreInstall command line as the system should run it. An unquoted program part that holds
// blanks would first be tried cut at its first blank ("C:\Program.exe" for "C:\Program
// Files\x.exe"), so the longest part before a blank or the end that names an existing file
// (".exe" added when it has no extension) is quoted. A line that starts with a quote, whose
// program part has no blank, or where no such file exists, stays as it is.
std::string QuoteProgramPart(const std::string& commandLine, const IsFileFn& isFile);

} // namespace vorlupe
