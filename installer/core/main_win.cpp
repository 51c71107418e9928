// Drovane process entry.
#include "installer/core/app_start_win.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::vector<std::string> args;
    for (int index = 1; index < __argc; ++index)
        args.emplace_back(__argv[index]);
    try {
        RunDrovane(instance, args);
    } catch (const std::exception& error) {
        MessageBoxA(nullptr, error.what(), "Orvo Drovane", MB_OK | MB_ICONSTOP);
    } catch (...) {
        MessageBoxA(nullptr, "Unexpected error.", "Orvo Drovane", MB_OK | MB_ICONSTOP);
    }
    // Every path ends with exit code 0.
    return 0;
}
