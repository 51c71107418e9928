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
    };
    for (const auto& c : cases) {
        const ResumeCommand command =
            BuildResumeCommand(c.windowsFolder, c.program, c.tab, c.itemArgument);
        EXPECT_EQ(command.Line(), c.line) << c.name;
        EXPECT_EQ(command.copyFolder, c.copyFolder) << c.name;
    }
}

TEST(ResumeCommand, CopyTargetOfADriveRootIsTheBareDrive) {
    EXPECT_EQ(CopyTargetFolder("C:\\"), "C:");
    EXPECT_EQ(CopyTargetFolder("C:\\WINDOWS"), "C:\\WINDOWS");
}

} // namespace
