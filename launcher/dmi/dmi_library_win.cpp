#include "launcher/dmi/dmi_library_win.h"

#include "common/private_profile_win.h"

#include <cstring>
#include <utility>

namespace {

constexpr char kEntryName[] = "ORVOIoControl";

void Warn(const NoticeFn& warn, const std::string& text) {
    if (warn)
        warn(text);
}

// The library's texts live in its own memory; copy at most maxChars of each.
std::string ReadLibraryText(uint32_t pointer, size_t maxChars) {
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(pointer));
    size_t length = 0;
    while (length < maxChars && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

uint32_t AddressOf(const void* p) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

} // namespace

DmiLibraries::DmiLibraries(std::string dmiName) {
    slots_[0].Name = std::move(dmiName);
}

DmiLibraries::~DmiLibraries() {
    ReleaseAll();
}

bool DmiLibraries::LoadDmi(const NoticeFn& warn) {
    LibrarySlot& dmi = slots_[0];
    if (dmi.Module)
        return true;
    if (dmi.Name.empty())
        dmi.Name = kDmiLibraryName;
    dmi.Module = LoadLibraryA(dmi.Name.c_str());
    if (!dmi.Module) {
        Warn(warn, "Can't Load OXCDDMI.DLL");
        return false;
    }
    dmi.Entry = reinterpret_cast<OrvoIoControlFn>(
        reinterpret_cast<void*>(GetProcAddress(dmi.Module, kEntryName)));
    return true;
}

bool DmiLibraries::ReadDmi(DmiData& data, const NoticeFn& warn) {
    OrvoIoControlFn entry = slots_[0].Entry;
    if (!entry) {
        Warn(warn, "GetDMIInfo: OXCDMI.DLL Function is invalid");
        return false;
    }
    uint8_t bios[kBiosRecordSize] = {};
    uint8_t processor1[kProcessorRecordSize] = {};
    uint8_t processor2[kProcessorRecordSize] = {};
    uint8_t board[kBoardRecordSize] = {};
    uint32_t link = AddressOf(processor2);
    std::memcpy(processor1 + dmi_offset::kCpuNext, &link, sizeof link);
    uint32_t error = 0;
    if (!entry(kDmiBiosCode, nullptr, 0, bios, kBiosRecordSize, &error, nullptr))
        return false;
    if (!entry(kDmiProcessorCode, nullptr, 0, processor1, kProcessorRecordSize, &error, nullptr))
        return false;
    if (!entry(kDmiBoardCode, nullptr, 0, board, kBoardRecordSize, &error, nullptr))
        return false;
    data = ParseDmiRecords(bios, processor1, processor2, board, ReadLibraryText);
    return true;
}

void DmiLibraries::ReleaseAll() {
    std::string dmiName = slots_[0].Name;
    for (LibrarySlot& slot : slots_) {
        if (slot.Module)
            FreeLibrary(slot.Module);
        slot = LibrarySlot{};
    }
    slots_[0].Name = dmiName; // the DMI library can be loaded again by the same name
}

ProbeHost::LoadStatus DmiLibraries::Load(int slot, const std::string& name) {
    if (slot < 1 || slot > kProbeLibrarySlots)
        return LoadStatus::CannotLoad;
    LibrarySlot& library = slots_[static_cast<size_t>(slot)];
    if (library.Module)
        FreeLibrary(library.Module);
    library = LibrarySlot{};
    HMODULE module = LoadLibraryA(name.c_str());
    if (!module)
        return LoadStatus::CannotLoad;
    library.Name = name;
    library.Module = module;
    library.Entry = reinterpret_cast<OrvoIoControlFn>(
        reinterpret_cast<void*>(GetProcAddress(module, kEntryName)));
    return library.Entry ? LoadStatus::Loaded : LoadStatus::NoEntryPoint;
}

uint32_t DmiLibraries::Probe(int slot, const std::string& text, uint32_t& error, uint8_t data[3]) {
    if (slot < 1 || slot > kProbeLibrarySlots)
        return 0;
    OrvoIoControlFn entry = slots_[static_cast<size_t>(slot)].Entry;
    if (!entry)
        return 0;
    std::string input = text; // the library gets its own writable copy
    return static_cast<uint32_t>(entry(
        kDmiProbeCode, &input[0], static_cast<uint32_t>(input.size()), nullptr, 0, &error, data));
}

bool EvaluateConditionTable(DmiLibraries& libraries, const std::string& sourceIniPath, DmiData& dmi,
                            ConditionTable& table, const NoticeFn& warn) {
    if (!libraries.LoadDmi(warn))
        return false;
    libraries.ReadDmi(dmi, warn);
    const IniFile sourceIni(SystemProfile(), sourceIniPath);
    EvaluateConditions(sourceIni, dmi.ProductName, libraries, table, warn);
    libraries.ReleaseAll();
    return true;
}

void ChooseItemVariants(const std::string& sourceIniPath, const ConditionTable& table,
                        ItemVariants& variants, const NoticeFn& warn) {
    const IniFile sourceIni(SystemProfile(), sourceIniPath);
    ChooseItemVariants(sourceIni, table, variants, warn);
}

void InstallDmiDriver(const std::string& launcherFolder, const std::string& systemFolder) {
    std::string system = systemFolder;
    if (system.empty()) {
        char buffer[MAX_PATH] = {};
        UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return;
        system.assign(buffer, length);
    }
    if (!system.empty() && system.back() == '\\')
        system.pop_back();
    const std::string source = launcherFolder + "\\" + kDmiDriverName;
    const std::string target = system + "\\DRIVERS\\" + kDmiDriverName;
    CopyFileA(source.c_str(), target.c_str(), TRUE);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_ARCHIVE);
}

