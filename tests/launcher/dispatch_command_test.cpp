// The launcher's switches and the command line of the dispatch module.
#include "launcher/app/command_line.h"

#include <gtest/gtest.h>

namespace vorlupe {
namespace {

// Each switch is found by a case-sensitive substring search anywhere in the argument text, so
// "/xDEBUGx" sets debug, while "debug" and "-recover" set nothing.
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
    // The launcher folder and the first word of the command go inside quotes, joined by a
    // backslash. The rest of the command follows, then " -WAITING", and " DEBUG" in debug mode.
    // For example, "E:\\CD" with "BIN\\MENU.EXE X" gives "\"E:\\CD\\BIN\\MENU.EXE\" X -WAITING
    // DEBUG".
    const Case cases[] = {
        {"E:", "OVMENU.EXE", false, "\"E:\\OVMENU.EXE\" -WAITING"},
        {"D:\\Support CD", "OVMENU.EXE /LANG ENG", false,
         "\"D:\\Support CD\\OVMENU.EXE\" /LANG ENG -WAITING"},
        {"E:", "OVMENU.EXE", true, "\"E:\\OVMENU.EXE\" -WAITING DEBUG"},
        {"E:\\CD", "BIN\\MENU.EXE X", true, "\"E:\\CD\\BIN\\MENU.EXE\" X -WAITING DEBUG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildDispatchCommandLine(c.folder, c.command, c.debug), c.line) << c.command;
}

} // namespace
} // namespace vorlupe
