// The launcher's switches, the command lines of the dispatch module and the PreInstall
// programs, and the last-resort guard of the run.
#include "launcher/app/command_line.h"
#include "launcher/app/run_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

namespace vorlupe {
namespace {

// ParseSwitches matches substrings case-sensitively, so "/xDEBUGx" sets debug, lowercase spellings
// set nothing, and both switches may share one text.
TEST(LauncherSwitches, AreCaseSensitiveSubstringsOfTheArguments) {
    struct Case {
        const char* arguments;
        bool debug;
        bool recover;
    };
    const Case cases[] = {
        {"", false, false},
        {"DEBUG", true, false},
        {"/xDEBUGx", true, false},
        {"debug", false, false},
        {"-RECOVER", false, true},
        {"-recover", false, false},
        {"DEBUG -RECOVER", true, true},
    };
    for (const Case& c : cases) {
        LauncherSwitches s = ParseSwitches(c.arguments);
        EXPECT_EQ(s.debug, c.debug) << c.arguments;
        EXPECT_EQ(s.recover, c.recover) << c.arguments;
    }
}

TEST(DispatchCommandLine, QuotesTheProgramInTheLauncherFolder) {
    struct Case {
        const char* folder;
        const char* command;
        bool debug;
        const char* line;
    };
    // The folder and the program part are joined with a backslash inside quotes, the arguments
    // follow, then " -WAITING" and " DEBUG" in debug. For "OVMENU.EXE\t", the tab becomes the
    // separating blank and the empty argument text is followed by " -WAITING", giving two blanks.
    const Case cases[] = {
        {"E:", "OVMENU.EXE", false, "\"E:\\OVMENU.EXE\" -WAITING"},
        {"D:\\Support CD", "OVMENU.EXE /LANG ENG", false,
         "\"D:\\Support CD\\OVMENU.EXE\" /LANG ENG -WAITING"},
        {"E:", "OVMENU.EXE", true, "\"E:\\OVMENU.EXE\" -WAITING DEBUG"},
        {"E:\\CD", "BIN\\MENU.EXE X", true, "\"E:\\CD\\BIN\\MENU.EXE\" X -WAITING DEBUG"},
        // A tab ends the program part like a blank.
        {"E:", "OVMENU.EXE\t/LANG ENG", false, "\"E:\\OVMENU.EXE\" /LANG ENG -WAITING"},
        {"E:", "OVMENU.EXE\t", false, "\"E:\\OVMENU.EXE\"  -WAITING"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildDispatchCommandLine(c.folder, c.command, c.debug), c.line) << c.command;
}

// A program path with blanks is quoted when it names a file, so the system cannot try a
// planted "C:\Program.exe" first; anything else stays as written.
TEST(PreInstallCommand, QuotesAnExistingProgramPathWithBlanks) {
    // The planted "C:\Program.exe" is why the quote must cover the whole program path and not just
    // its first blank-separated word.
    const std::set<std::string> files = {"C:\\Program Files\\Orvo\\x.exe", "C:\\Program.exe",
                                         "C:\\Tools\\setup.exe", "Pre Tools\\run.exe",
                                         "D:\\A B\\tool.cmd"};
    // The file check is injected, so QuoteProgramPart is tested against this set without touching
    // the file system.
    auto isFile = [&files](const std::string& path) { return files.count(path) != 0; };
    struct Case {
        const char* line;
        const char* run;
    };
    // "x" without an extension is quoted because "x.exe" is in the set. "D:\A B\tool x" is not,
    // because only ".exe" is tried and just "tool.cmd" exists. Tabs and doubled blanks after the
    // program are kept as written.
    const Case cases[] = {
        {"C:\\Program Files\\Orvo\\x.exe /s", "\"C:\\Program Files\\Orvo\\x.exe\" /s"},
        {"C:\\Program Files\\Orvo\\x.exe", "\"C:\\Program Files\\Orvo\\x.exe\""},
        {"C:\\Program Files\\Orvo\\x /s a b", "\"C:\\Program Files\\Orvo\\x\" /s a b"},
        {"C:\\Program Files\\Orvo\\x.exe\t-q", "\"C:\\Program Files\\Orvo\\x.exe\"\t-q"},
        {"Pre Tools\\run.exe  -a", "\"Pre Tools\\run.exe\"  -a"},
        {"D:\\A B\\tool.cmd x", "\"D:\\A B\\tool.cmd\" x"},
        // Already quoted, no blank in the program part, or no such file: as written.
        {"\"C:\\Program Files\\Orvo\\x.exe\" /s", "\"C:\\Program Files\\Orvo\\x.exe\" /s"},
        {"C:\\Tools\\setup.exe /s /v", "C:\\Tools\\setup.exe /s /v"},
        {"C:\\Program Files\\Missing\\y.exe /s", "C:\\Program Files\\Missing\\y.exe /s"},
        {"Missing.exe -x", "Missing.exe -x"},
        {"D:\\A B\\tool x", "D:\\A B\\tool x"}, // ".exe" only, as the system adds it
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteProgramPart(c.line, isFile), c.run) << c.line;
}

// GuardRun turns an escaped exception into one error message, a Stopped outcome and one call of
// the failure callback. std::bad_alloc has its own text, other std::exception types append what(),
// and any other thrown value gets the generic text alone.
TEST(RunGuard, AnEscapedExceptionIsReportedAndStopsTheRun) {
    struct Case {
        const char* name;
        std::function<RunOutcome()> steps;
        const char* message; // nullptr: none
    };
    const Case cases[] = {
        {"complete", [] { return RunOutcome::Complete; }, nullptr},
        {"out of memory", []() -> RunOutcome { throw std::bad_alloc(); },
         "Not enough memory to go on."},
        {"runtime error", []() -> RunOutcome { throw std::runtime_error("bad"); },
         "Unexpected error. bad"},
        {"anything", []() -> RunOutcome { throw 7; }, "Unexpected error."},
    };
    for (const Case& c : cases) {
        RecordingSink messages;
        int failed = 0;
        // failed counts calls of the third argument: zero on completion and exactly one when
        // something escaped.
        RunOutcome outcome = GuardRun(c.steps, messages, [&] { ++failed; });
        if (!c.message) {
            EXPECT_EQ(outcome, RunOutcome::Complete);
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(failed, 0);
            continue;
        }
        EXPECT_EQ(outcome, RunOutcome::Stopped) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].first, c.message);
        EXPECT_EQ(messages.shown[0].second, MessageIcon::Error);
        EXPECT_EQ(failed, 1) << c.name;
    }
}

} // namespace
} // namespace vorlupe
