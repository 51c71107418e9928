/*
 * Loads the DMI library and the probe libraries by name and calls each one's ORVOIoControl export.
 * Slot 0 belongs to the DMI library: LoadDmi fills it and ReadDmi asks it for the BIOS, processor
 * and board records, which ParseDmiRecords decodes. Load and Probe accept only slots 1 to
 * kProbeLibrarySlots. ReleaseAll, also run by the destructor, empties every slot but keeps slot
 * 0's name.
 */
#include "launcher/dmi/dmi_library_win.h"

#include "common/module_export_win.h"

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
    // Turns the record's 32-bit pointer value back into an address in this process; reading stops
    // at the terminator or after maxChars characters.
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(pointer));
    size_t length = 0;
    while (length < maxChars && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

// Cut to 32 bits, the pointer width the library's records carry.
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
    // Already loaded: no reload and no message.
    if (dmi.Module)
        return true;
    if (dmi.Name.empty())
        dmi.Name = kDmiLibraryName;
    dmi.Module.reset(LoadLibraryA(dmi.Name.c_str()));
    if (!dmi.Module) {
        Warn(warn, "Can't Load OXCDDMI.DLL");
        return false;
    }
    // A missing export leaves Entry null; LoadDmi still succeeds and ReadDmi reports it.
    dmi.Entry = ModuleExport<OrvoIoControlFn>(dmi.Module.get(), kEntryName);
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
    // Processor 2's address goes into processor 1's next field, linking the two records for the
    // processor call.
    uint32_t link = AddressOf(processor2);
    std::memcpy(processor1 + dmi_offset::kCpuNext, &link, sizeof link);
    uint32_t error = 0;
    // The first failing call ends the read before data is touched; the error value is not
    // examined.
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
    // Copied first, because resetting slot 0 clears its name too.
    std::string dmiName = slots_[0].Name;
    for (LibrarySlot& slot : slots_)
        slot = LibrarySlot{};
    slots_[0].Name = dmiName; // the DMI library can be loaded again by the same name
}

ProbeHost::LoadStatus DmiLibraries::Load(int slot, const std::string& name) {
    if (slot < 1 || slot > kProbeLibrarySlots)
        return LoadStatus::CannotLoad;
    LibrarySlot& library = slots_[static_cast<size_t>(slot)];
    // Cleared first so a failed load leaves no earlier name or entry behind.
    library = LibrarySlot{};
    library.Module.reset(LoadLibraryA(name.c_str()));
    if (!library.Module)
        return LoadStatus::CannotLoad;
    library.Name = name;
    library.Entry = ModuleExport<OrvoIoControlFn>(library.Module.get(), kEntryName);
    // A module without the export stays in the slot, but Probe returns 0 for it.
    return library.Entry ? LoadStatus::Loaded : LoadStatus::NoEntryPoint;
}

uint32_t DmiLibraries::Probe(int slot, const std::string& text, uint32_t& error, uint8_t data[3]) {
    // Returns 0 for a slot out of range or without an entry; otherwise the entry's own result.
    if (slot < 1 || slot > kProbeLibrarySlots)
        return 0;
    OrvoIoControlFn entry = slots_[static_cast<size_t>(slot)].Entry;
    if (!entry)
        return 0;
    std::string input = text; // the library gets its own writable copy
    return static_cast<uint32_t>(entry(
        kDmiProbeCode, &input[0], static_cast<uint32_t>(input.size()), nullptr, 0, &error, data));
}
