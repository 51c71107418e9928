// How the command of an item's installer is formed and how a command text is split into the
// file, parameters and working folder that the shell is given.
#pragma once

#include "installer/catalogue/item.h"

#include <string>

// Switches of the item installer program.
constexpr const char* kInstallSwitch = "-s";
constexpr const char* kUninstallSwitch = "-su";
constexpr const char* kDirectStartSwitch = "-a";

// The program file in every item folder below the CD's "Bin\" folder.
constexpr const char* kItemInstallerFile = "OrvoSetup.exe";

// initialDir (the CD root, ending in a backslash) + "Bin\" + item.Path + "OrvoSetup.exe" + " " +
// switch. Path is appended as it stands and must end in a backslash to name the item's folder.
std::string BuildItemCommand(const std::string& initialDir, const ITEM& item,
                             const std::string& switchText);

// A command text taken apart for the shell.
struct LaunchParts {
    std::string File;       // not yet normalised
    std::string Parameters; // empty when the command has none
    std::string Folder;     // working folder: up to and including the last '\' or ':'
    std::string Verb;       // "open", or "explore" when the command ends in a backslash
};

// Only the part behind the last backslash is searched for the blank that starts the
// parameters, so blanks in folder names stay in the file and the parameters hold no backslash.
LaunchParts SplitLaunchCommand(const std::string& command);
