// The Program Files folder as the shell reports it. SHGetFolderPathA is in shell32 from Windows
// 2000 and ME on; Windows 98 has it only in shfolder.dll, where that has been installed, and
// otherwise only the registry knows the folder.
#pragma once

#include <string>
#include <vector>

// Asks SHGetFolderPathA of each library in turn, then reads the registry value "ProgramFilesDir"
// of HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion (this program's own view, as
// the shell answers a 32-bit program). The empty text when none of them answers.
std::string ProgramFilesFolderFrom(const std::vector<std::string>& shellLibraries);

// The same, from shell32.dll and then shfolder.dll.
std::string ProgramFilesFolder();
