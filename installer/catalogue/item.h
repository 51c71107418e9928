// The setup item record and its action and detection records, as read from the setup INI or
// the state file. Values stay the texts that were read ("1", "0", "-1"); users compare texts.
#pragma once

#include <string>
#include <vector>

// The "FinishType" texts of an action (any other text: only the time-out ends the wait).
constexpr char kRegistryFinishType[] = "0";
constexpr char kFlagFinishType[] = "1";
constexpr char kWindowsFinishType[] = "2";
constexpr char kMessageFinishType[] = "3";

// How one action (install or uninstall) is started and how its end is detected.
struct FinishTerm {
    std::string Name; // "Install" or "Uninstall"
    std::string SilentInstallPath;
    std::string SilentInstallRun;
    std::string Reboot;                  // "1": restart needed after the action
    std::string FinishType;              // "0".."4"
    std::string FinishRegistryValueType; // finish types 0 and 1
    std::string FinishRegistryPath;
    std::string FinishRegistryValueName;
    std::string FinishRegistryValue;
    std::string ProcessCount;                     // finish type 2
    std::vector<std::string> ProcessClassNames;   // entry 0 is process number ProcessCount
    std::vector<std::string> ProcessCaptionNames; // parallel to ProcessClassNames
    std::string FinishMessage;                    // finish type 3
    std::string FinishTimeOutSecond;
};

struct TVerExistInfo {
    int Type = -1;
    std::string VendorProductKey;
    std::string RegistryPath;
    std::string RegistryValueName;
    std::string FilePath;
};

struct TVersionInfo {
    int Type = -1;
    std::string VendorProductKey;
    std::string RegistryPath;
    std::string RegistryValueName;
    std::string FilePath;
    std::string HardwareID;
};

// Detection rules of one item, in the order of their key numbers.
struct TVerUtil {
    std::vector<TVerExistInfo> ExistRules;
    std::vector<TVersionInfo> VersionRules;
};

struct ITEM {
    std::string Number;
    bool Installable = true;
    std::string HideInRecovery;
    std::string Path;
    std::string Version;
    std::string Date;
    std::string UpgradeType;
    std::string Dependency;
    std::string Title;
    std::string Description;
    std::string VendorProductKey;
    std::string HardwareID;
    FinishTerm Install;
    FinishTerm Uninstall;
    TVerUtil Rules;
    std::string isUninstalled; // "0" not run, "1" ran, "2" its start failed
    std::string Selected;      // "1" ticked, "0" not ticked, "-1" not decided
    std::string Done;          // "0" not run, "1" completed, "2" failed
    std::string OldVersion;    // installed version found by detection
    bool IsDefaultDriver = false;
};

using ItemList = std::vector<ITEM>;
