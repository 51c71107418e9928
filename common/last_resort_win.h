// A program's last resort for an exception that no handler caught: one thrown inside a window
// procedure or on a worker thread cannot unwind to WinMain's handler and would end the process
// through abort(), without a word and with a meaningless exit code.
#pragma once

// From now on an uncaught exception shows a stop box with caption and ends the process with
// exitCode.
void InstallLastResort(const char* caption, unsigned exitCode);
