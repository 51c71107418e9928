/*
 * Unpacks the scripts archive kept in the launcher's folder into a fresh scripts folder under the
 * Windows folder. UnpackScripts does nothing when the archive is missing. Otherwise it removes any
 * old scripts folder with DeleteFolderEntry, creates the folder again and hands the archive to
 * ExtractArchive. FileArchiveSource reads the file in 64 KB chunks, and FolderTarget turns each
 * checked name into a path and refuses any path whose full form leaves the folder. The removal
 * walks the tree with the kernel's find calls and deletes from the bottom up.
 */
#include "launcher/archive/scripts_archive_win.h"

#include "common/owned_handle_win.h"
#include "launcher/archive/archive_path.h"
#include "launcher/archive/archive_reader.h"

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr size_t kReadBuffer = 64 * 1024;

// Reads the archive through a buffer: records are a few bytes each, files a few KB.
class FileArchiveSource : public ArchiveSource {
public:
    explicit FileArchiveSource(HANDLE file) : file_(file), buffer_(kReadBuffer) {}
    size_t Read(void* out, size_t size) override {
        char* dest = static_cast<char*>(out);
        size_t done = 0;
        // Loops until size bytes are copied, refilling the buffer whenever it runs dry; a failed
        // or empty ReadFile ends the loop, so a short count means the end of the file.
        while (done < size) {
            if (position_ == filled_) {
                DWORD got = 0;
                if (!ReadFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &got,
                              nullptr) ||
                    got == 0)
                    break;
                position_ = 0;
                filled_ = got;
            }
            size_t count = size - done;
            // Takes the smaller of what is still wanted and what the buffer holds: a 5120-byte
            // request with 100 bytes left takes 100, then refills.
            if (count > filled_ - position_)
                count = filled_ - position_;
            memcpy(dest + done, buffer_.data() + position_, count);
            position_ += count;
            done += count;
        }
        return done;
    }

private:
    HANDLE file_;
    std::vector<char> buffer_;
    size_t position_ = 0, filled_ = 0;
};

std::string FullPath(const std::string& path) {
    char buffer[MAX_PATH * 2] = {};
    // A zero result, or one at least as large as the buffer (too long to fit), yields an empty
    // string, which Inside treats as outside the folder.
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    if (length == 0 || length >= sizeof buffer)
        return std::string();
    return std::string(buffer, length);
}

class FolderTarget : public ArchiveTarget {
public:
    explicit FolderTarget(std::string folder) : folder_(std::move(folder)) {
        // The root ends in a backslash so that "C:\W\S" cannot match the sibling "C:\W\S2" as a
        // prefix; an empty root makes every name fail.
        root_ = FullPath(folder_);
        if (!root_.empty() && root_.back() != '\\')
            root_ += '\\';
    }
    bool MakeDirectory(const std::string& name) override {
        std::string path;
        return Inside(name, path) && CreateDirectoryA(path.c_str(), nullptr) != 0;
    }
    bool CreateNewFile(const std::string& name) override {
        // path_ is kept so that DiscardFile can delete a half-written file.
        if (!Inside(name, path_))
            return false;
        // CREATE_NEW fails when the file already exists, so a duplicate name in the archive stops
        // the unpacking instead of overwriting the earlier file.
        file_.reset(CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        return static_cast<bool>(file_);
    }
    bool WriteFile(const void* data, size_t size) override {
        DWORD written = 0;
        // A short write counts as a failure.
        return ::WriteFile(file_.get(), data, static_cast<DWORD>(size), &written, nullptr) &&
               written == size;
    }
    bool CloseFile() override { return file_.Close(); }
    void DiscardFile() override {
        file_.Close();
        // path_ holds the last name passed to CreateNewFile and is empty only when there has been
        // none.
        if (!path_.empty())
            DeleteFileA(path_.c_str());
    }

private:
    // Joins name to the folder; a second guard besides the name check: the full path must
    // still lie below the folder.
    bool Inside(const std::string& name, std::string& path) const {
        // The folder is joined as given, and the result is compared in full-path form, so a
        // relative folder and any ".." segments are resolved.
        path = folder_ + "\\" + name;
        std::string full = FullPath(path);
        return !root_.empty() && IsPathBelowFolder(full, root_);
    }

    std::string folder_, root_, path_;
    ScopedHandle file_;
};

bool Exists(const std::string& path) {
    WIN32_FIND_DATAA data;
    // Any match counts, whether file or folder.
    HANDLE find = FindFirstFileA(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

void Show(const NoticeFn& showError, const std::string& text) {
    if (showError)
        showError(text);
}

} // namespace

bool ExtractArchiveFile(const std::string& archivePath, const std::string& targetFolder,
                        const NoticeFn& showError) {
    // Share mode 0 asks for the archive alone, so the open fails while another handle holds it.
    ScopedHandle archive(CreateFileA(archivePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!archive) {
        Show(showError, "Can't open " + archivePath + " ...");
        return false;
    }
    FileArchiveSource source(archive.get());
    FolderTarget target(targetFolder);
    return ExtractArchive(source, target, targetFolder, showError);
}

bool UnpackScripts(const std::string& launcherFolder, const std::string& windowsFolder,
                   const NoticeFn& showError) {
    const std::string archivePath = launcherFolder + "\\" + kScriptsArchiveName;
    // A missing archive returns false without showing any message.
    if (!Exists(archivePath))
        return false;
    // The old folder is removed first so files from an earlier run cannot stay beside the new
    // ones, and so that CreateDirectoryA does not fail on an existing folder.
    if (!DeleteFolderEntry(windowsFolder, kScriptsFolderName)) {
        Show(showError, "Can't delete " + windowsFolder + "\\" + kScriptsFolderName + " ...");
        return false;
    }
    const std::string target = windowsFolder + "\\" + kScriptsFolderName;
    if (!CreateDirectoryA(target.c_str(), nullptr)) {
        Show(showError, "Can't create " + target + " ...");
        return false;
    }
    return ExtractArchiveFile(archivePath, target, showError);
}

namespace {

bool RemoveEntry(const std::string& path, DWORD attributes);

// Everything below path, then the folder itself; goes on past a failure and reports it.
bool RemoveTree(const std::string& path) {
    bool removed = true;
    WIN32_FIND_DATAA data;
    {
        FindHandle find(FindFirstFileA((path + "\\*").c_str(), &data));
        // The loop runs only when FindFirstFileA found something; the block ends the search before
        // RemoveDirectoryA, so no open handle remains on the folder.
        for (bool more = static_cast<bool>(find); more; more = FindNextFileA(find.get(), &data)) {
            const std::string name = data.cFileName;
            if (name != "." && name != "..")
                removed = RemoveEntry(path + "\\" + name, data.dwFileAttributes) && removed;
        }
    }
    return RemoveDirectoryA(path.c_str()) && removed;
}

// Read-only entries go too, as with the shell's silent delete. A folder that is a link (a
// reparse point) is removed as a link and never followed, so nothing outside the tree is touched.
bool RemoveEntry(const std::string& path, DWORD attributes) {
    // Read-only is cleared first because deleting a read-only file fails.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return DeleteFileA(path.c_str()) != 0;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return RemoveDirectoryA(path.c_str()) != 0;
    return RemoveTree(path);
}

} // namespace

// With the kernel's own calls: the shell's delete loaded the shell and COM into the launcher,
// which cost more than the rest of the run's end.
bool DeleteFolderEntry(const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // When no attributes can be read, the call succeeds only if the path does not exist: a first
    // run with no old folder returns true.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return !Exists(path);
    return RemoveEntry(path, attributes);
}
