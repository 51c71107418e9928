// What the cached profile must not get wrong beyond the contract table: a copy never outlives
// the file it was read from when the reader says so, and what the memory parser cannot read as
// the system does is left to the system.
#include "common/cached_private_profile_win.h"
#include "common/private_profile_win.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CachedPrivateProfile, CopiesLastUntilForgottenOrWrittenThrough) {
    uidriver::TempFolder folder("ovcache");
    const std::string path = folder / "scripts.ini";
    CachedPrivateProfile cache;
    // Missing at the first read, there at the next: a missing file is not remembered.
    EXPECT_EQ(cache.ReadString(path, "S", "K", "def", 256), "def");
    ASSERT_TRUE(uidriver::WriteWholeFile(path, "[S]\r\nK=old\r\n"));
    EXPECT_EQ(cache.ReadString(path, "S", "K", "def", 256), "old");

    // Replaced on disk: the copy answers until the reader forgets it.
    ASSERT_TRUE(uidriver::WriteWholeFile(path, "[S]\r\nK=new\r\n"));
    EXPECT_EQ(cache.ReadString(path, "S", "K", "def", 256), "old");
    cache.Forget();
    EXPECT_EQ(cache.ReadString(path, "S", "K", "def", 256), "new");

    // A write goes to the file and is read back at once.
    EXPECT_TRUE(cache.WriteString(path, "S", "K", "written"));
    EXPECT_EQ(cache.ReadString(path, "S", "K", "def", 256), "written");
    EXPECT_EQ(SystemProfile().ReadString(path, "S", "K", "def", 256), "written");
}

TEST(CachedPrivateProfile, LeavesWhatItCannotParseToTheSystem) {
    uidriver::TempFolder folder("ovcache");
    const std::string utf16 = folder / "utf16.ini";
    const std::string text = "[S]\r\nK=wide\r\n";
    std::string bytes = "\xFF\xFE";
    for (char c : text)
        bytes += std::string(1, c) + '\0';
    ASSERT_TRUE(uidriver::WriteWholeFile(utf16, bytes));
    const std::string marked = folder / "utf8.ini";
    ASSERT_TRUE(uidriver::WriteWholeFile(marked, "\xEF\xBB\xBF[S]\r\nK=marked\r\n"));
    // A bare name is looked for in the Windows folder.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string bare = "ovcache_bare.ini";
    ASSERT_TRUE(uidriver::WriteWholeFile(std::string(windows) + "\\" + bare, "[S]\r\nK=bare\r\n"));

    CachedPrivateProfile cache;
    for (const std::string& file : {utf16, marked, bare}) {
        EXPECT_EQ(cache.ReadString(file, "S", "K", "def", 256),
                  SystemProfile().ReadString(file, "S", "K", "def", 256))
            << file;
        EXPECT_EQ(cache.ReadKeyNames(file, "S"), SystemProfile().ReadKeyNames(file, "S")) << file;
    }
    EXPECT_EQ(cache.ReadString(bare, "S", "K", "def", 256), "bare");
    DeleteFileA((std::string(windows) + "\\" + bare).c_str());
}

} // namespace
