// Where a restart copies the installer and what the resume entry starts.
#include "installer/engine/resume_command.h"

#include <gtest/gtest.h>

namespace {

TEST(ResumeCommand, CopyFolderProgramAndArguments) {
    const struct {
        const char* name;
        const char* windowsFolder;
        const char* program;
        int tab;
        const char* itemArgument;
        const char* line;
        const char* copyFolder;
    } cases[] = {
        {"drivers tab", "C:\\WINDOWS", "D:\\Setup\\Tools\\Drovane.exe", 0, "",
         "C:\\WINDOWS\\Tools\\Drovane.exe 10", "C:\\WINDOWS\\Tools"},
        {"utilities tab keeps -i as typed", "C:\\WINDOWS", "D:\\Setup\\Tools\\Drovane.exe", 1,
         "-I7", "C:\\WINDOWS\\Tools\\Drovane.exe 11 -I7", "C:\\WINDOWS\\Tools"},
        {"Windows in a drive root", "C:\\", "D:\\Setup\\Tools\\Drovane.exe", 0, "",
         "C:\\Tools\\Drovane.exe 10", "C:\\Tools"},
        {"running from the copy", "C:\\WINDOWS", "C:\\WINDOWS\\Tools\\Drovane.exe", 0, "",
         "C:\\WINDOWS\\Tools\\Drovane.exe 10", "C:\\WINDOWS\\Tools"},
        // Unquoted, the blank would end the program path and "1.2\Drovane.exe" become the
        // mode parameter.
        {"a folder with a blank is quoted", "C:\\WINDOWS", "D:\\Setup\\Drovane 1.2\\Drovane.exe", 0,
         "", "\"C:\\WINDOWS\\Drovane 1.2\\Drovane.exe\" 10", "C:\\WINDOWS\\Drovane 1.2"},
        {"a folder holding -i without a blank stays unquoted", "C:\\WINDOWS",
         "D:\\Drivers-Inst\\Drovane.exe", 1, "", "C:\\WINDOWS\\Drivers-Inst\\Drovane.exe 11",
         "C:\\WINDOWS\\Drivers-Inst"},
    };
    // The case name is streamed after each expectation so that a failure names its row.
    for (const auto& c : cases) {
        const ResumeCommand command =
            BuildResumeCommand(c.windowsFolder, c.program, c.tab, c.itemArgument);
        EXPECT_EQ(command.Line(), c.line) << c.name;
        EXPECT_EQ(command.copyFolder, c.copyFolder) << c.name;
        // The log-on task takes the path on its own: never quoted.
        EXPECT_EQ(command.programPath.find('"'), std::string::npos) << c.name;
    }
}

// A drive root loses its trailing backslash, so "C:\" joined with "\Tools" gives "C:\Tools" rather
// than a doubled separator, as the root case above expects.
TEST(ResumeCommand, CopyTargetOfADriveRootIsTheBareDrive) {
    EXPECT_EQ(CopyTargetFolder("C:\\"), "C:");
    EXPECT_EQ(CopyTargetFolder("C:\\WINDOWS"), "C:\\WINDOWS");
}

} // namespace
