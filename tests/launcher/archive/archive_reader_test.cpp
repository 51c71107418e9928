/*
 * Table-driven tests run ExtractArchive over archives built in memory and unpack them into a
 * MemoryFolder, comparing the result, the single message passed to the callback, and the files and
 * folders left behind. Dir and File wrap the format's record appenders, while Le32 and raw tag
 * bytes build records with wrong tags, wrong lengths or cut short. Separate tests run
 * IsSafeArchiveName over refused and accepted names, and use namesGiven to check that a refused
 * name stops the unpacking before it reaches the target. A write that fails partway must be
 * reported and the half-written file removed, and IsPathBelowFolder is checked on the
 * target-folder prefix with ASCII-only case folding.
 */
#include "launcher/archive/archive_format.h"
#include "launcher/archive/archive_path.h"
#include "launcher/archive/archive_reader.h"
#include "memory_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Only used to build the expected messages, which join the target, a backslash and the name
// exactly as it appears in the archive.
const char kTarget[] = "C:\\WINDOWS\\OV_SCRIPTS";

// Writes v least significant byte first, so 0x01020304 becomes the bytes 04 03 02 01. The
// hand-built records below use this for their name and content lengths.
std::string Le32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
}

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

// Each case names the archive bytes, whether ExtractArchive must succeed, the one message expected
// (if any), and the folder contents that must remain afterwards.
struct ArchiveCase {
    const char* name;
    std::string archive;
    bool ok;
    std::string message;                      // empty: none
    std::map<std::string, std::string> files; // upper-cased names
    std::vector<std::string> folders;
};

// Fills n bytes with i*7+3 truncated to a byte (3, 10, 17, ...), so content that is shifted or out
// of order does not compare equal.
std::string Big(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + 3);
    return s;
}

std::vector<ArchiveCase> Cases() {
    // The folders come before the files that live in them, because MemoryFolder refuses an entry
    // whose parent folder does not exist yet.
    const std::string scripts = Dir("DRV") + Dir("DRV\\LAN") +
                                File("DRV\\LAN\\OrvoSetup.ini", "[Root]\r\nInstallType=0\r\n") +
                                File("DRV\\English.ini", "[Default]\r\nTitle=LAN\r\n");
    // Every truncated or oversized length gets this one message, whichever field it falls in.
    const std::string wrongLength = "Wrong file length ...";
    // The hand-built cases follow the layout of a tag byte, a four-byte name length and the name,
    // plus, for "F", a four-byte content length and the content. 5120*2 and 5120*3+17 give a
    // content exactly two units long and one that leaves a 17-byte rest. A 260-character name is
    // accepted and a 261-character one is refused. In the failing cases, the records read before
    // the faulty one stay unpacked, and nothing of the faulty one remains.
    return {
        {"Empty", "", true, "", {}, {}},
        {"Scripts",
         scripts,
         true,
         "",
         {{"DRV\\LAN\\ORVOSETUP.INI", "[Root]\r\nInstallType=0\r\n"},
          {"DRV\\ENGLISH.INI", "[Default]\r\nTitle=LAN\r\n"}},
         {"DRV", "DRV\\LAN"}},
        {"ZeroLengthFile", File("EMPTY.INI", ""), true, "", {{"EMPTY.INI", ""}}, {}},
        {"BlockSizedFile", File("A", Big(2 * 5120)), true, "", {{"A", Big(2 * 5120)}}, {}},
        {"BlocksAndRest", File("A", Big(3 * 5120 + 17)), true, "", {{"A", Big(3 * 5120 + 17)}}, {}},
        {"LongestName",
         File(std::string(260, 'n'), "x"),
         true,
         "",
         {{std::string(260, 'N'), "x"}},
         {}},
        {"DuplicateFile",
         File("A.INI", "first") + File("a.ini", "second") + File("B.INI", "b"),
         false,
         std::string("Can't create file ") + kTarget + "\\a.ini ...",
         {{"A.INI", "first"}},
         {}},
        {"DuplicateFolder",
         Dir("D") + Dir("D"),
         false,
         std::string("Can't create ") + kTarget + "\\D ...",
         {},
         {"D"}},
        {"FileBeforeItsFolder",
         File("D\\A", "x") + Dir("D"),
         false,
         std::string("Can't create file ") + kTarget + "\\D\\A ...",
         {},
         {}},
        {"WrongTag",
         File("A", "a") + "X" + Le32(1) + "B",
         false,
         "Wrong tag: X ...",
         {{"A", "a"}},
         {}},
        {"LowerCaseTag", "f" + Le32(1) + "B" + Le32(0), false, "Wrong tag: f ...", {}, {}},
        {"NameTooLong",
         "F" + Le32(261) + std::string(261, 'n') + Le32(0),
         false,
         wrongLength,
         {},
         {}},
        {"HugeNameLength", "D" + Le32(0xffffffffu), false, wrongLength, {}, {}},
        // Records cut short anywhere: reported, and no half file is left behind.
        {"CutInNameLength",
         File("A", "a") + "F" + std::string("\x01\x00", 2),
         false,
         wrongLength,
         {{"A", "a"}},
         {}},
        {"CutInName", "F" + Le32(5) + "AB", false, wrongLength, {}, {}},
        {"CutBeforeContentLength", "F" + Le32(1) + "A", false, wrongLength, {}, {}},
        {"CutInContentLength",
         "F" + Le32(1) + "A" + std::string("\x05\x00", 2),
         false,
         wrongLength,
         {},
         {}},
        {"CutInContent", "F" + Le32(1) + "A" + Le32(10) + "12345", false, wrongLength, {}, {}},
        {"CutInLaterBlock",
         "F" + Le32(1) + "A" + Le32(6000) + Big(5200),
         false,
         wrongLength,
         {},
         {}},
        {"HugeContentLength",
         "F" + Le32(1) + "A" + Le32(0xffffffffu) + "abc",
         false,
         wrongLength,
         {},
         {}},
    };
}

class ArchiveRead : public ::testing::TestWithParam<ArchiveCase> {};

// Each archive is unpacked afresh into an empty MemoryFolder. Upper-cased keys let the expected
// maps ignore the case used in the archive.
TEST_P(ArchiveRead, UnpacksOrStops) {
    const ArchiveCase& c = GetParam();
    MemoryArchiveSource source(c.archive);
    MemoryFolder folder;
    std::vector<std::string> shown;
    bool ok =
        ExtractArchive(source, folder, kTarget, [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(c.ok, ok);
    if (c.message.empty()) {
        // gtest only evaluates the streamed text when the check fails, so shown[0] is never read
        // from an empty vector.
        EXPECT_TRUE(shown.empty()) << shown[0];
    } else {
        EXPECT_EQ(std::vector<std::string>{c.message}, shown);
    }
    EXPECT_EQ(c.files, folder.files);
    EXPECT_EQ(std::set<std::string>(c.folders.begin(), c.folders.end()), folder.folders);
}

// The case name becomes the test's name, so each name must be a valid gtest identifier and unique.
INSTANTIATE_TEST_SUITE_P(Archives, ArchiveRead, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ArchiveCase>& info) {
                             return std::string(info.param.name);
                         });

// Names that would leave the target folder once joined to it, or reach a device.
const char* const kEscapingNames[] = {
    "..",
    "..\\evil.ini",
    "DRV\\..\\..\\evil.ini",
    "DRV\\..",
    "\\evil.ini",
    "\\\\server\\share\\evil.ini",
    "\\\\?\\C:\\evil.ini",
    "\\\\.\\PhysicalDrive0",
    "C:\\evil.ini",
    "C:evil.ini",
    "DRV/../../evil.ini",
    "DRV/evil.ini",
    "/evil.ini",
    "evil.ini:stream",
    "DRV\\evil.ini::$DATA",
    "...",
    "DRV\\.. \\evil.ini",
    "DRV\\..\\\\evil.ini",
    "DRV\\.",
    ".\\evil.ini",
    "DRV\\",
    "DRV\\\\evil.ini",
    "CON",
    "nul.txt",
    "DRV\\com1.ini",
    "LPT9",
    "CONOUT$",
    "AUX .txt",
    "COM\xB9",
    "com\xB2.ini",
    "DRV\\COM\xB3",
    "LPT\xB9.txt",
    "lpt\xB2",
    "LPT\xB3 .ini",
    "evil?.ini",
    "evil*.ini",
    "a|b",
    "a<b>",
    "a\"b",
    "tab\tname",
};

// Each name is tried both as a folder and as a file record, placed after two good records and
// before one more. The expected names prove that the refused name was never passed to the target
// and that AFTER.INI was never reached.
TEST(ArchiveNames, EscapingNamesAreRefusedAndNothingIsWritten) {
    for (const char* name : kEscapingNames) {
        EXPECT_FALSE(IsSafeArchiveName(name)) << name;
        for (bool directory : {true, false}) {
            // OK.INI sits at the top level, so the good records need nothing from DRV besides its
            // creation.
            std::string archive = Dir("DRV") + File("OK.INI", "ok") +
                                  (directory ? Dir(name) : File(name, "owned")) +
                                  File("AFTER.INI", "after");
            MemoryArchiveSource source(archive);
            MemoryFolder folder;
            std::vector<std::string> shown;
            EXPECT_FALSE(ExtractArchive(source, folder, kTarget, [&](const std::string& t) {
                shown.push_back(t);
            })) << name;
            const std::string expected =
                std::string(directory ? "Can't create " : "Can't create file ") + kTarget + "\\" +
                name + " ...";
            EXPECT_EQ(std::vector<std::string>{expected}, shown) << name;
            // The name never reached the file system; the unpacking stopped at it.
            EXPECT_EQ((std::vector<std::string>{"DRV", "OK.INI"}), folder.namesGiven) << name;
        }
    }
}

TEST(ArchiveNames, NameWithANulIsRefused) {
    // The explicit length of 16 (5 + 1 + 10) keeps the bytes after the NUL. Built from a C string,
    // the name would stop at the acceptable "A.INI".
    const std::string name("A.INI\0..\\..\\evil", 16);
    EXPECT_FALSE(IsSafeArchiveName(name));
    std::string archive = File(name, "x");
    MemoryArchiveSource source(archive);
    MemoryFolder folder;
    // No message callback is passed here; only the result and the untouched folder are checked.
    EXPECT_FALSE(ExtractArchive(source, folder, kTarget, nullptr));
    EXPECT_TRUE(folder.namesGiven.empty());
}

TEST(ArchiveNames, OrdinaryNamesAreAccepted) {
    for (const char* name :
         {"OrvoSetup.ini", "Drivers\\LAN\\OrvoSetup.ini", "a..b", "..a", "v1.0\\x.ini", "CONFIG",
          "console.ini", "COM10", "LPT", "name with blanks.ini", "x.", "~$tmp", "COM\xB9\xB9",
          "COM\xBC", "LPT\xB4"}) {
        // Every name in this list is accepted except "x.", whose trailing dot is refused. Dots
        // elsewhere in a name, as in "..a" or "a..b", and near-device names such as "COM10" or
        // "LPT" pass.
        bool expected = std::string(name) != "x.";
        EXPECT_EQ(expected, IsSafeArchiveName(name)) << name;
    }
    // An empty name and one of 261 characters are both refused by length alone.
    EXPECT_FALSE(IsSafeArchiveName(""));
    EXPECT_FALSE(IsSafeArchiveName(std::string(261, 'a')));
}

TEST(ArchiveWrite, FailedWriteIsReportedAndTheFileRemoved) {
    std::string archive = File("A", "a") + File("B", Big(12000)) + File("C", "c");
    MemoryArchiveSource source(archive);
    MemoryFolder folder;
    // The first write is all of "A"; the second is the first piece of the 12000-byte "B". The
    // third write fails, so "B" is discarded and "C" is never read.
    folder.failWriteAfter = 2; // "A" and the first block of "B"
    std::vector<std::string> shown;
    EXPECT_FALSE(
        ExtractArchive(source, folder, kTarget, [&](const std::string& t) { shown.push_back(t); }));
    EXPECT_EQ(std::vector<std::string>{std::string("Can't write file ") + kTarget + "\\B ..."},
              shown);
    // Only "A" remains: the partly written "B" was removed through DiscardFile.
    EXPECT_EQ((std::map<std::string, std::string>{{"A", "a"}}), folder.files);
}

} // namespace

// The full path of an unpacked file must lie below the target folder; the drive letter and
// folder names may come back from the system in another case.
TEST(ArchivePaths, BelowTheTargetFolder) {
    // The folder ends in a backslash, and a path counts as below it only when it is longer and
    // starts with it. That rules out the folder itself and "Scripts2", where '2' meets the
    // folder's backslash.
    const std::string folder = "C:\\WINDOWS\\Scripts\\";
    const struct {
        const char* path;
        bool below;
    } cases[] = {
        {"C:\\WINDOWS\\Scripts\\Drivers\\OrvoSetup.ini", true},
        {"c:\\windows\\SCRIPTS\\a", true},
        {"C:\\WINDOWS\\Scripts\\", false},       // the folder itself
        {"C:\\WINDOWS\\Scripts", false},         // shorter
        {"C:\\WINDOWS\\Scripts2\\a.ini", false}, // a sibling that shares the name's start
        {"C:\\WINDOWS\\evil.ini", false},
        {"D:\\WINDOWS\\Scripts\\a.ini", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.below, IsPathBelowFolder(c.path, folder)) << c.path;
    // An empty folder contains nothing.
    EXPECT_FALSE(IsPathBelowFolder("C:\\a", ""));
    // Only ASCII letters fold: a non-ASCII byte in the folder must match exactly.
    EXPECT_TRUE(IsPathBelowFolder("C:\\\xC4pfel\\x", "C:\\\xC4PFEL\\"));
    // The bytes 0xE4 and 0xC4 are not folded into each other, so this path is not below the
    // folder.
    EXPECT_FALSE(IsPathBelowFolder("C:\\\xE4pfel\\x", "C:\\\xC4pfel\\"));
}
