// The installation log: plain-text lines in a file of the Windows folder ("Vorlupe.log",
// "Drovane.log"), appended, one per event, for a support desk to read. It never changes the run:
// a file that cannot be opened or written is skipped without a word, and a file that would grow
// past 1 MB is first renamed to "*.old" (replacing an older one). Every function may be called
// from any thread; before StartLog nothing is written.
//
//   StartLog("Drovane.log", "window");
//   LogEvent(LogText() << "Item " << number << ": status " << status);
#pragma once

#include "common/log_line.h"

#include <string>

// Starts the log of this process in the Windows folder; threadTag names the calling thread and
// every thread that sets no tag of its own ("window", "main").
void StartLog(const char* fileName, const char* threadTag);
// The same with a full path (tests).
void StartLogAt(const std::string& path, const char* threadTag);
// Writes every later line to path as well; false when the log has not been started.
bool AddLogCopy(const std::string& path);
// Names the calling thread in its lines from now on ("worker"); the text must outlive the thread.
void SetLogThreadTag(const char* tag);
// One line for the event; control characters in it are shown escaped. The caller's last error
// is kept.
void LogEvent(const std::string& event);
// The path of the log in use; empty before StartLog.
std::string LogPath();
// Closes the files; a later LogEvent opens them again.
void CloseLogFiles();
