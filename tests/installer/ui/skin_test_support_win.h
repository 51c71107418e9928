// Shared helpers of the skinned-window tests: the language service pointed at the sample CD's
// English button faces, message pumping for windows of the test's own thread, and screenshots
// saved as test output.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Binds a language whose bitmap folder is the sample CD's "Lang\English". translate maps an
// English text to the shown one (null: unchanged).
void UseSampleCdLanguage(const char* (*translate)(const char*) = nullptr);
// A file of the built sample CD as a Windows path ("Bin/Drovane/copy.avi").
std::string SampleCdFile(const std::string& relative);
// Handles the thread's pending messages, including those other threads post meanwhile.
void Pump(DWORD settleMs = 100);
// Pumps until done() holds; false when it did not within timeoutMs.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);
// Saves a screenshot of the window as OUTPUT_DIR/name.bmp and returns its path (empty on
// failure).
std::string SaveTestScreenshot(HWND window, const std::string& name);
// Position and size of a child window in its parent's client coordinates.
RECT ChildBounds(HWND child);
