/*
 * Points descriptor 1 at a new temporary file until Take, which flushes, puts the saved descriptor
 * back and reads the file; the destructor calls Take and deletes the file. If a step fails,
 * savedStdout_ stays at -1 and Take returns empty.
 */
#include "tests/tasksched/stdout_capture_win.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <iterator>

StdoutCapture::StdoutCapture() {
    char folder[MAX_PATH] = {};
    char file[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    // GetTempFileNameA creates the file, hence no _O_CREAT below.
    if (!GetTempFileNameA(folder, "cap", 0, file))
        return;
    path_ = file;
    std::fflush(stdout);
    const int target = _open(file, _O_WRONLY | _O_TRUNC | _O_BINARY);
    if (target < 0)
        return;
    savedStdout_ = _dup(_fileno(stdout));
    _dup2(target, _fileno(stdout));
    _close(target);
}

StdoutCapture::~StdoutCapture() {
    Take();
    if (!path_.empty())
        DeleteFileA(path_.c_str());
}

std::string StdoutCapture::Take() {
    if (savedStdout_ < 0)
        return {};
    std::fflush(stdout);
    _dup2(savedStdout_, _fileno(stdout));
    _close(savedStdout_);
    savedStdout_ = -1;
    std::ifstream in(path_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Erasing the '\r' leaves at on the '\n', so "a\r\nb" becomes "a\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}
