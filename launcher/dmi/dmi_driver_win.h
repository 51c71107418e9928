// The DMI library's kernel driver, which the launcher puts into place on Windows NT.
#pragma once

#include <string>

constexpr char kDmiDriverName[] = "ORVOHWIO.SYS";

// Copies "ORVOHWIO.SYS" from the launcher folder to systemFolder\DRIVERS without
// overwriting, then sets the copy's attributes to archive only. Failures are ignored.
// An empty systemFolder means the Windows system folder.
void InstallDmiDriver(const std::string& launcherFolder, const std::string& systemFolder = {});
