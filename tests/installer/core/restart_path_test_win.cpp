// The restart path on a Windows before Vista (the resume entry is a RunOnce value), with the
// restart itself replaced by a fake: a restart only ever follows progress saved on disk.
#include "common/file_system_win.h"
#include "common/message_box_win.h"
#include "installer/core/restart_path_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"
#include "tests/installer/engine/call_window_win.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uidriver::WriteWholeFile;

class RestartPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ =
            SetMessageBoxSink([this](HWND, const std::string& text, const std::string&, UINT) {
                told_.push_back("box " + text);
                return IDOK;
            });
        ASSERT_TRUE(WriteWholeFile(setupIni_, SetupText()));
        ASSERT_TRUE(WriteWholeFile(stateFile_, SetupText()));
        state_.items.resize(2);
        for (ITEM& item : state_.items) {
            item.Number = &item == &state_.items[0] ? "1" : "2";
            item.Selected = "1";
            item.Done = "0";
            item.isUninstalled = "0";
        }
        state_.items[0].Done = "1"; // the item whose installer asked for the restart
        state_.settings.PlatformName = "WNT_5.1P";
        path_.restartMachine = [this](const std::string& platform) {
            restarts_.push_back(platform);
            return true;
        };
    }
    void TearDown() override {
        SetMessageBoxSink(previousSink_);
        uidriver::DeleteTree(CopyFolder());
        DeleteFileA(setupIni_.c_str());
        DeleteFileA(stateFile_.c_str());
        DestroyWindow(window_.Window());
    }
    static std::string SetupText() {
        return "[SETUP_ITEM]\r\nSupport Drovane=1\r\nItemNumber=2\r\n(1)Tab=0\r\n"
               "(1)Title=One\r\n(2)Tab=0\r\n(2)Title=Two\r\n";
    }
    static bool ResumeEntryExists() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0,
                          KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
            return false;
        const bool found = RegQueryValueExA(key, "OrvoDrovane", nullptr, nullptr, nullptr,
                                            nullptr) == ERROR_SUCCESS;
        RegCloseKey(key);
        return found;
    }
    static std::string CopyFolder() {
        const std::string program = ProgramFolder();
        return WindowsFolder(255) + "\\" + program.substr(program.find_last_of('\\') + 1);
    }

    const std::string setupIni_ = WorkFilePath(kSetupIniName);
    const std::string stateFile_ = WorkFilePath(kStateFileName);
    MessageBoxSink previousSink_;
    StartupState state_;
    WindowThread window_{CreateCallWindow()};
    std::vector<std::string> told_;
    std::vector<std::string> restarts_;
    RestartPath path_{
        state_, window_, {"00"}, [this](const std::string& text) { told_.push_back(text); }};
};

TEST_F(RestartPathTest, RestartsOnlyAfterTheProgressIsOnDisk) {
    EXPECT_TRUE(path_.PrepareRestart(state_.items, [] { return false; }));
    EXPECT_EQ(restarts_, std::vector<std::string>{"WNT_5.1P"});
    EXPECT_TRUE(ResumeEntryExists());
    EXPECT_NE(uidriver::ReadWholeFile(stateFile_).find("(1)Done=1"), std::string::npos);
    EXPECT_TRUE(told_.empty());
    path_.RemoveResume();
}

// A scanner holding the new copy of the state file: the save fails, so no restart comes; the
// user is told which file and why. The run loop then removes the entry it finds registered.
TEST_F(RestartPathTest, AFailedSaveGivesNoRestart) {
    const std::string held = StateFileTempPath(stateFile_);
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(path_.PrepareRestart(state_.items, [] { return false; }));
    CloseHandle(holder);
    DeleteFileA(held.c_str());
    EXPECT_TRUE(restarts_.empty());
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_NE(told_[0].find(stateFile_), std::string::npos) << told_[0];
    EXPECT_NE(told_[0].find("has stopped"), std::string::npos) << told_[0];
    EXPECT_EQ(uidriver::ReadWholeFile(stateFile_), SetupText()) << "the old progress must stay";
    path_.RemoveResume();
    EXPECT_FALSE(ResumeEntryExists());
}

// Cancel confirmed while the worker is on its way to the restart.
TEST_F(RestartPathTest, ACancelOnTheWayGivesNoRestart) {
    EXPECT_FALSE(path_.PrepareRestart(state_.items, [] { return true; }));
    EXPECT_TRUE(restarts_.empty());
    EXPECT_FALSE(ResumeEntryExists()) << "nothing is registered after a Cancel";
}

} // namespace
