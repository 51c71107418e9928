// The resume entry, the folder copy and the restart request against Wine's registry, shell and
// Task Scheduler. Restarting itself ends the Wine session, so the whole road tests it.
#include "installer/engine/resume_win.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This is the per-user RunOnce key. Before Vista the resume entry is written here under
// kResumeEntryName, and the tests read it back from here.
constexpr char kRunOnce[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Holds one call to the injected showBox, so tests can check the text, caption and flags without a
// real message box appearing.
struct Box {
    std::string text;
    std::string caption;
    UINT flags;
};

class Resume : public ::testing::Test {
protected:
    void SetUp() override {
        context.title = "Orvo Drovane";
        context.showBox = [this](HWND, const std::string& text, const std::string& caption,
                                 UINT flags) {
            boxes.push_back({text, caption, flags});
        };
        RegKey key = testreg::OpenKey(HKEY_CURRENT_USER, kRunOnce);
        if (key)
            RegDeleteValueA(key.get(), kResumeEntryName);
    }
    std::string RunOnceValue() {
        RegKey key = testreg::OpenKey(HKEY_CURRENT_USER, kRunOnce);
        char value[512] = {};
        DWORD size = sizeof value;
        if (!key || RegQueryValueExA(key.get(), kResumeEntryName, nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
            return "<none>";
        return value;
    }

    ResumeContext context;
    std::vector<Box> boxes;
    // Every fixture test uses this command: tab 1 with "-I7", whose line is
    // "C:\WINDOWS\Tools\Drovane.exe 11 -I7".
    const ResumeCommand command =
        BuildResumeCommand("C:\\WINDOWS", "D:\\Setup\\Tools\\Drovane.exe", 1, "-I7");
};

// vistaOrLater keeps its default here, so the RunOnce path is used. Registering twice must
// succeed, and removing when nothing is left must also succeed, without any box.
TEST_F(Resume, RunOnceValueBeforeVista) {
    ASSERT_TRUE(RegisterResume(context, command));
    EXPECT_EQ(RunOnceValue(), "C:\\WINDOWS\\Tools\\Drovane.exe 11 -I7");
    ASSERT_TRUE(RegisterResume(context, command)) << "replaces the value";
    EXPECT_TRUE(RemoveResume(context));
    EXPECT_EQ(RunOnceValue(), "<none>");
    EXPECT_TRUE(RemoveResume(context)) << "nothing to remove is no failure";
    EXPECT_TRUE(boxes.empty());
}

// With vistaOrLater set and the real task library, registration goes through Task Scheduler. The
// refusal must come back as false without showing a box.
TEST_F(Resume, LogOnTaskFromVistaOnReportsWhatTheLibraryRefuses) {
    context.vistaOrLater = true;
    context.libraryPath = OV_TASKSCHED_DLL;
    // Wine's Task Scheduler has no log-on trigger: the library answers 11, and the caller
    // now learns that nothing will start the installer again.
    EXPECT_FALSE(RegisterResume(context, command));
    EXPECT_EQ(RunOnceValue(), "<none>") << "the RunOnce key is not touched from Vista on";
    EXPECT_TRUE(RemoveResume(context)) << "deleting a missing task succeeds";
    EXPECT_TRUE(boxes.empty());
}

// When the task library cannot be loaded, the user sees one error box and registration reports
// failure.
TEST_F(Resume, MissingTaskLibraryIsShownAndReported) {
    context.vistaOrLater = true;
    context.libraryPath = "C:\\no\\such\\OvTaskSched.dll";
    EXPECT_FALSE(RegisterResume(context, command));
    ASSERT_EQ(boxes.size(), 1u);
    // rfind(prefix, 0) returns 0 only when the text starts with the prefix.
    EXPECT_EQ(boxes[0].text.rfind("Loading C:\\no\\such\\OvTaskSched.dll Failed:", 0), 0u)
        << boxes[0].text;
    // The prefix is followed by exactly eight characters, the load error in hexadecimal, and
    // nothing else.
    EXPECT_EQ(boxes[0].text.size(),
              std::string("Loading C:\\no\\such\\OvTaskSched.dll Failed:").size() + 8)
        << "eight hexadecimal digits";
    EXPECT_EQ(boxes[0].caption, "Orvo Drovane");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

// CopyInstallerFolder copies the source folder, with its subfolders, into a folder of the same
// name below the target, so Tools ends up as WINDOWS\Tools.
TEST(ResumeCopy, CopiesTheFolderOnceAndNotOntoItself) {
    uidriver::TempFolder root("ovresume");
    const std::string source = root / "Tools";
    const std::string windows = root / "WINDOWS";
    ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((source + "\\Sub").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(windows.c_str(), nullptr));
    ASSERT_TRUE(uidriver::WriteWholeFile(source + "\\Drovane.exe", "program"));
    ASSERT_TRUE(uidriver::WriteWholeFile(source + "\\Sub\\copy.avi", "animation"));
    ASSERT_TRUE(uidriver::WriteWholeFile(windows + "\\Tools.keep", "x"));

    ASSERT_TRUE(CopyInstallerFolder(source, windows));
    EXPECT_EQ(uidriver::ReadWholeFile(windows + "\\Tools\\Drovane.exe"), "program");
    EXPECT_EQ(uidriver::ReadWholeFile(windows + "\\Tools\\Sub\\copy.avi"), "animation");

    // The second copy must overwrite the existing file, since the source has changed since the
    // first copy.
    ASSERT_TRUE(uidriver::WriteWholeFile(source + "\\Drovane.exe", "newer"));
    ASSERT_TRUE(CopyInstallerFolder(source, windows)) << "replaces without asking";
    EXPECT_EQ(uidriver::ReadWholeFile(windows + "\\Tools\\Drovane.exe"), "newer");

    // A resumed copy restarting again finds itself as the target and copies nothing.
    EXPECT_TRUE(CopyInstallerFolder(windows + "\\Tools", windows));
    // A source that does not exist is the one case here that reports failure.
    EXPECT_FALSE(CopyInstallerFolder(root / "missing", windows));
}

// IsRestartRequested looks for kRestartRequestValue under the machine-wide RunOnce key. The inner
// block closes its key before the first check, and the value is deleted so the test starts without
// a request.
TEST(RestartRequest, TheMachineRunOnceValue) {
    {
        RegKey key = testreg::CreateKey(HKEY_LOCAL_MACHINE, kRunOnce);
        ASSERT_TRUE(key);
        RegDeleteValueA(key.get(), kRestartRequestValue);
    }
    EXPECT_FALSE(IsRestartRequested());
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kRunOnce, kRestartRequestValue, "x"));
    EXPECT_TRUE(IsRestartRequested());
    RegKey key = testreg::OpenKey(HKEY_LOCAL_MACHINE, kRunOnce);
    RegDeleteValueA(key.get(), kRestartRequestValue);
    EXPECT_FALSE(IsRestartRequested());
}

} // namespace
