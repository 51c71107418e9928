/*
 * String-only helpers for Windows paths that never touch the file system. Only PathIdentity
 * normalizes a path; the others look at its last backslash or first characters.
 */
#include "common/path_text.h"

#include "common/ascii_text.h"

#include <vector>

std::string ShortenDriveRoot(const std::string& folder) {
    if (folder.size() == 3 && folder[2] == '\\')
        return folder.substr(0, 2);
    return folder;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    std::string base = folder;
    // Only one trailing backslash is removed, so "C:\" joined with "x" gives "C:\x".
    if (!base.empty() && base.back() == '\\')
        base.pop_back();
    return base + "\\" + name;
}

bool IsAbsolutePath(const std::string& path) {
    // Only the colon is checked, so a drive-relative "C:x" also counts as absolute.
    if (path.size() >= 2 && path[1] == ':')
        return true;
    return !path.empty() && path[0] == '\\';
}

std::string ParentFolder(const std::string& path) {
    std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string WithTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\')
        return path;
    return path + "\\";
}

std::string PathIdentity(const std::string& path) {
    std::string upper = ToUpperAscii(path);
    std::string root;
    std::size_t pos = 0;
    // A drive prefix or a leading "\\" becomes the root and is kept apart from the parts, so ".."
    // cannot remove it.
    if (upper.size() >= 2 && upper[1] == ':') {
        root = upper.substr(0, 2);
        pos = 2;
    } else if (upper.compare(0, 2, "\\\\") == 0) {
        root = "\\\\";
        pos = 2;
    }
    std::vector<std::string> parts;
    // The <= bound reads the part after the last backslash. A trailing backslash gives an empty
    // part, which is skipped. Example: "c:\a\.\b\..\c\" yields "C:\A\C".
    while (pos <= upper.size()) {
        std::size_t end = upper.find('\\', pos);
        if (end == std::string::npos)
            end = upper.size();
        std::string part = upper.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // At a rooted start a surplus ".." is dropped, so "C:\.." gives "C:".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (root.empty())
                parts.push_back(part); // a relative path may climb above its start
            continue;
        }
        parts.push_back(part);
    }
    std::string identity = root;
    for (const std::string& part : parts)
        identity += "\\" + part;
    return identity;
}
