// Paths of files that the build placed beside the running test program.
#pragma once

#include <windows.h>

#include <string>

namespace testpaths {

inline std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

inline std::string BesideProgram(const std::string& name) {
    return ProgramFolder() + "\\" + name;
}

} // namespace testpaths
