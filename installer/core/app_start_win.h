// From process start to the end of the message loop: single instance, language binding, the
// main window and the start of the run mode that the command line names.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

constexpr char kMutexName[] = "Mutex_Orvo_Drovane";
constexpr char kMutexFailed[] = "Failed to create a Mutex...";
constexpr char kAlreadyRunning[] = "Drovane is running.";
constexpr char kAnimationMissingSuffix[] = " not found...";

// Runs the installer; args without the program path. Returns the process exit code: 0 on every
// path, unless "/quiet" asks for the unattended codes.
int RunDrovane(HINSTANCE instance, const std::vector<std::string>& args);
