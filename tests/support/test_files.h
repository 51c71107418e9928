// Whole-file reads and writes, folder trees and temporary folders for Wine tests.
#pragma once

#include <string>

namespace uidriver {

// The file's bytes; `missing` when it cannot be opened.
std::string ReadWholeFile(const std::string& path, const std::string& missing = "");
// Creates or replaces the file with exactly these bytes; false when that failed.
bool WriteWholeFile(const std::string& path, const std::string& bytes);
// A file or folder is there.
bool PathExists(const std::string& path);
// Removes the folder with everything in it (read-only files too); a trailing backslash is fine.
void DeleteTree(const std::string& path);
// Copies the folder's files and subfolders into `to` (made when missing), replacing files.
void CopyTree(const std::string& from, const std::string& to);

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { DeleteTree(path_); }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

} // namespace uidriver
