// An ArchiveTarget that unpacks into memory the way a folder on disk behaves: a file or folder
// needs its parent folder, a name is created once, and a name that compares equal ignoring
// case is the same entry. It records every name it was given.
#pragma once

#include "launcher/archive/archive_reader.h"

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

class MemoryFolder : public ArchiveTarget {
public:
    std::set<std::string> folders;            // upper-cased names
    std::map<std::string, std::string> files; // upper-cased name -> content
    std::vector<std::string> namesGiven;
    long failWriteAfter = -1; // writes that succeed before writing fails; -1 never

    bool MakeDirectory(const std::string& name) override {
        namesGiven.push_back(name);
        std::string key = Upper(name);
        if (!ParentExists(key) || folders.count(key) || files.count(key))
            return false;
        folders.insert(key);
        return true;
    }
    bool CreateNewFile(const std::string& name) override {
        namesGiven.push_back(name);
        std::string key = Upper(name);
        if (!ParentExists(key) || folders.count(key) || files.count(key))
            return false;
        files[key];
        open_ = key;
        return true;
    }
    bool WriteFile(const void* data, size_t size) override {
        if (failWriteAfter == 0)
            return false;
        if (failWriteAfter > 0)
            --failWriteAfter;
        files[open_].append(static_cast<const char*>(data), size);
        return true;
    }
    bool CloseFile() override {
        open_.clear();
        return true;
    }
    void DiscardFile() override {
        files.erase(open_);
        open_.clear();
    }

private:
    bool ParentExists(const std::string& key) const {
        size_t slash = key.rfind('\\');
        return slash == std::string::npos || folders.count(key.substr(0, slash)) != 0;
    }
    static std::string Upper(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    std::string open_;
};
