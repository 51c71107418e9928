// The log writer on real files: appending, thread tags, copies, files it cannot write (which
// it skips without changing the caller's state) and the rotation at 1 MB.
#include "common/log_win.h"
#include "common/owned_handle_win.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <vector>

namespace {

using uidriver::ReadWholeFile;
using uidriver::TempFolder;
using uidriver::WriteWholeFile;

// Each test starts its own log in a fresh folder and closes it before the folder goes.
class LogWriter : public ::testing::Test {
protected:
    // Every event the test's main thread logs carries the tag "window".
    void SetUp() override { StartLogAt(LogFile(), "window"); }
    void TearDown() override {
        // The log files are closed first, so no handle is still open on the file when folder_ is
        // removed after TearDown.
        CloseLogFiles();
        // Resets the file's attributes to normal before the folder and its file are deleted.
        SetFileAttributesA(LogFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::string LogFile() const { return folder_ / "Drovane.log"; }
    // "(missing)" marks a log file that does not exist.
    std::string Log() const { return ReadWholeFile(LogFile(), "(missing)"); }

    TempFolder folder_{"ovlog"};
};

// Only text ended by CR LF counts as a line, so an unterminated tail is dropped: "a\r\nb" gives
// just {"a"}. A line cut short in the file therefore shows up as a wrong count or a missing text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Builds "[pid tag] " as the formatter writes it, so a match proves that the line came from this
// process and thread.
std::string OwnTag(const char* thread) {
    return "[" + std::to_string(GetCurrentProcessId()) + " " + thread + "] ";
}

TEST_F(LogWriter, AppendsCrlfLinesToWhatTheFileHeld) {
    ASSERT_TRUE(WriteWholeFile(LogFile(), "earlier run\r\n"));
    LogEvent("first");
    LogEvent(LogText() << "second " << 2);
    const std::vector<std::string> lines = Lines(Log());
    ASSERT_EQ(lines.size(), 3u) << Log();
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_NE(lines[1].find(OwnTag("window") + "first"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(OwnTag("window") + "second 2"), std::string::npos) << lines[2];
    // LogPath reports the file given to StartLogAt.
    EXPECT_EQ(LogPath(), LogFile());
}

// The worker tags itself "worker", while the main thread passes null and keeps "window". Two
// threads at 300 lines each must give exactly 600 whole lines, each ending with the full text, and
// exactly 300 of them must carry the worker's tag.
TEST_F(LogWriter, ThreadsNameThemselvesAndNoLineIsTorn) {
    constexpr int kLinesPerThread = 300;
    auto writeMany = [](const char* tag) {
        if (tag)
            SetLogThreadTag(tag);
        for (int n = 0; n < kLinesPerThread; ++n)
            LogEvent(LogText() << "line " << n << " of a text long enough to be written in one go");
    };
    std::thread worker(writeMany, "worker");
    writeMany(nullptr);
    worker.join();
    const std::vector<std::string> lines = Lines(Log());
    ASSERT_EQ(lines.size(), 2u * kLinesPerThread);
    int workerLines = 0;
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(" of a text long enough to be written in one go"), std::string::npos)
            << line;
        workerLines += line.find(OwnTag("worker")) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(workerLines, kLinesPerThread);
}

TEST_F(LogWriter, CopyPathGetsEveryLaterLine) {
    LogEvent("before the copy");
    ASSERT_TRUE(AddLogCopy(folder_ / "copy.log"));
    LogEvent("after the copy");
    // The main log holds both lines.
    EXPECT_EQ(Lines(Log()).size(), 2u);
    const std::string copy = ReadWholeFile(folder_ / "copy.log", "(missing)");
    // The copy holds only what was logged after AddLogCopy.
    ASSERT_EQ(Lines(copy).size(), 1u) << copy;
    EXPECT_NE(copy.find("after the copy"), std::string::npos);
}

// A read-only file would be the natural case, but Wine run as root writes into it all the same
// (docs/wine.md): a path that cannot be opened as a file stands for it.
TEST_F(LogWriter, UnopenableLogIsSkippedAndTheCallerKeepsItsError) {
    // The main log path names a folder, so opening it as a file fails. The fixture's own file,
    // added as a copy, still gets the line.
    const std::string folder = folder_ / "a folder";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    StartLogAt(folder, "window");
    ASSERT_TRUE(AddLogCopy(LogFile()));
    // A known error is preset so the test can check that LogEvent leaves GetLastError as it found
    // it, even though the open of the main log failed.
    SetLastError(ERROR_FILE_NOT_FOUND);
    LogEvent("only in the copy");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_NE(Log().find("only in the copy"), std::string::npos);
    // The failed open did not replace the folder or remove it.
    EXPECT_TRUE(uidriver::PathExists(folder + "\\"));
}

TEST_F(LogWriter, FileHeldByAnotherProgramIsSkippedUntilItIsFree) {
    // The writer's handle is closed first, so the create below with share mode 0 can succeed.
    CloseLogFiles();
    {
        // Share mode 0 refuses every other open. CREATE_ALWAYS empties the file, so any text found
        // later was written after the handle closed.
        ScopedHandle held(CreateFileA(LogFile().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(held);
        LogEvent("while held");
    }
    LogEvent("once free");
    const std::string log = Log();
    // A line logged while the file was held is dropped and never appears later.
    EXPECT_EQ(log.find("while held"), std::string::npos) << log;
    EXPECT_NE(log.find("once free"), std::string::npos) << log;
}

TEST_F(LogWriter, FullFileIsRenamedToOldReplacingTheOlderOne) {
    const std::string oldFile = folder_ / "Drovane.old";
    ASSERT_TRUE(WriteWholeFile(oldFile, "oldest\r\n"));
    // limit - 10 bytes plus a line longer than 10 bytes passes the limit, so this line forces a
    // rotation.
    const std::string full(static_cast<std::size_t>(kLogSizeLimit) - 10, 'x');
    ASSERT_TRUE(WriteWholeFile(LogFile(), full));
    LogEvent("the line that does not fit");
    // The full file replaces the older ".old" file whole, and "oldest" is gone.
    EXPECT_EQ(ReadWholeFile(oldFile), full);
    const std::vector<std::string> lines = Lines(Log());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the line that does not fit"), std::string::npos);
}

TEST_F(LogWriter, LogWrittenFromTheStartGrowsNoFurtherThanTheLimit) {
    const std::string text(1000, 'y');
    // 1100 lines of over 1000 bytes each add up to over 1,100,000 bytes, past the 1 MB named
    // above, so at least one rotation must happen.
    for (int n = 0; n < 1100; ++n)
        LogEvent(text);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExA(LogFile().c_str(), GetFileExInfoStandard, &data));
    // A size high word of zero together with the low word at most the limit keeps the whole size
    // within the limit.
    EXPECT_LE(data.nFileSizeLow, kLogSizeLimit);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_TRUE(uidriver::PathExists(folder_ / "Drovane.old"));
}

} // namespace
