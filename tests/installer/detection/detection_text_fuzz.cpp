// Fuzzes the text rules of detection with arbitrary bytes: path grammar, tokens, dot removal,
// version comparison and hardware-ID texts must neither crash nor break their invariants.
#include "installer/detection/hardware_id_match.h"
#include "installer/detection/registry_path_text.h"
#include "installer/detection/version_compare.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string first = input.substr(0, cut);
    const std::string second = cut == std::string::npos ? "" : input.substr(cut + 1);

    RegistryPathParts parts;
    if (SplitRegistryPath(first, parts) &&
        first.compare(first.size() - parts.Subkey.size(), std::string::npos, parts.Subkey) != 0)
        abort(); // the subkey is the tail of the path, unchanged

    const std::string normal = NormalizePath(first);
    // Removing a parent can bring a "\.\" together again; only "\.." must be gone.
    if (normal.size() > first.size() || normal.find("\\..") != std::string::npos)
        abort();

    PathTokenFolders folders;
    folders.WindowsFolder = [] { return std::string("C:\\WINDOWS"); };
    folders.ProgramFilesFolder = [] { return std::string("C:\\Program Files"); };
    const std::string expanded = ExpandPathTokensWith(first, folders);
    if (UpperAscii(first).find("%WINDIR%") == std::string::npos &&
        UpperAscii(first).find("%SYSPART%") == std::string::npos &&
        UpperAscii(first).find("%PROGRAMFILES%") == std::string::npos && expanded != first)
        abort();

    if (IsVersionNewer("", second))
        abort();
    if (!first.empty() && !IsVersionNewer(first, ""))
        abort();
    IsVersionNewer(first, second);
    SplitText(first, second);

    DeviceSnapshot snapshot;
    DeviceRecord device;
    device.HardwareIdRead = true;
    device.HardwareId = UpperAscii(second);
    snapshot.Devices.push_back(device);
    const std::string wanted = WantedHardwareId(first);
    const DeviceRecord* found = FindDeviceInSnapshot(snapshot, wanted);
    if (found != nullptr &&
        (wanted.empty() || device.HardwareId.find(UpperAscii(wanted)) == std::string::npos))
        abort();
    return 0;
}
