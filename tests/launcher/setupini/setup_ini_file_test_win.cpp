// The setup INI reaches the disk whole: an older or foreign file at its place leaves nothing
// behind, and a file that cannot be made is reported.
#include "launcher/setupini/setup_ini_file_win.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace vorlupe {
namespace {

// A file that cannot be opened reads as "<missing>", so absence compares as a distinct value
// rather than as an empty file.
std::string ReadWholeFile(const std::string& path) {
    return uidriver::ReadWholeFile(path, "<missing>");
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    uidriver::WriteWholeFile(path, text);
}

// Each test works in its own folder, named after the process ID, under the temporary folder; path
// is the INI file inside it.
class SetupIniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "setup_ini_file_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        path = folder + "\\Oxcd_tmp.ini";
    }
    // The attribute is reset first so a file a case left read-only can still be deleted; the
    // ".new" file is removed too, and RemoveDirectoryA only succeeds once the folder is empty.
    void TearDown() override {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
        DeleteFileA((path + ".new").c_str());
        RemoveDirectoryA(folder.c_str());
    }
    // The builder hands WriteSetupIniFile the given text and returns complete as its own result,
    // and anything reported is recorded in messages.
    bool Write(const std::string& text, bool complete) {
        return WriteSetupIniFile(
            path,
            [&](std::string* out) {
                *out = text;
                return complete;
            },
            messages);
    }

    std::string folder;
    std::string path;
    RecordingSink messages;
};

TEST_F(SetupIniFileTest, ReplacesALongerFileWhole) {
    const struct {
        const char* name;
        std::string old;
        DWORD attributes;
    } cases[] = {
        {"older_longer", "[DMI_Info]\r\n" + std::string(5000, 'x') + "\r\nItemNumber = 9\r\n",
         FILE_ATTRIBUTE_NORMAL},
        {"read_only_foreign", std::string(300, '\0') + "foreign", FILE_ATTRIBUTE_READONLY},
    };
    // The attribute is reset before each case, so the read-only file left by a previous pass does
    // not block writing the old contents.
    for (const auto& c : cases) {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteWholeFile(path, c.old);
        // The attribute is applied only after the old contents are written, so the read-only case
        // puts a protected file in the way.
        SetFileAttributesA(path.c_str(), c.attributes);
        EXPECT_TRUE(Write("[DMI_Info]\r\nItemNumber = 1\r\n", true)) << c.name;
        EXPECT_EQ(ReadWholeFile(path), "[DMI_Info]\r\nItemNumber = 1\r\n") << c.name;
        // After a successful write no "<path>.new" file remains beside the INI.
        EXPECT_EQ(ReadWholeFile(path + ".new"), "<missing>") << c.name;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A builder returning false still has its text written: the 1000 bytes of 'o' are replaced by the
// 12-byte partial text, but the call reports false.
TEST_F(SetupIniFileTest, IncompleteTextIsLeftInPlaceAndReportedAsFailure) {
    WriteWholeFile(path, std::string(1000, 'o'));
    EXPECT_FALSE(Write("[DMI_Info]\r\n", false));
    EXPECT_EQ(ReadWholeFile(path), "[DMI_Info]\r\n");
}

TEST_F(SetupIniFileTest, FolderThatCannotHoldTheFileIsReported) {
    std::string missing = folder + "\\no such folder\\Oxcd_tmp.ini";
    bool built = false;
    EXPECT_FALSE(WriteSetupIniFile(
        missing,
        [&](std::string* out) {
            built = true;
            *out = "x";
            return true;
        },
        messages));
    EXPECT_FALSE(built); // nothing is assembled for a file that cannot be made
    // Exactly one message is shown, naming the full path that could not be created.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].first, "CreateSetupIniFile: Can't Create " + missing);
}

} // namespace
} // namespace vorlupe
