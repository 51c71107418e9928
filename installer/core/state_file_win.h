// Creating and saving the state file on disk. A save never leaves a file that mixes two
// progress states: the complete new file is written beside the state file, flushed, and then
// takes the state file's place in one step.
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"

#include <string>

// How the finished copy takes the state file's place.
enum class ReplaceMethod {
    Auto,        // MoveFileEx in one step; the rename fallback where that is not implemented
    RenameSteps, // the fallback alone (Windows 98/ME), for tests
};

// Which file a failed save could not read or write, and the system's reason (its error code).
struct StateFileError {
    std::string file;
    unsigned long code = 0;
};

// Puts the complete file temp in target's place. With MoveFileEx this is one step. Without
// it, target is first renamed to its backup name, temp renamed to target, then the backup
// deleted: at every moment either target or its backup holds a complete file, and
// RecoverStateFile puts the backup back when a save was cut off between the renames.
bool ReplaceWholeFile(const std::string& temp, const std::string& target,
                      ReplaceMethod method = ReplaceMethod::Auto);

// Names of the two helper files beside the state file.
std::string StateFileTempPath(const std::string& stateFile);   // the new copy being written
std::string StateFileBackupPath(const std::string& stateFile); // the old file during a rename

// Finishes or undoes a save that was cut off: puts the backup back when the state file is
// missing, and removes leftover helper files. Called before the state file is read or saved.
void RecoverStateFile(const std::string& stateFile);

// The normal start's state file: a copy of the setup INI with "InitialDir", replacing an
// existing one. False when it cannot be written (error, when given, says why).
bool CreateStateFile(const std::string& setupIni, const std::string& stateFile,
                     const std::string& initialDir, ReplaceMethod method = ReplaceMethod::Auto,
                     StateFileError* error = nullptr);

// SaveItemStates: the progress keys of every item (Selected must hold the ticks) and
// "Support Drovane" written into the state file, which is first made from the setup INI when
// it is missing. When it cannot be made, askOk is given "Can not create log file: " + path and
// the result is false. A save that fails, also because another process holds the new copy
// open, returns false and leaves the previous file as it was; error, when given, names the
// file and the system's reason, which GetLastError also gives right after the call. The file is
// written whole by the program, so its size has no 64 KB limit on Windows 98/ME.
bool SaveItemStates(const std::string& setupIni, const std::string& stateFile,
                    const ItemList& items, int supportDrovaneLevel, const NoticeFn& askOk,
                    ReplaceMethod method = ReplaceMethod::Auto, StateFileError* error = nullptr);
