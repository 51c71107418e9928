#include "installer/core/work_file_path.h"

#include <windows.h>

std::string WorkFilePath(const std::string& name) {
    char folder[256] = {};
    UINT length = GetWindowsDirectoryA(folder, 255);
    if (length >= 255)
        length = 0;
    return JoinWorkFilePath(std::string(folder, length), name);
}
