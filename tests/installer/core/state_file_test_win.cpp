// The state file on disk: creation from the setup INI, saves read back by the item reader, and
// saves cut off by killing the saving process, which must leave the old or the new state.
#include "installer/catalogue/read_setup_items_win.h"
#include "installer/core/state_file_win.h"
#include "tests/installer/core/state_save_states.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using uidriver::ReadWholeFile;
using uidriver::TempFolder;
using uidriver::WriteWholeFile;

// kItems is the number of items in the setup INI. kKillRounds is the number of helper processes
// started and killed.
constexpr int kItems = 24;
constexpr int kKillRounds = 100;

// A setup INI of kItems driver items, with a comment and a blank line that a copy keeps.
std::string SetupIniText() {
    // The first two lines must survive creation byte for byte; the creation test checks that the
    // state file starts with them.
    std::string text = "; written by the launcher\r\n[PLATFORM]\r\nSpecified OS=WNT_5.1P "
                       "English\r\n\r\n[SETUP_ITEM]\r\nSupport Drovane=1\r\nItemNumber=" +
                       std::to_string(kItems) + "\r\n";
    for (int n = 1; n <= kItems; ++n) {
        const std::string p = "(" + std::to_string(n) + ")";
        text += p + "Tab=0\r\n" + p + "Title=Item " + std::to_string(n) + "\r\n" + p +
                "Version=1." + std::to_string(n) + "\r\n";
    }
    return text;
}

struct Read {
    // Holds what ReadSetupItemsFile returned, since a failed read still leaves settings and items
    // to inspect.
    bool ok = false;
    RunSettings settings;
    ItemList items;
};

Read ReadState(const std::string& stateFile) {
    Read read;
    // Runs the same recovery the resumed start runs, so a backup or temp file left by a cut-off
    // save is resolved before the read.
    RecoverStateFile(stateFile);
    read.ok = ReadSetupItemsFile(stateFile, RunMode{}, read.settings, read.items, {});
    return read;
}

class StateFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteWholeFile(setupIni_, SetupIniText())); }
    TempFolder folder_{"ov_state"};
    const std::string setupIni_ = folder_ / "Oxcd_tmp.ini";
    const std::string stateFile_ = folder_ / "Oxcd_log.ini";
};

TEST_F(StateFile, CreationCopiesTheSetupIniAndAddsInitialDir) {
    // A stale state file with the extra key old=1 must be replaced by creation, not merged into.
    ASSERT_TRUE(WriteWholeFile(stateFile_, "[SETUP_ITEM]\r\nSupport Drovane=1\r\nold=1\r\n"));
    ASSERT_TRUE(CreateStateFile(setupIni_, stateFile_, "D:\\"));
    const std::string text = ReadWholeFile(stateFile_);
    EXPECT_EQ(text.find("old=1"), std::string::npos);
    // rfind at position 0 tests for a prefix, proving the setup INI's text was copied rather than
    // rebuilt.
    EXPECT_EQ(text.rfind("; written by the launcher\r\n[PLATFORM]\r\n", 0), 0u);
    const Read read = ReadState(stateFile_);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.settings.InitialDir, "D:\\");
    EXPECT_EQ(read.items.size(), size_t(kItems));
    // A successful creation leaves no temp file next to the state file.
    EXPECT_FALSE(uidriver::PathExists(StateFileTempPath(stateFile_)));
}

TEST_F(StateFile, SavedProgressReadsBack) {
    ASSERT_TRUE(CreateStateFile(setupIni_, stateFile_, "E:\\CD\\"));
    Read start = ReadState(stateFile_);
    ApplyProgressState(kStateB, start.items);
    // These two changes stop the items from being uniform: item 3 gets an empty OldVersion and
    // item 4 gets Done 1. The read-back must then match item by item, and InitialDir from creation
    // must survive the save at level 2.
    start.items[3].OldVersion = "";
    start.items[4].Done = "1";
    ASSERT_TRUE(SaveItemStates(setupIni_, stateFile_, start.items, 2, {}));
    const Read read = ReadState(stateFile_);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.settings.SupportDrovaneLevel, 2);
    EXPECT_EQ(read.settings.InitialDir, "E:\\CD\\");
    ASSERT_EQ(read.items.size(), start.items.size());
    for (size_t i = 0; i < read.items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.items[i].Selected, start.items[i].Selected);
        EXPECT_EQ(read.items[i].Done, start.items[i].Done);
        EXPECT_EQ(read.items[i].OldVersion, start.items[i].OldVersion);
        EXPECT_EQ(read.items[i].isUninstalled, start.items[i].isUninstalled);
    }
}

TEST_F(StateFile, MissingStateFileIsMadeAgainWithoutInitialDir) {
    Read start;
    ASSERT_TRUE(ReadSetupItemsFile(setupIni_, RunMode{}, start.settings, start.items, {}));
    ApplyProgressState(kStateA, start.items);
    // No state file exists yet, so the save creates one from the setup INI. Only creation with a
    // folder writes InitialDir, so the key stays absent.
    ASSERT_TRUE(SaveItemStates(setupIni_, stateFile_, start.items, 1, {}));
    const Read read = ReadState(stateFile_);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(HoldsProgressState(kStateA, read.settings.SupportDrovaneLevel, read.items));
    EXPECT_EQ(ReadWholeFile(stateFile_).find("InitialDir"), std::string::npos);
}

TEST_F(StateFile, StateFileThatCannotBeMadeIsReported) {
    // With the setup INI gone the state file cannot be made. The save returns false, reports
    // exactly one message naming the path, and leaves no file behind.
    DeleteFileA(setupIni_.c_str());
    std::vector<std::string> messages;
    ItemList items(1);
    items[0].Number = "1";
    EXPECT_FALSE(SaveItemStates(setupIni_, stateFile_, items, 1,
                                [&](const std::string& text) { messages.push_back(text); }));
    EXPECT_EQ(messages, std::vector<std::string>{"Can not create log file: " + stateFile_});
    EXPECT_FALSE(uidriver::PathExists(stateFile_));
    EXPECT_FALSE(CreateStateFile(setupIni_, stateFile_, "D:\\"));
}

// A save cut off between the renames of the fallback: the old file is found as the backup.
TEST_F(StateFile, RecoveryPutsBackTheOldFileOrDropsAStaleOne) {
    // A backup with a temp file and no state file: recovery restores the backup as the state file
    // and deletes the temp file.
    ASSERT_TRUE(WriteWholeFile(StateFileBackupPath(stateFile_), "old"));
    ASSERT_TRUE(WriteWholeFile(StateFileTempPath(stateFile_), "half"));
    RecoverStateFile(stateFile_);
    EXPECT_EQ(ReadWholeFile(stateFile_), "old");
    EXPECT_FALSE(uidriver::PathExists(StateFileTempPath(stateFile_)));

    // A state file now exists next to a backup, so the backup is stale. Recovery keeps the state
    // file and deletes the backup.
    ASSERT_TRUE(WriteWholeFile(StateFileBackupPath(stateFile_), "older"));
    RecoverStateFile(stateFile_);
    EXPECT_EQ(ReadWholeFile(stateFile_), "old");
    EXPECT_FALSE(uidriver::PathExists(StateFileBackupPath(stateFile_)));
}

TEST_F(StateFile, RenameStepsReplaceLikeTheOneStepMove) {
    ASSERT_TRUE(WriteWholeFile(stateFile_, "old"));
    ASSERT_TRUE(WriteWholeFile(folder_ / "new", "new"));
    ASSERT_TRUE(ReplaceWholeFile(folder_ / "new", stateFile_, ReplaceMethod::RenameSteps));
    EXPECT_EQ(ReadWholeFile(stateFile_), "new");
    EXPECT_FALSE(uidriver::PathExists(StateFileBackupPath(stateFile_)));
}

struct KillCase {
    const char* name;
    const char* method;
};

class KilledSave : public StateFile, public ::testing::WithParamInterface<KillCase> {};

// The helper saves in a loop; it is killed at a random moment, and the file read back (after
// the recovery the resumed start runs) must hold one whole state.
TEST_P(KilledSave, LeavesTheOldOrTheNewState) {
    Read start;
    ASSERT_TRUE(ReadSetupItemsFile(setupIni_, RunMode{}, start.settings, start.items, {}));
    ApplyProgressState(kStateA, start.items);
    // The file holds the whole state A before the first helper runs, so every kill has an old
    // whole state to fall back on.
    ASSERT_TRUE(SaveItemStates(setupIni_, stateFile_, start.items, kStateA.level, {}));

    // The process id in the name keeps concurrent test processes from sharing the event. The event
    // is manual-reset, so it is reset at the start of each round.
    const std::string eventName = "ov_state_saved_" + std::to_string(GetCurrentProcessId());
    HANDLE saved = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(saved, nullptr);
    std::mt19937 random(12345);
    int whole = 0;
    int midSave = 0;
    for (int round = 0; round < kKillRounds; ++round) {
        ResetEvent(saved);
        uidriver::TestProcess helper;
        ASSERT_TRUE(helper.Start(
            uidriver::QuoteArgument(uidriver::UnixToWinePath(STATE_SAVE_HELPER)) + " " +
            uidriver::QuoteArgument(setupIni_) + " " + uidriver::QuoteArgument(stateFile_) + " " +
            GetParam().method + " " + eventName));
        // The kill waits for the helper's first save, then lands 0 to 60 ms later. The seed 12345
        // makes the delays the same on every run.
        ASSERT_EQ(WaitForSingleObject(saved, 20000), WAIT_OBJECT_0) << "round " << round;
        Sleep(std::uniform_int_distribution<DWORD>(0, 60)(random));
        TerminateProcess(helper.Handle(), 9);
        ASSERT_TRUE(helper.Wait(10000));
        // Checked before ReadState, because recovery removes the temp file. A temp file still
        // present means the kill landed while a new copy was being written.
        if (uidriver::PathExists(StateFileTempPath(stateFile_)))
            ++midSave;
        const Read read = ReadState(stateFile_);
        const int level = read.settings.SupportDrovaneLevel;
        // A round counts as whole only if the read succeeds with 24 items and every key matches A
        // or B at the level read back. Keys mixed from both states match neither.
        if (read.ok && read.items.size() == size_t(kItems) &&
            (HoldsProgressState(kStateA, level, read.items) ||
             HoldsProgressState(kStateB, level, read.items)))
            ++whole;
    }
    CloseHandle(saved);
    std::printf("[ figure ] %s: %d of %d killed saves left a whole state (%d killed while a "
                "new copy was being written)\n",
                GetParam().name, whole, kKillRounds, midSave);
    EXPECT_EQ(whole, kKillRounds);
    // Requiring at least one mid-save kill shows the rounds actually hit a save in progress.
    EXPECT_GT(midSave, 0) << "no kill landed inside a save";
}

INSTANTIATE_TEST_SUITE_P(Methods, KilledSave,
                         ::testing::Values(KillCase{"one-step move", "auto"},
                                           KillCase{"rename steps", "rename"}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             // Test names take the method string, so the two cases end in auto and
                             // rename.
                             return std::string(info.param.method);
                         });

} // namespace
