// The restore point of a drivers run against our stand-in srclient.dll, which records its calls:
// begin and end paired across a restart through the state file, a system that refuses, a
// missing library; and on Windows 98 and 2000 (the same program in those prefixes) nothing is
// looked for at all.
#include "installer/engine/restore_point.h"
#include "installer/engine/restore_point_win.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using uidriver::ReadWholeFile;

bool ThisWindowsHasSystemRestore() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) &&
           HasSystemRestore(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

// A folder with a copy of the stand-in and a state file of its own.
class RestorePoint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(uidriver::UnixToWinePath(OV_SRCLIENT_STANDIN).c_str(),
                              library_.c_str(), FALSE));
        ASSERT_TRUE(uidriver::WriteWholeFile(stateFile_, "[SETUP_ITEM]\r\nItemNumber=1\r\n"));
    }
    std::string Calls() const { return ReadWholeFile(folder_ / "srclient_calls.txt"); }
    std::string Sequence() const {
        char text[64] = {};
        GetPrivateProfileStringA(kRestorePointSection, kRestorePointSequenceKey, "(none)", text,
                                 sizeof text, stateFile_.c_str());
        return text;
    }

    uidriver::TempFolder folder_{"ovrestore"};
    std::string library_ = folder_ / "srclient.dll";
    std::string stateFile_ = folder_ / "Oxcd_log.ini";
};

TEST_F(RestorePoint, BeginAndEndArePairedAcrossARestart) {
    if (!ThisWindowsHasSystemRestore())
        GTEST_SKIP() << "this prefix reports a Windows without System Restore";
    EXPECT_EQ(BeginDriverRestorePointWith(stateFile_, library_), RestorePointOutcome::Begun);
    EXPECT_EQ(Sequence(), "101");
    // The copy resumed after the restart finds the change open and begins none of its own.
    EXPECT_EQ(BeginDriverRestorePointWith(stateFile_, library_), RestorePointOutcome::AlreadyOpen);
    EXPECT_EQ(EndDriverRestorePointWith(stateFile_, false, library_), RestorePointOutcome::Ended);
    EXPECT_EQ(Sequence(), "");
    EXPECT_EQ(EndDriverRestorePointWith(stateFile_, false, library_),
              RestorePointOutcome::NothingOpen);
    EXPECT_EQ(Calls(), "BEGIN type=10 sequence=0 description=Drovane driver installation\r\n"
                       "END type=10 sequence=101 description=Drovane driver installation\r\n");
}

TEST_F(RestorePoint, RunThatInstalledNothingCancelsItsPoint) {
    if (!ThisWindowsHasSystemRestore())
        GTEST_SKIP() << "this prefix reports a Windows without System Restore";
    ASSERT_EQ(BeginDriverRestorePointWith(stateFile_, library_), RestorePointOutcome::Begun);
    EXPECT_EQ(EndDriverRestorePointWith(stateFile_, true, library_), RestorePointOutcome::Ended);
    EXPECT_NE(Calls().find("END type=13 sequence=101 "), std::string::npos) << Calls();
}

TEST_F(RestorePoint, RefusalOrNoLibraryLeavesNothingOpen) {
    if (!ThisWindowsHasSystemRestore())
        GTEST_SKIP() << "this prefix reports a Windows without System Restore";
    ASSERT_TRUE(uidriver::WriteWholeFile(folder_ / "srclient_refuse.txt", ""));
    EXPECT_EQ(BeginDriverRestorePointWith(stateFile_, library_), RestorePointOutcome::Refused);
    EXPECT_EQ(Sequence(), "(none)");
    EXPECT_EQ(BeginDriverRestorePointWith(stateFile_, folder_ / "missing.dll"),
              RestorePointOutcome::NoSystemRestore);
    EXPECT_EQ(EndDriverRestorePointWith(stateFile_, false, library_),
              RestorePointOutcome::NothingOpen);
    EXPECT_EQ(Calls(), "BEGIN type=10 sequence=0 description=Drovane driver installation\r\n");
}

TEST_F(RestorePoint, WindowsWithoutSystemRestoreLoadsNothing) {
    if (ThisWindowsHasSystemRestore())
        GTEST_SKIP() << "this prefix reports a Windows with System Restore";
    EXPECT_EQ(BeginDriverRestorePointWith(stateFile_, library_),
              RestorePointOutcome::NoSystemRestore);
    EXPECT_EQ(GetModuleHandleA(library_.c_str()), nullptr);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(Sequence(), "(none)");
    // A number left by a copy on another Windows is cleared without a call.
    WritePrivateProfileStringA(kRestorePointSection, kRestorePointSequenceKey, "101",
                               stateFile_.c_str());
    EXPECT_EQ(EndDriverRestorePointWith(stateFile_, false, library_),
              RestorePointOutcome::NoSystemRestore);
    EXPECT_EQ(Sequence(), "");
    EXPECT_EQ(GetModuleHandleA(library_.c_str()), nullptr);
}

} // namespace
