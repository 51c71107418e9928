// Unpacking "Scripts.ovz" on a real file system: the folder's life cycle, the messages, and
// that no name in an archive can put a file outside "OV_SCRIPTS".
#include "launcher/archive/archive_format.h"
#include "launcher/archive/scripts_archive_win.h"
#include "tests/support/test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Same record helpers as in the memory tests, here writing archives that UnpackScripts reads from
// disk.
std::string Dir(const std::string& name) {
    std::string a;
    AppendDirectoryRecord(a, name);
    return a;
}
std::string File(const std::string& name, const std::string& content) {
    std::string a;
    AppendFileRecord(a, name, content);
    return a;
}

// Every path below root, folders marked with a trailing backslash.
void Snapshot(const std::string& root, const std::string& prefix, std::set<std::string>& out) {
    WIN32_FIND_DATAA data;
    // Recurses into every folder and skips the "." and ".." entries. If the folder cannot be
    // listed, nothing is added, so a missing root gives an empty set.
    HANDLE find = FindFirstFileA((root + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            out.insert(prefix + name + "\\");
            // The prefix grows with each level, so entries are recorded relative to the first
            // root, such as "DRV\\LAN\\".
            Snapshot(root + "\\" + name, prefix + name + "\\", out);
        } else {
            out.insert(prefix + name);
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
}

class ScriptsArchiveTest : public ::testing::Test {
protected:
    // CD holds Scripts.ovz, and WINDOWS receives OV_SCRIPTS.
    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryA(launcher.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA(windows.c_str(), nullptr));
        // A working folder inside the root, so "C:evil" style names land where we look.
        ASSERT_TRUE(CreateDirectoryA(work.c_str(), nullptr));
        // The current directory is saved here and restored in TearDown, because it belongs to the
        // whole process and later tests depend on it.
        GetCurrentDirectoryA(MAX_PATH, oldCurrent);
        SetCurrentDirectoryA(work.c_str());
    }
    void TearDown() override { SetCurrentDirectoryA(oldCurrent); }
    // Writes the archive where UnpackScripts expects it, as Scripts.ovz in the launcher folder,
    // and collects every message in shown.
    bool Unpack(const std::string& archive) {
        EXPECT_TRUE(uidriver::WriteWholeFile(launcher + "\\Scripts.ovz", archive));
        return UnpackScripts(launcher, windows,
                             [this](const std::string& t) { shown.push_back(t); });
    }
    std::string Read(const std::string& path) {
        const std::string missing = "<missing>";
        std::string bytes = uidriver::ReadWholeFile(path, missing);
        EXPECT_NE(bytes, missing) << path;
        return bytes;
    }

    uidriver::TempFolder root{"ovovz"};
    std::string launcher = root / "CD";
    std::string windows = root / "WINDOWS";
    std::string work = root / "WORK";
    std::string scripts = windows + "\\OV_SCRIPTS";
    char oldCurrent[MAX_PATH] = {};
    std::vector<std::string> shown;
};

// Without Scripts.ovz the call fails silently, and OV_SCRIPTS is not even created.
TEST_F(ScriptsArchiveTest, NoArchiveNoFolderNoMessage) {
    EXPECT_FALSE(
        UnpackScripts(launcher, windows, [this](const std::string& t) { shown.push_back(t); }));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(uidriver::PathExists(scripts));
}

// An existing OV_SCRIPTS with its own subfolder and file must be gone after unpacking, not merged
// with the new contents.
TEST_F(ScriptsArchiveTest, ReplacesAnEarlierFolder) {
    ASSERT_TRUE(CreateDirectoryA(scripts.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scripts + "\\OLD").c_str(), nullptr));
    ASSERT_TRUE(uidriver::WriteWholeFile(scripts + "\\OLD\\stale.ini", "stale"));
    // 12345 bytes is more than two 5120-byte units, so the file is written in several pieces.
    std::string big(12345, 'b');
    ASSERT_TRUE(Unpack(Dir("DRV") + Dir("DRV\\LAN") +
                       File("DRV\\LAN\\OrvoSetup.ini", "[Root]\r\nInstallType=0\r\n") +
                       File("DRV\\big.bin", big) + File("empty.ini", "")));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(uidriver::PathExists(scripts + "\\OLD"));
    EXPECT_EQ("[Root]\r\nInstallType=0\r\n", Read(scripts + "\\DRV\\LAN\\OrvoSetup.ini"));
    EXPECT_EQ(big, Read(scripts + "\\DRV\\big.bin"));
    EXPECT_EQ("", Read(scripts + "\\empty.ini"));
}

// An empty archive still succeeds and leaves OV_SCRIPTS present but empty.
TEST_F(ScriptsArchiveTest, EmptyArchiveGivesAnEmptyFolder) {
    EXPECT_TRUE(Unpack(""));
    std::set<std::string> inside;
    Snapshot(scripts, "", inside);
    EXPECT_TRUE(uidriver::PathExists(scripts));
    EXPECT_TRUE(inside.empty());
}

// On the case-insensitive file system "a.ini" is the same file as "A.INI", so creating it fails
// and the first content stays.
TEST_F(ScriptsArchiveTest, DuplicateFileStops) {
    EXPECT_FALSE(Unpack(File("A.INI", "first") + File("a.ini", "second")));
    EXPECT_EQ(std::vector<std::string>{"Can't create file " + scripts + "\\a.ini ..."}, shown);
    EXPECT_EQ("first", Read(scripts + "\\A.INI"));
}

TEST_F(ScriptsArchiveTest, CutShortFileIsNotLeftBehind) {
    std::string archive = File("A.INI", "whole") + File("B.INI", std::string(9000, 'x'));
    // Cutting 100 bytes off the end lands inside B.INI's 9000-byte content, so A.INI is complete
    // and B.INI is partial.
    archive.resize(archive.size() - 100);
    EXPECT_FALSE(Unpack(archive));
    EXPECT_EQ(std::vector<std::string>{"Wrong file length ..."}, shown);
    EXPECT_EQ("whole", Read(scripts + "\\A.INI"));
    EXPECT_FALSE(uidriver::PathExists(scripts + "\\B.INI"));
}

TEST_F(ScriptsArchiveTest, WrongTagStops) {
    // The "Z" record follows a good one; four zero bytes stand after the tag.
    EXPECT_FALSE(Unpack(File("A.INI", "a") + "Z" + std::string(4, '\0')));
    EXPECT_EQ(std::vector<std::string>{"Wrong tag: Z ..."}, shown);
}

TEST_F(ScriptsArchiveTest, ArchiveThatCannotBeOpened) {
    ASSERT_TRUE(uidriver::WriteWholeFile(launcher + "\\Scripts.ovz", File("A", "a")));
    // A share mode of 0 makes any other open fail while this handle is held, so UnpackScripts
    // cannot read the archive.
    HANDLE held = CreateFileA((launcher + "\\Scripts.ovz").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_FALSE(
        UnpackScripts(launcher, windows, [this](const std::string& t) { shown.push_back(t); }));
    // The handle is held only through the call under test.
    CloseHandle(held);
    EXPECT_EQ(std::vector<std::string>{"Can't open " + launcher + "\\Scripts.ovz ..."}, shown);
}

TEST_F(ScriptsArchiveTest, NamesThatLeaveTheFolderWriteNothingOutsideIt) {
    // The first two characters of the root path, such as "C:", used to look for a file placed at
    // the drive's root.
    const std::string drive = root.Path().substr(0, 2); // "C:"
    const char* const names[] = {
        "..\\evil.ini",       "..\\..\\evil.ini",   "DRV\\..\\..\\evil.ini",
        "DRV/../../evil.ini", "\\evil_root.ini",    "C:evil.ini",
        "evil.ini:stream",    "DRV\\...\\evil.ini", "CON",
    };
    // Full paths to the root, a "\\\\?\\" path and an administrative share, all aimed at locations
    // outside OV_SCRIPTS.
    std::vector<std::string> absolute = {root.Path() + "\\evil_abs.ini",
                                         "\\\\?\\" + root.Path() + "\\evil_unc.ini",
                                         "\\\\localhost\\C$\\evil_share.ini"};
    std::vector<std::string> all(std::begin(names), std::end(names));
    all.insert(all.end(), absolute.begin(), absolute.end());
    for (const std::string& name : all) {
        for (bool directory : {false, true}) {
            std::set<std::string> before, after;
            Snapshot(root.Path(), "", before);
            // Scripts.ovz is rewritten by every Unpack, so it is dropped from both snapshots
            // before they are compared.
            before.erase("CD\\Scripts.ovz");
            shown.clear();
            EXPECT_FALSE(Unpack(Dir("DRV") + File("OK.INI", "ok") +
                                (directory ? Dir(name) : File(name, "owned")) +
                                File("AFTER.INI", "after")))
                << name;
            std::string expected = directory ? "Can't create " : "Can't create file ";
            EXPECT_EQ(std::vector<std::string>{expected + scripts + "\\" + name + " ..."}, shown)
                << name;
            Snapshot(root.Path(), "", after);
            after.erase("CD\\Scripts.ovz");
            // Outside OV_SCRIPTS nothing changed; inside only what came before the name.
            auto isInside = [](const std::string& p) {
                // 19 is the length of "WINDOWS\\OV_SCRIPTS\\". The strict ">" leaves the folder
                // entry itself outside, to be compared with the rest.
                return p.size() > 19 && p.compare(0, 19, "WINDOWS\\OV_SCRIPTS\\") == 0;
            };
            std::set<std::string> outside, inside, beforeOutside;
            for (const std::string& p : after)
                (isInside(p) ? inside : outside).insert(p);
            for (const std::string& p : before)
                if (!isInside(p))
                    beforeOutside.insert(p);
            // OV_SCRIPTS may not exist before the first unpack, but it always exists after one, so
            // it is added to the expected outside set.
            beforeOutside.insert("WINDOWS\\OV_SCRIPTS\\");
            EXPECT_EQ(beforeOutside, outside) << name;
            // Each unpack replaces the folder, so only DRV and OK.INI from this run remain,
            // whatever earlier iterations left.
            EXPECT_EQ((std::set<std::string>{"WINDOWS\\OV_SCRIPTS\\DRV\\",
                                             "WINDOWS\\OV_SCRIPTS\\OK.INI"}),
                      inside)
                << name;
            // "\\evil_root.ini" would resolve against the drive root, which lies outside the
            // snapshot.
            EXPECT_FALSE(uidriver::PathExists(drive + "\\evil_root.ini")) << name;
        }
    }
}

TEST(DeleteFolderEntryTest, DeletesATreeAndAcceptsAbsence) {
    uidriver::TempFolder root("ovdel");
    // The entry does not exist yet, and its absence still counts as success.
    EXPECT_TRUE(DeleteFolderEntry(root.Path(), "OV_SCRIPTS"));
    ASSERT_TRUE(CreateDirectoryA((root / "OV_SCRIPTS").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root / "OV_SCRIPTS\\A").c_str(), nullptr));
    ASSERT_TRUE(uidriver::WriteWholeFile(root / "OV_SCRIPTS\\A\\x.ini", "x"));
    ASSERT_TRUE(uidriver::WriteWholeFile(root / "keep.ini", "keep"));
    EXPECT_TRUE(DeleteFolderEntry(root.Path(), "OV_SCRIPTS"));
    EXPECT_FALSE(uidriver::PathExists(root / "OV_SCRIPTS"));
    EXPECT_TRUE(uidriver::PathExists(root / "keep.ini"));
}

// As the shell's silent delete did: read-only files and folders at any depth go too, and an
// entry of that name that is a file is deleted as well.
TEST(DeleteFolderEntryTest, DeletesReadOnlyEntriesAndAFileOfThatName) {
    uidriver::TempFolder root("ovdel");
    ASSERT_TRUE(CreateDirectoryA((root / "OV_SCRIPTS").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root / "OV_SCRIPTS\\A").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root / "OV_SCRIPTS\\A\\B").c_str(), nullptr));
    ASSERT_TRUE(uidriver::WriteWholeFile(root / "OV_SCRIPTS\\A\\B\\deep.ini", "deep"));
    ASSERT_TRUE(uidriver::WriteWholeFile(root / "OV_SCRIPTS\\top.ini", "top"));
    for (const char* entry :
         {"OV_SCRIPTS\\A\\B\\deep.ini", "OV_SCRIPTS\\top.ini", "OV_SCRIPTS\\A\\B", "OV_SCRIPTS"})
        ASSERT_TRUE(SetFileAttributesA((root / entry).c_str(), FILE_ATTRIBUTE_READONLY)) << entry;
    EXPECT_TRUE(DeleteFolderEntry(root.Path(), "OV_SCRIPTS"));
    EXPECT_FALSE(uidriver::PathExists(root / "OV_SCRIPTS"));

    // A plain file called OV_SCRIPTS is removed by the same call that removes a folder of that
    // name.
    ASSERT_TRUE(uidriver::WriteWholeFile(root / "OV_SCRIPTS", "a file"));
    EXPECT_TRUE(DeleteFolderEntry(root.Path(), "OV_SCRIPTS"));
    EXPECT_FALSE(uidriver::PathExists(root / "OV_SCRIPTS"));
}

} // namespace
