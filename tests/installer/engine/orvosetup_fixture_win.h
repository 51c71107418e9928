// A support-CD folder in the Wine prefix's temp folder with the OrvoSetup.exe stand-in in an
// item folder whose name holds a blank, and the means to script one run of it: its INI file,
// its log, a registry key of its own, and the ticks at which it gave its signals.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/engine/finish_wait_win.h"

#include <windows.h>

#include <string>
#include <vector>

namespace enginetest {

// Registry key (below HKCU) under which the cases keep their finish values.
constexpr const char* kCaseKeyRoot = "HKEY_CURRENT_USER\\Software\\OvEngineTest\\";

class StandInCd {
public:
    // Lays out <temp>\ov engine <pid>\CD\Bin\My Item\OrvoSetup.exe. False when it cannot.
    bool Create();
    ~StandInCd();

    const std::string& Root() const { return cdRoot_; }           // "...\CD\", the InitialDir
    const std::string& ItemFolder() const { return itemFolder_; } // "...\CD\Bin\My Item\"
    ITEM Item() const;                                            // Path "My Item\"
    const std::string& Scratch() const { return scratch_; }       // for INI and log files

private:
    std::string scratch_;
    std::string cdRoot_;
    std::string itemFolder_;
};

// One scripted run: the INI [Install]/[Uninstall] steps and the log they write.
struct Script {
    std::string Name;                      // names the INI, the log and the registry key
    std::vector<std::string> Steps;        // section of the run's switch
    std::vector<std::string> ChildSection; // optional [Child] section for "spawn|Child"
};

std::string CaseKey(const std::string& name); // kCaseKeyRoot + name
void DeleteCaseKey(const std::string& name);
void CreateCaseKey(const std::string& name);
// Writes <scratch>\<name>.ini (section chosen by switchText) and points ORVOSETUP_INI at it;
// deletes an old log. Returns the log file's path.
std::string PrepareScript(const StandInCd& cd, const Script& script, const std::string& switchText);
std::vector<std::string> ReadLines(const std::string& path);
// The tick of the last log line whose event (third field) starts with eventPrefix; 0 if none.
DWORD LastTick(const std::vector<std::string>& log, const std::string& eventPrefix);
// Removes every message waiting in the calling thread's queue.
void DrainThreadQueue();

} // namespace enginetest
