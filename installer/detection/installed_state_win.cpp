/*
 * Binds the detection rules to this machine. SystemDetectionProbe forwards each question to the
 * global registry, file and path functions, and driver questions to the DriverVersionLookup it
 * owns, so one probe shares one device enumeration. A whole pass uses a fresh probe and then drops
 * the prefetched snapshot.
 */
#include "installer/detection/installed_state_win.h"

#include "common/log_win.h"
#include "installer/detection/file_version_win.h"
#include "installer/detection/registry_path_win.h"

bool SystemDetectionProbe::RegistryEntryExists(const std::string& path,
                                               const std::string& valueName) {
    // The leading :: selects the global function; without it the call would name this member and
    // call itself.
    return ::RegistryEntryExists(path, valueName);
}

std::string SystemDetectionProbe::ReadRegistryText(const std::string& path,
                                                   const std::string& valueName) {
    return ::ReadRegistryText(path, valueName);
}

std::string SystemDetectionProbe::FindVersionSubkey(const std::string& path) {
    return ::FindVersionSubkey(path);
}

std::string SystemDetectionProbe::ExpandPathTokens(const std::string& path) {
    return ::ExpandPathTokens(path);
}

bool SystemDetectionProbe::FileExists(const std::string& path) {
    return ::FileExists(path);
}

std::string SystemDetectionProbe::GetFileVersionText(const std::string& path) {
    return ::GetFileVersionText(path);
}

std::string SystemDetectionProbe::GetDriverVersion(const std::string& hardwareIdText,
                                                   bool& isDefaultDriver) {
    return drivers_.GetDriverVersion(hardwareIdText, isDefaultDriver);
}

void SystemDetectionProbe::Note(const std::string& line) {
    LogEvent(line);
}

void EvaluateInstalledState(ItemList& items) {
    SystemDetectionProbe probe;
    DetectInstalledStates(items, probe);
    // Dropped only after the pass, because its first driver question may take the prefetched
    // snapshot.
    DropPrefetchedDeviceSnapshot();
}

void DetectInstalledStates(ItemList& items) {
    EvaluateInstalledState(items);
}

void EvaluateInstalledVersion(ITEM& item) {
    // A new probe brings a new lookup, so the devices are read as they are after the installer
    // ran.
    SystemDetectionProbe probe;
    RedetectInstalledVersion(item, probe);
}
