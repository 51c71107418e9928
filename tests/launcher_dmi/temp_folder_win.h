// A fresh folder under the temporary folder, removed with everything in it at the end.
#pragma once

#include <windows.h>

#include <string>

// The folder is created in the constructor and removed, with its contents, in the destructor.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        // The counter starts at the tick count modulo 100000 and goes up until CreateDirectoryA
        // succeeds, so a name already taken is skipped: prefix "dmi_", process 1234 and n 5678
        // give "<temp>dmi_1234_5678".
        for (unsigned n = GetTickCount() % 100000;; ++n) {
            path_ = std::string(base) + prefix + std::to_string(GetCurrentProcessId()) + "_" +
                    std::to_string(n);
            if (CreateDirectoryA(path_.c_str(), nullptr))
                break;
        }
    }
    // Copying is deleted so only one object ever removes the folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { RemoveTree(path_); }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    // CREATE_ALWAYS creates the file or truncates an existing one; true only when every byte was
    // written.
    static bool WriteFile(const std::string& path, const std::string& bytes) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        bool ok =
            ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
        CloseHandle(file);
        return ok;
    }
    // Reads 8 KB at a time until ReadFile fails or returns no bytes; true as soon as the file
    // opened, even if a later read stops early.
    static bool ReadFile(const std::string& path, std::string& bytes) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        bytes.clear();
        char buffer[8192];
        DWORD got = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
            bytes.append(buffer, got);
        CloseHandle(file);
        return true;
    }
    static bool Exists(const std::string& path) {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

private:
    // Depth first: each entry is reset to normal attributes so read-only files can go, subfolders
    // are emptied recursively, and the folder itself is removed last.
    static void RemoveTree(const std::string& path) {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((path + "\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = data.cFileName;
                if (name == "." || name == "..")
                    continue;
                std::string child = path + "\\" + name;
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(child);
                else
                    DeleteFileA(child.c_str());
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        RemoveDirectoryA(path.c_str());
    }
    std::string path_;
};
