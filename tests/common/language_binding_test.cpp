// The language library is bound from the program's own folder only, with English fallbacks for
// whatever it lacks. Each case copies the probe program into a folder of its own.
#include "tests/support/test_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::string WinePath(const std::string& path) {
    return uidriver::UnixToWinePath(path);
}

// The process id in the name keeps folders of different test runs apart; if the folder already
// exists, CreateDirectoryA fails, that failure is ignored, and the folder is reused.
std::string MakeFolder(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder =
        std::string(temp) + "ovlang_" + std::to_string(GetCurrentProcessId()) + "_" + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// Copies the probe into the folder, runs it with the output file as its only argument and returns
// the file's lines; an empty vector means the probe wrote nothing.
std::vector<std::string> RunProbe(const std::string& folder, const std::string& workDir = {}) {
    const std::string probe = folder + "\\lang_probe.exe";
    // The build gives the probe's host path, which WinePath turns into a path this Windows process
    // can open.
    EXPECT_TRUE(CopyFileA(WinePath(OV_LANG_PROBE).c_str(), probe.c_str(), FALSE));
    const std::string output = folder + "\\probe.txt";
    // Deleting the old output keeps a probe that fails to write from passing with the lines of an
    // earlier run.
    DeleteFileA(output.c_str());
    uidriver::TestProcess process;
    EXPECT_TRUE(process.Start(
        uidriver::QuoteArgument(probe) + " " + uidriver::QuoteArgument(output), workDir));
    EXPECT_TRUE(process.Wait(30000));
    std::vector<std::string> lines;
    std::ifstream file(output);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Every variant is copied under the same name, OvMultiLang.dll, so that only its exports differ
// between cases.
void PutLibrary(const std::string& folder, const char* library) {
    ASSERT_TRUE(
        CopyFileA(WinePath(library).c_str(), (folder + "\\OvMultiLang.dll").c_str(), FALSE));
}

TEST(LanguageBinding, LibraryVariants) {
    struct Case {
        const char* name;
        const char* library; // null: no library beside the program
        const char* languageIni;
        std::vector<std::string> expected; // "<dir>" stands for the program's folder
    };
    const Case cases[] = {
        {"no library", nullptr, nullptr, {"11111", "Not installed", "No such text here", "", ""}},
        {"stand-in",
         OV_LANG_LIBRARY,
         nullptr,
         {"0", "<<NOT INSTALLED>>", "No such text here", "<dir>\\Lang\\Testish", "Testish"}},
        {"language chosen by its INI",
         OV_LANG_LIBRARY,
         "[Language]\nName=Japanese\n",
         {"0", "<<NOT INSTALLED>>", "No such text here", "<dir>\\Lang\\Japanese", "Japanese"}},
        {"without OvGetLangName",
         OV_LANG_LIBRARY_NO_NAME,
         nullptr,
         {"10000", "<<NOT INSTALLED>>", "No such text here", "<dir>\\Lang\\Testish", ""}},
        {"without exports",
         OV_LANG_LIBRARY_NO_EXPORTS,
         nullptr,
         {"11110", "Not installed", "No such text here", "", ""}},
    };
    int index = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh folder per case stops a library or INI placed for one case from reaching the
        // next.
        const std::string folder = MakeFolder(std::to_string(index++));
        if (test.library)
            PutLibrary(folder, test.library);
        // The temporary stream is closed at the end of this statement, so the INI is complete
        // before the probe starts.
        if (test.languageIni)
            std::ofstream(folder + "\\OvMultiLang.ini") << test.languageIni;
        std::vector<std::string> expected = test.expected;
        for (std::string& line : expected) {
            // Only the first "<dir>" in a line is replaced, and each expected line holds at most
            // one. With folder "C:\t\ovlang_7_1", "<dir>\Lang\Testish" becomes
            // "C:\t\ovlang_7_1\Lang\Testish".
            std::string::size_type at = line.find("<dir>");
            if (at != std::string::npos)
                line.replace(at, 5, folder);
        }
        EXPECT_EQ(RunProbe(folder), expected);
    }
}

TEST(LanguageBinding, NoOtherFolderIsTried) {
    // The library lies in the working folder, not beside the program.
    const std::string withLibrary = MakeFolder("cwd");
    PutLibrary(withLibrary, OV_LANG_LIBRARY);
    const std::string program = MakeFolder("bare");
    // The program's own folder holds no library, while the working folder does, so any library the
    // probe finds could only have come from the working folder.
    std::vector<std::string> lines = RunProbe(program, withLibrary);
    // Five lines show the probe ran to the end; its first two must match the no-library case.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "11111");
    EXPECT_EQ(lines[1], "Not installed");
}

} // namespace
