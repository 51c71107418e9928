/*
 * Provides the shared CD folder and the scripting helpers for the finish tests. Create makes the
 * scratch, CD, Bin and item folders and copies OrvoSetup.exe into the item folder. The destructor
 * removes that tree and the HKCU OvEngineTest key. PrepareScript writes one run's INI and sets
 * ORVOSETUP_INI, so it must come before each launch. ReadLines and LastTick then read back the log
 * that run wrote.
 */
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"
#include "tests/support/test_registry_win.h"
#include "tests/installer/engine/orvosetup_fixture_win.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace enginetest {

namespace {

// Converts the Unix path known at build time into a path the Windows file calls can open.
std::string WinePath(const std::string& unixPath) {
    return uidriver::UnixToWinePath(unixPath);
}

} // namespace

// The process id in the scratch name keeps separate test processes out of each other's folders.
// Failures of CreateDirectoryA are ignored, so only the copy decides the result.
bool StandInCd::Create() {
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof(temp), temp);
    scratch_ = std::string(temp) + "ov engine " + std::to_string(GetCurrentProcessId()) + "\\";
    cdRoot_ = scratch_ + "CD\\";
    itemFolder_ = cdRoot_ + "Bin\\My Item\\";
    for (const std::string& folder : {scratch_, cdRoot_, cdRoot_ + "Bin\\", itemFolder_})
        CreateDirectoryA(folder.c_str(), nullptr);
    // FALSE lets the copy overwrite an OrvoSetup.exe left by an earlier Create.
    return CopyFileA(WinePath(ORVOSETUP_EXE_UNIX).c_str(), (itemFolder_ + "OrvoSetup.exe").c_str(),
                     FALSE) != FALSE;
}

// The scratch tree is removed only if Create set its path. The registry key is removed either way.
StandInCd::~StandInCd() {
    if (!scratch_.empty())
        uidriver::DeleteTree(scratch_);
    testreg::DeleteTree(HKEY_CURRENT_USER, "Software", "OvEngineTest");
}

ITEM StandInCd::Item() const {
    ITEM item;
    item.Number = "1";
    item.Path = "My Item\\";
    item.Install.Name = "Install";
    item.Uninstall.Name = "Uninstall";
    return item;
}

std::string CaseKey(const std::string& name) {
    return kCaseKeyRoot + name;
}

void DeleteCaseKey(const std::string& name) {
    testreg::DeleteTree(HKEY_CURRENT_USER, "Software\\OvEngineTest", name);
}

void CreateCaseKey(const std::string& name) {
    testreg::MakeKey(HKEY_CURRENT_USER, "Software\\OvEngineTest\\" + name);
}

// "-su" selects [Uninstall], "-a" selects [Direct], and any other text selects [Install]. Steps
// are numbered from 1, so {"sleep|500", x} gives Step1=sleep|500 and Step2=x.
std::string PrepareScript(const StandInCd& cd, const Script& script,
                          const std::string& switchText) {
    const std::string ini = cd.Scratch() + script.Name + ".ini";
    const std::string log = cd.Scratch() + script.Name + ".log";
    // Deleting the old log means ReadLines later sees only this run's lines.
    DeleteFileA(log.c_str());
    std::ofstream out(ini, std::ios::trunc);
    out << "[StandIn]\nLogFile=" << script.Name << ".log\n";
    out << (switchText == "-su"  ? "[Uninstall]\n"
            : switchText == "-a" ? "[Direct]\n"
                                 : "[Install]\n");
    for (size_t i = 0; i < script.Steps.size(); ++i)
        out << "Step" << i + 1 << "=" << script.Steps[i] << "\n";
    if (!script.ChildSection.empty()) {
        out << "[Child]\n";
        for (size_t i = 0; i < script.ChildSection.size(); ++i)
            out << "Step" << i + 1 << "=" << script.ChildSection[i] << "\n";
    }
    out.close();
    // Sets the variable in this process's environment, which the next launch is expected to pass
    // on.
    SetEnvironmentVariableA("ORVOSETUP_INI", ini.c_str());
    return log;
}

// Strips a trailing \r so lines written with CRLF compare as plain text. A missing file gives an
// empty vector.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Each line is read as a tick, a pid and the rest of the line as the event. getline keeps the
// space before the event, so the compare starts at index 1. For example, "123456 42 step 2 ok"
// with prefix "step 2" gives 123456. Later matches overwrite earlier ones.
DWORD LastTick(const std::vector<std::string>& log, const std::string& eventPrefix) {
    DWORD tick = 0;
    for (const std::string& line : log) {
        std::istringstream fields(line);
        unsigned long long lineTick = 0;
        unsigned long pid = 0;
        std::string event;
        fields >> lineTick >> pid;
        std::getline(fields, event);
        if (event.size() > 1 && event.compare(1, eventPrefix.size(), eventPrefix) == 0)
            tick = static_cast<DWORD>(lineTick);
    }
    return tick;
}

// Loops until PeekMessageA finds nothing left in this thread's queue.
void DrainThreadQueue() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace enginetest
