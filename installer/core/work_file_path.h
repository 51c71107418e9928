// Work files of the installer live in the Windows folder.
#pragma once

#include <string>

constexpr char kSetupIniName[] = "Oxcd_tmp.ini";
constexpr char kStateFileName[] = "Oxcd_log.ini";

// folder + "\" + name; a drive root such as C:\ already ends in its backslash.
std::string JoinWorkFilePath(const std::string& windowsFolder, const std::string& name);
// The full path of a work file in the Windows folder (Windows only).
std::string WorkFilePath(const std::string& name);
