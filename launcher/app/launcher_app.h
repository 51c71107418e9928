// Everything the launcher learns during its one run, in the order the run fills it.
#pragma once

#include "launcher/app/command_line.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/dmi/dmi_record.h"
#include "launcher/platform/os_language.h"
#include "launcher/platform/os_tag.h"

#include <string>

namespace vorlupe {

constexpr const char* kMutexName = "Support CD Setup Program";
constexpr const char* kSourceIniName = "Oxcdinst.ini";
constexpr const char* kDebugSourceIniName = "Oxcdtest.ini";
constexpr const char* kSetupIniName = "Oxcd_tmp.ini";
constexpr const char* kDebugSetupIniName = "Oxcd_dbg.ini";
constexpr const char* kVistaDriverIniName = "VistaDriver.ini";
constexpr const char* kNotListedModel = "-#";
constexpr std::size_t kDispatchChars = 260;
constexpr std::size_t kModelFolderChars = 128;
constexpr std::size_t kPreInstallChars = 1024;
// [PreInstall] Number is cut to this many programs, with a warning.
constexpr int kHighestPreInstallProgram = 99;

struct LauncherApp {
    LauncherSwitches switches;
    std::string launcherFolder; // no trailing backslash
    std::string windowsFolder;  // no trailing backslash, also for a drive root
    std::string workFolder;     // where the setup INI goes
    std::string configFolder;   // where the source INI lies
    std::string sourceIniName = kSourceIniName;
    std::string sourceIniPath;
    std::string setupIniName = kSetupIniName;
    std::string setupIniPath;
    std::string dispatchCommand; // comment-stripped, upper-cased

    OsFacts os;
    std::string detectedOsTag = kInitialOsTag;
    std::string languageId = kInitialLanguageId;
    OsLanguage osLanguage;
    std::string osLabel;

    DmiData dmi;
    ConditionTable conditions;
    ItemVariants variants;
};

} // namespace vorlupe
