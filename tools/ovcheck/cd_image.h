// A support CD held in memory as the launcher and installer see it: every file under the CD
// root at a drive path ("D:\Bin\Oxcdinst.ini"), INI files with their text, and the scripts
// archive unpacked (by the launcher's own reader) into a Windows folder of its own.
#pragma once
#include "common/memory_private_profile.h"
#include "tools/ovcheck/ini_lines.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

constexpr char kCdDrive[] = "D:";
constexpr char kCheckWindowsFolder[] = "C:\\WINDOWS";
constexpr char kSourceIniName[] = "Oxcdinst.ini";
constexpr char kDebugSourceIniName[] = "Oxcdtest.ini";
constexpr char kScriptsArchiveName[] = "Scripts.ovz";

class CdImage {
public:
    // Adds a file at its CD path (relative, "\" separated); INI texts become readable.
    void AddCdFile(const std::string& relative, const std::string& text);
    // Adds an unpacked script (relative to "OV_SCRIPTS"), shown as display.
    void AddScriptFile(const std::string& relative, const std::string& text,
                       const std::string& display);
    void AddScriptFolder(const std::string& relative);
    // How the unpacked scripts' folder is shown: the archive, or the folder that stands in.
    void SetScriptsDisplay(const std::string& display) { scriptsDisplay_ = display; }
    void SetArchive(const std::string& display, const std::string& bytes);
    // The launcher folder, relative to the CD root ("Bin", or "" for the root itself).
    void SetLauncherFolder(const std::string& relative) { launcherRelative_ = relative; }

    const MemoryPrivateProfile& Profile() const { return profile_; }
    MemoryPrivateProfile& Profile() { return profile_; }
    std::string LauncherFolder() const;
    std::string CdPath(const std::string& relative) const;
    std::string ScriptsFolder() const;
    // How a full path is shown in the report; the path itself when it is not a known file.
    std::string Display(const std::string& path) const;
    // The lines of a known INI file, or nullptr.
    const IniLines* Lines(const std::string& path) const;
    int LineOf(const std::string& path, const std::string& section, const std::string& key) const;

    bool HasArchive() const { return hasArchive_; }
    const std::string& ArchiveDisplay() const { return archiveDisplay_; }
    const std::string& ArchiveBytes() const { return archiveBytes_; }

private:
    void Add(const std::string& path, const std::string& text, const std::string& display);

    MemoryPrivateProfile profile_;
    std::map<std::string, std::string> display_; // by PathIdentity
    std::map<std::string, std::shared_ptr<IniLines>> lines_;
    std::string launcherRelative_ = "Bin";
    std::string scriptsDisplay_ = "OV_SCRIPTS";
    bool hasArchive_ = false;
    std::string archiveDisplay_;
    std::string archiveBytes_;
};

// Reads every file below root into image; INI files with their text, other files as names
// only. The launcher folder is "Bin" when it holds the source INI, else the root. scriptsFolder
// (may be empty) stands in for an unpacked archive: the checked-in scripts of a CD's sources.
// False with error when root cannot be read.
bool LoadCdFolder(const std::string& root, const std::string& scriptsFolder, CdImage& image,
                  std::string& error);
