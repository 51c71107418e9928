/*
 * Text-only helpers behind registry paths and folder tokens: upper-casing ASCII, splitting a path
 * into a known root and its subkey, replacing one folder token with a folder from a callback, and
 * collapsing "." and ".." components. Root names and tokens are compared on upper-cased copies,
 * while results keep the original text's case.
 */
#include "installer/detection/registry_path_text.h"

#include <cstddef>

namespace {

struct RootName {
    const char* Long;
    const char* Short;
    RegistryRoot Root;
};

// The classes root's short name really is "KHCR": setup INIs in the field are written that
// way, and "HKCR" must keep naming nothing.
const RootName kRootNames[] = {
    {"HKEY_LOCAL_MACHINE", "HKLM", RegistryRoot::LocalMachine},
    {"HKEY_CURRENT_USER", "HKCU", RegistryRoot::CurrentUser},
    {"HKEY_CLASSES_ROOT", "KHCR", RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_CONFIG", "HKCC", RegistryRoot::CurrentConfig},
    {"HKEY_USERS", "HKU", RegistryRoot::Users},
};

const char kWindowsToken[] = "%WINDIR%";
const char kSystemDriveToken[] = "%SYSPART%";
const char kProgramFilesToken[] = "%PROGRAMFILES%";

std::string Replace(const std::string& path, std::size_t at, std::size_t tokenLength,
                    const std::string& folder) {
    if (folder.empty())
        return path;
    // Example: "%WINDIR%\system" with at 0, length 8 and folder "C:\WINDOWS" gives
    // "C:\WINDOWS\system".
    return path.substr(0, at) + folder + path.substr(at + tokenLength);
}

} // namespace

std::string UpperAscii(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool SplitRegistryPath(const std::string& path, RegistryPathParts& parts) {
    std::string rest = path;
    // Only one leading backslash is removed: "\\HKLM\x" leaves an empty root name and fails.
    if (!rest.empty() && rest[0] == '\\')
        rest.erase(0, 1);
    const std::size_t slash = rest.find('\\');
    if (slash == std::string::npos)
        return false;
    // Example: "hklm\Software\X" gives root "HKLM" and subkey "Software\X", whose case is kept;
    // "HKLM\" gives an empty subkey, which names the root itself.
    const std::string root = UpperAscii(rest.substr(0, slash));
    for (const RootName& name : kRootNames) {
        if (root == name.Long || root == name.Short) {
            parts.Root = name.Root;
            parts.Subkey = rest.substr(slash + 1);
            return true;
        }
    }
    return false;
}

std::string ExpandPathTokensWith(const std::string& path, const PathTokenFolders& folders) {
    const std::string upper = UpperAscii(path);
    std::size_t at = upper.find(kWindowsToken);
    if (at != std::string::npos) {
        const std::string windows = folders.WindowsFolder ? folders.WindowsFolder() : "";
        // A position found in the upper-cased copy is valid in path, because upper-casing keeps
        // every character in place.
        return Replace(path, at, sizeof(kWindowsToken) - 1, windows);
    }
    at = upper.find(kSystemDriveToken);
    if (at != std::string::npos) {
        const std::string windows = folders.WindowsFolder ? folders.WindowsFolder() : "";
        // Example: Windows folder "C:\WINDOWS" gives "C:"; an empty folder gives the empty text,
        // so Replace leaves the path as it was.
        return Replace(path, at, sizeof(kSystemDriveToken) - 1, windows.substr(0, 2));
    }
    at = upper.find(kProgramFilesToken);
    if (at != std::string::npos) {
        const std::string programFiles =
            folders.ProgramFilesFolder ? folders.ProgramFilesFolder() : "";
        return Replace(path, at, sizeof(kProgramFilesToken) - 1, programFiles);
    }
    return path;
}

std::string NormalizePath(const std::string& path) {
    std::string text = path;
    // Erasing two characters turns "a\.\b" into "a\b"; each search starts again from the front.
    for (std::size_t at = text.find("\\.\\"); at != std::string::npos; at = text.find("\\.\\"))
        text.erase(at, 2);
    if (text.size() >= 2 && text[text.size() - 1] == '.' && text[text.size() - 2] == '\\')
        text.erase(text.size() - 2);
    // "\.." is taken wherever it stands, also as the start of a name like "\..x"; every
    // pass removes at least three characters, so the loop ends.
    for (std::size_t at = text.find("\\.."); at != std::string::npos; at = text.find("\\..")) {
        if (at == 0)
            return std::string();
        const std::size_t previous = text.rfind('\\', at - 1);
        if (previous == std::string::npos)
            return std::string();
        // Example: "a\b\..\c" has at 3 and previous 1; erasing five characters from 1 gives "a\c".
        text.erase(previous, at + 3 - previous);
    }
    return text;
}
