// The restore point of a drivers run, through SRSetRestorePointA of the system's srclient.dll,
// looked up by name and only on a Windows that has System Restore (ME, XP, Vista and later).
// Neither function blocks or fails the run: every outcome goes to the log and the run goes on
// whatever it is. The open change's sequence number is kept in the state file, so a change
// begun before a restart is ended by the copy that resumes after it.
#pragma once

#include <string>

enum class RestorePointOutcome {
    Begun,           // a change was begun and its number kept in the state file
    AlreadyOpen,     // the state file holds a change begun before the restart: nothing asked
    Ended,           // the open change was ended (or cancelled) and its number cleared
    NothingOpen,     // End: the state file holds no open change
    NoSystemRestore, // Windows 95/98/2000, or no srclient.dll or SRSetRestorePointA in it
    Refused,         // the system said no (System Restore turned off or out of space, ...)
};

// Before the first item of a drivers run installs. Creating the point can take the system a
// while, so the worker thread should call it.
RestorePointOutcome BeginDriverRestorePoint(const std::string& stateFile);
// When the run has ended (every ticked item done, or Cancel confirmed), never before a restart.
// nothingInstalled: the change is cancelled, so no restore point is left for nothing.
RestorePointOutcome EndDriverRestorePoint(const std::string& stateFile, bool nothingInstalled);

// The same with the library given by its full path (tests: a stand-in that records its calls).
RestorePointOutcome BeginDriverRestorePointWith(const std::string& stateFile,
                                                const std::string& library);
RestorePointOutcome EndDriverRestorePointWith(const std::string& stateFile, bool nothingInstalled,
                                              const std::string& library);
