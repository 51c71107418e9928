// A test CD assembled from the sample CD's configuration and the built programs, and the real
// Vorlupe.exe run on it: the helpers the launcher's Wine tests share.
#pragma once

#include <windows.h>

#include "tests/support/test_files.h"
#include "tests/support/test_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace launcher_test {

constexpr char kCaption[] = "Support CD Setup Program";
constexpr DWORD kNoResult = 0xFFFFFFFF;

// Build paths are Unix paths; Wine shows the host's root as drive Z:.
std::string FromHost(const std::string& unixPath);
using uidriver::CopyTree;
using uidriver::DeleteTree;
using uidriver::PathExists;
using uidriver::ReadWholeFile;
using uidriver::WriteWholeFile;

// The launcher's outcome value under HKEY_CURRENT_USER; kNoResult when it is not there.
DWORD ReadResult();
void SetResult(DWORD value);

std::string WindowsFolder();
std::string SystemFolder();
// A golden file of this folder's golden/ directory.
std::string GoldenPath(const std::string& name);

// What RunLauncher waits for: the launcher, or also every process it started (so that a test can
// tell that nothing was started, however late).
enum class WaitFor { Launcher, WholeTree };

struct RunResult {
    bool ended = false;
    bool treeEnded = false; // with WaitFor::WholeTree: every process of the run has ended
    std::string treeLeft;   // otherwise: what still runs, "name (id), ..."
    DWORD exitCode = STILL_ACTIVE;
    DWORD processId = 0;
    std::vector<std::string> boxes; // texts of the message boxes, each answered with OK
};

// Keeps the Windows folder's setup INI as it was and gives each test its own temporary folder
// (base), with the dispatch stand-in logging into it and `Result` preset to 77.
class LauncherCdTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The CD's root folder below base; the launcher and its configuration lie in "Bin", which
    // is returned.
    std::string MakeCd(const std::string& root);
    // Runs Vorlupe.exe of that folder, answering its message boxes, for at most 30 s (and with
    // WaitFor::WholeTree 15 s more for what it started).
    RunResult RunLauncher(const std::string& bin, const std::string& arguments = {},
                          WaitFor waitFor = WaitFor::Launcher);
    // The dispatch stand-in's record, once it has finished writing it (or after 15 s).
    std::string DispatchRecord();

    // Every run's process tree, ended before the next test lays out its CD in the same folder.
    std::vector<std::unique_ptr<uidriver::TestProcess>> runs_;
    std::string base;
    std::string dispatchLog;
    std::string windowsIni;
    std::string savedWindowsIni;
    bool hadWindowsIni = false;
};

} // namespace launcher_test
