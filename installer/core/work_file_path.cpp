/*
 * Joins a folder and a file name, adding a backslash unless the folder has exactly three
 * characters.
 */
#include "installer/core/work_file_path.h"

std::string JoinWorkFilePath(const std::string& windowsFolder, const std::string& name) {
    if (windowsFolder.size() == 3)
        return windowsFolder + name;
    return windowsFolder + "\\" + name;
}
