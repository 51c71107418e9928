// "Scripts.ovz" in the launcher folder unpacked into "OV_SCRIPTS" of the Windows folder.
#pragma once

#include "common/notice.h"

#include <string>

constexpr char kScriptsArchiveName[] = "Scripts.ovz";
constexpr char kScriptsFolderName[] = "OV_SCRIPTS";

// Unpacks launcherFolder\Scripts.ovz into windowsFolder\OV_SCRIPTS, deleting an earlier
// folder first. False without a message when the archive is absent; false after a message
// (through showError) when a fault stopped it.
bool UnpackScripts(const std::string& launcherFolder, const std::string& windowsFolder,
                   const NoticeFn& showError);

// Unpacks archivePath into the existing folder targetFolder (steps from opening the archive
// on). Also used by the benchmark.
bool ExtractArchiveFile(const std::string& archivePath, const std::string& targetFolder,
                        const NoticeFn& showError);

// Deletes folder\name with everything below it, read-only entries included, silently and not
// to the recycle bin, when it exists. True when nothing was there or it was deleted.
bool DeleteFolderEntry(const std::string& folder, const std::string& name);
