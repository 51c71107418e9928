// The setup INI's text: this machine (DMI data, platform, OS tag and language) and the setup
// items the CD offers for it, assembled from the source INI, the language INI and every item's
// script INI. Pure logic; setup_ini_file_win writes the result.
#pragma once

#include "launcher/messages/message_sink.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/dmi/dmi_record.h"
#include "launcher/platform/os_tag.h"
#include "common/private_profile.h"

#include <functional>
#include <string>

namespace vorlupe {

constexpr const char* kScriptsFolder = "OV_SCRIPTS";
constexpr const char* kItemScriptName = "OrvoSetup.ini";
constexpr const char* kDefaultLanguage = "English";
constexpr const char* kDefaultLanguageIni = "English.ini";
constexpr const char* kUnsupportedOsText =
    "Motherboard Support CD does not support this operating system";

// Counts read from the CD's files are cut to what the setup INI can use, with a warning.
constexpr int kHighestHardCopyLine = 1000; // [HardCopy] Number
constexpr int kHighestInstallerEntry = 98; // [Drovane_INFO] NUM, numbered like the items

using TranslateFn = std::function<std::string(const std::string&)>;

struct SetupIniSources {
    std::string sourceIni;      // full path of "Oxcdinst.ini" / "Oxcdtest.ini"
    std::string launcherFolder; // holds the language INIs
    std::string windowsFolder;  // may hold the unpacked "OV_SCRIPTS"
    OsFacts os;                 // version numbers for [PLATFORM]
    std::string detectedOsTag;
    std::string languageId;
    DmiData dmi;
    const ConditionTable* conditions = nullptr;
    const ItemVariants* variants = nullptr;
    TranslateFn translate; // null: texts stay English
};

struct SetupIniText {
    bool complete = false; // false: text holds what was written before the failure
    std::string text;      // CRLF line ends
    int itemCount = 0;     // setup items written (installer's own entries not counted)
};

SetupIniText BuildSetupIni(const PrivateProfile& files, const SetupIniSources& sources,
                           MessageSink& messages);

// Follows an item's script chain from folder: every "OrvoSetup.ini" names, through [Root]
// InstallType and [InstallPath], either itself, a further folder or a script file. Returns the
// resolved script's path, or empty when the item is to be skipped (no OS label for osTag,
// InstallType -1, no InstallPath value, a chain that comes back to a folder it has already
// visited, or a path too long for the system).
std::string ResolveItemScript(const PrivateProfile& files, const std::string& folder,
                              const std::string& osTag, const std::string& language);

// An item's title and description from the language INI beside its resolved script: the
// section "<item OS label>_<language>", else [Default]. An item folder without an INI for the
// language is read from its "English.ini", as English, so that the row still has a name, the
// way the launcher's own language INI falls back.
struct ItemTexts {
    std::string title;
    std::string description;
    std::string languageIni; // the file read (the language's own INI when neither is there)
    std::string language;    // the language it was read as
};
ItemTexts ReadItemTexts(const PrivateProfile& files, const std::string& script,
                        const std::string& osTag, const std::string& language);

// Why a script chain ended, for tools that explain a skipped item.
struct ScriptChainEnd {
    enum Reason { Resolved, NoOsLabel, NotInstallable, NoInstallPath, Loop, TooLong };
    Reason reason = Resolved;
    std::string script; // the last "OrvoSetup.ini" the chain read (or the resolved script)
};
std::string ResolveItemScript(const PrivateProfile& files, const std::string& folder,
                              const std::string& osTag, const std::string& language,
                              ScriptChainEnd* end);

// The folder an item's script chain starts from: the item's raw path with its backslash, read
// from the unpacked scripts when it starts with "..\" and they are there, below the launcher
// folder when relative.
std::string ItemScriptFolder(const PrivateProfile& files, const SetupIniSources& sources,
                             const std::string& rawPath);

} // namespace vorlupe
