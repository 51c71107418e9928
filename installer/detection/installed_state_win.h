// Installed-state detection against this machine: the registry, the files and the devices.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/detection/device_driver_win.h"
#include "installer/detection/installed_state.h"

// Answers the rules from Windows. Devices are enumerated once per probe, at the first driver
// rule, so one probe should serve one detection pass and no longer.
class SystemDetectionProbe : public DetectionProbe {
public:
    bool RegistryEntryExists(const std::string& path, const std::string& valueName) override;
    std::string ReadRegistryText(const std::string& path, const std::string& valueName) override;
    std::string FindVersionSubkey(const std::string& path) override;
    std::string ExpandPathTokens(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    std::string GetFileVersionText(const std::string& path) override;
    std::string GetDriverVersion(const std::string& hardwareIdText, bool& isDefaultDriver) override;
    void Note(const std::string& line) override;

private:
    DriverVersionLookup drivers_;
};

// The detection pass for a whole tab: OldVersion and IsDefaultDriver of every item, with the
// devices enumerated at most once. Both names do the same.
void EvaluateInstalledState(ItemList& items);
void DetectInstalledStates(ItemList& items);

// One item again after its installer has run (Version rules only, fresh device list).
void EvaluateInstalledVersion(ITEM& item);
