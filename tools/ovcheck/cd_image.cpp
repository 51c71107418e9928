/*
 * Builds an in-memory CD image from a folder on disk, in the form the checks read it. LoadCdFolder
 * walks the root with LoadTree and adds every folder to the profile. It adds every file at its
 * "D:\..." path, reading text only for INI files and the scripts archive. Each file gets a display
 * name keyed by PathIdentity, and INI files also get parsed IniLines, so Display and LineOf can
 * map a full path back to what the report shows and the line of a key. A scripts folder, when
 * given, is added with the text of all its files under the Windows scripts folder.
 */
#include "tools/ovcheck/cd_image.h"

#include "common/ascii_text.h"
#include "common/path_text.h"
#include "launcher/setupini/setup_ini_builder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Turns Windows separators into "/" for report display, e.g. "Bin\Setup.ini" becomes
// "Bin/Setup.ini".
std::string Slashed(std::string text) {
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    return text;
}

std::string Backslashed(std::string text) {
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return text;
}

// True only for names longer than ".INI" that end in it in any ASCII case. "a.ini" matches, but
// ".ini" alone does not.
bool IsIniName(const std::string& name) {
    return name.size() > 4 && ToUpperAscii(name.substr(name.size() - 4)) == ".INI";
}

// Reads raw bytes and returns false, leaving bytes untouched, when the file cannot be opened.
// Callers ignore the result, so an unreadable file is added with empty text.
bool ReadWholeFile(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

// Every file below folder, relative and "\" separated; folders are added to the profile.
bool LoadTree(const fs::path& folder,
              const std::function<void(const std::string&, const fs::path&)>& file,
              const std::function<void(const std::string&)>& dir, std::string& error) {
    std::error_code code;
    fs::recursive_directory_iterator it(folder, code), end;
    if (code) {
        error = "cannot read " + folder.string() + ": " + code.message();
        return false;
    }
    // increment(code) reports iteration errors through code instead of throwing; the check at the
    // top of the loop turns them into the error text.
    for (; it != end; it.increment(code)) {
        if (code) {
            error = "cannot read " + folder.string() + ": " + code.message();
            return false;
        }
        const fs::path relativePath = fs::relative(it->path(), folder, code);
        if (code)
            continue; // a name the file system cannot relate: the launcher cannot read it either
        // generic_string is "/" separated, so "Bin/Oxcdinst.ini" becomes "Bin\Oxcdinst.ini", the
        // form CdPath joins onto the drive.
        const std::string relative = Backslashed(relativePath.generic_string());
        // Entries that are neither folders nor regular files are dropped, and so are those whose
        // status query fails.
        if (it->is_directory(code))
            dir(relative);
        else if (it->is_regular_file(code))
            file(relative, it->path());
    }
    return true;
}

} // namespace

// Stores the text in the profile and the display name under PathIdentity, so later lookups by any
// path with the same identity find it. Only INI names get parsed lines. Adding the same path again
// replaces both.
void CdImage::Add(const std::string& path, const std::string& text, const std::string& display) {
    profile_.AddFile(path, text);
    display_[PathIdentity(path)] = display;
    if (IsIniName(path))
        lines_[PathIdentity(path)] = std::make_shared<IniLines>(text);
}

void CdImage::AddCdFile(const std::string& relative, const std::string& text) {
    // For example, "Bin\Oxcdinst.ini" is stored at "D:\Bin\Oxcdinst.ini" and shown as
    // "Bin/Oxcdinst.ini".
    Add(CdPath(relative), text, Slashed(relative));
}

void CdImage::AddScriptFile(const std::string& relative, const std::string& text,
                            const std::string& display) {
    Add(JoinPath(ScriptsFolder(), relative), text, display);
}

void CdImage::AddScriptFolder(const std::string& relative) {
    // An empty relative path registers the scripts folder itself.
    profile_.AddFolder(relative.empty() ? ScriptsFolder() : JoinPath(ScriptsFolder(), relative));
}

void CdImage::SetArchive(const std::string& display, const std::string& bytes) {
    hasArchive_ = true;
    // The unpacked scripts are shown under the archive's name; a later SetScriptsDisplay overrides
    // this.
    scriptsDisplay_ = display;
    archiveDisplay_ = display;
    archiveBytes_ = bytes;
}

std::string CdImage::CdPath(const std::string& relative) const {
    // Empty gives the drive root with its separator, "D:\".
    return relative.empty() ? std::string(kCdDrive) + "\\" : JoinPath(kCdDrive, relative);
}

std::string CdImage::LauncherFolder() const {
    // An empty launcher folder means the CD root, returned as plain "D:".
    return launcherRelative_.empty() ? std::string(kCdDrive) : CdPath(launcherRelative_);
}

std::string CdImage::ScriptsFolder() const {
    return JoinPath(kCheckWindowsFolder, vorlupe::kScriptsFolder);
}

// Tries a registered display name first, then a path under "D:\" shown relative, then a path under
// the scripts folder shown after scriptsDisplay_, and otherwise the path unchanged. For example,
// an unregistered "D:\Docs\a.txt" gives "Docs/a.txt".
std::string CdImage::Display(const std::string& path) const {
    auto it = display_.find(PathIdentity(path));
    if (it != display_.end())
        return it->second;
    const std::string cd = std::string(kCdDrive) + "\\";
    // This drive prefix is compared case-sensitively, unlike the scripts prefix below, which is
    // compared through PathIdentity.
    if (path.compare(0, cd.size(), cd) == 0)
        return Slashed(path.substr(cd.size()));
    const std::string scripts = ScriptsFolder() + "\\";
    if (PathIdentity(path.substr(0, scripts.size())) == PathIdentity(scripts))
        return scriptsDisplay_ + "/" + Slashed(path.substr(scripts.size()));
    return path;
}

const IniLines* CdImage::Lines(const std::string& path) const {
    auto it = lines_.find(PathIdentity(path));
    return it == lines_.end() ? nullptr : it->second.get();
}

int CdImage::LineOf(const std::string& path, const std::string& section,
                    const std::string& key) const {
    const IniLines* lines = Lines(path);
    // A path that is not a known INI file gives 0, the same as a missing section.
    return lines ? lines->LineOf(section, key) : 0;
}

bool LoadCdFolder(const std::string& root, const std::string& scriptsFolder, CdImage& image,
                  std::string& error) {
    std::error_code code;
    // The error_code overloads keep a missing or unreadable root from throwing.
    if (!fs::is_directory(root, code)) {
        error = root + " is not a folder";
        return false;
    }
    // Must run before LoadTree, because addFile compares each archive against LauncherFolder().
    image.SetLauncherFolder(fs::exists(fs::path(root) / "Bin" / kSourceIniName, code) ? "Bin" : "");
    auto addFile = [&](const std::string& relative, const fs::path& path) {
        std::string text;
        const std::string name = path.filename().string();
        // Only INI files and the archive are read; every other file is added as a name with empty
        // text.
        if (IsIniName(name) || name == kScriptsArchiveName)
            ReadWholeFile(path, text);
        // Only an archive directly in the launcher folder becomes the archive; it and any other
        // Scripts.ovz are still added as CD files with empty text.
        if (name == kScriptsArchiveName &&
            PathIdentity(image.CdPath(relative)) ==
                PathIdentity(JoinPath(image.LauncherFolder(), kScriptsArchiveName)))
            image.SetArchive(Slashed(relative), text);
        image.AddCdFile(relative, IsIniName(name) ? text : std::string());
    };
    auto addDir = [&](const std::string& relative) {
        image.Profile().AddFolder(image.CdPath(relative));
    };
    if (!LoadTree(root, addFile, addDir, error))
        return false;
    if (scriptsFolder.empty())
        return true;
    // LoadTree reports only folders below the root, so the scripts folder itself is registered
    // here.
    image.AddScriptFolder("");
    const std::string shown = Slashed(scriptsFolder);
    image.SetScriptsDisplay(shown);
    auto addScript = [&](const std::string& relative, const fs::path& path) {
        std::string text;
        // Scripts are read whatever their type, unlike CD files.
        ReadWholeFile(path, text);
        image.AddScriptFile(relative, text, shown + "/" + Slashed(relative));
    };
    auto addScriptDir = [&](const std::string& relative) { image.AddScriptFolder(relative); };
    return LoadTree(scriptsFolder, addScript, addScriptDir, error);
}
