// Files and folders every part of both programs asks about: whether a path is there, the
// running program's folder and the Windows folder.
#pragma once

#include <cstddef>
#include <string>

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// The folder that holds the running program, without a trailing backslash; empty on failure.
std::string ProgramFolder();

// The Windows folder as GetWindowsDirectoryA reports it into a buffer of bufferChars (a drive
// root keeps its backslash: "C:\"); empty when the call fails or the folder does not fit.
std::string WindowsFolder(std::size_t bufferChars);

// The whole content of a file of at most maxBytes; false when it does not open, cannot be read
// whole or is larger.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text);
