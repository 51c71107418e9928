// File versions read from real version resources of DLLs built with this project.
#include "installer/detection/file_version_win.h"

#include "tests/installer/detection/test_paths_win.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// SetUp writes a plain text file beside the test program, which has no version resource. TearDown
// deletes it again.
class FileVersionTest : public testing::Test {
protected:
    void SetUp() override {
        textFile_ = testpaths::BesideProgram("no_version.txt");
        // If the file cannot be opened, the ASSERT returns from SetUp before writing.
        FILE* file = fopen(textFile_.c_str(), "w");
        ASSERT_NE(nullptr, file);
        fputs("not a program\n", file);
        fclose(file);
    }
    void TearDown() override { DeleteFileA(textFile_.c_str()); }
    std::string textFile_;
};

// Each DLL carries the version spelled in its name. versioned_max shows each of the four parts
// reaching 65535. A DLL without a resource, a text file and a missing file all give an empty text.
TEST_F(FileVersionTest, ReadsTheFixedFileVersion) {
    struct Case {
        const char* File;
        const char* Expected;
    } cases[] = {
        {"versioned_5_1_2600_0.dll", "5.1.2600.0"},
        {"versioned_6_0_2900_2180.dll", "6.0.2900.2180"},
        {"versioned_max.dll", "65535.65535.65535.65535"},
        {"versioned_none.dll", ""},
        {"no_version.txt", ""},
        {"missing.dll", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, GetFileVersionText(testpaths::BesideProgram(c.File))) << c.File;
}

// A folder exists but is neither a file nor versioned. An empty path is treated the same way.
TEST_F(FileVersionTest, FoldersAndEmptyPathsHaveNoVersion) {
    EXPECT_EQ("", GetFileVersionText(testpaths::ProgramFolder()));
    EXPECT_EQ("", GetFileVersionText(""));
    EXPECT_FALSE(FileExists(testpaths::ProgramFolder()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists(textFile_));
    EXPECT_FALSE(FileExists(testpaths::BesideProgram("missing.dll")));
}

} // namespace
