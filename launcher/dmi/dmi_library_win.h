// The outside DMI library "OXCDDMI.DLL" and the probe libraries, all reached through an
// exported `ORVOIoControl` (cdecl, seven 32-bit arguments, non-zero = success). Slot 0 holds
// the DMI library, slots 1..31 the probe libraries loaded on first use.
#pragma once

#include "common/notice.h"
#include "common/owned_handle_win.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/dmi/dmi_record.h"

#include <windows.h>

#include <array>
#include <string>

constexpr char kDmiLibraryName[] = "OXCDDMI.DLL";

typedef int(__cdecl* OrvoIoControlFn)(uint32_t code, void* input, uint32_t inputSize, void* output,
                                      uint32_t outputSize, uint32_t* error, void* extra);

class DmiLibraries : public ProbeHost {
public:
    // dmiName: the DMI library's file name, loaded by that bare name (tests may pass another).
    explicit DmiLibraries(std::string dmiName = kDmiLibraryName);
    DmiLibraries(const DmiLibraries&) = delete;
    DmiLibraries& operator=(const DmiLibraries&) = delete;
    ~DmiLibraries() override;

    // Loads the DMI library into slot 0 unless it is there. Shows "Can't Load OXCDDMI.DLL"
    // and fails when it cannot be loaded.
    bool LoadDmi(const NoticeFn& warn);
    // Reads BIOS, processor and board records; all three must succeed, else data is left as
    // it was and false is returned. Without an entry point shows
    // "GetDMIInfo: OXCDMI.DLL Function is invalid".
    bool ReadDmi(DmiData& data, const NoticeFn& warn);
    // Frees every loaded library, slot 0 included, and clears the slots.
    void ReleaseAll();
    bool DmiLoaded() const { return static_cast<bool>(slots_[0].Module); }

    LoadStatus Load(int slot, const std::string& name) override;
    uint32_t Probe(int slot, const std::string& text, uint32_t& error, uint8_t data[3]) override;

private:
    struct LibrarySlot {
        std::string Name;
        ModuleHandle Module;
        OrvoIoControlFn Entry = nullptr;
    };
    std::array<LibrarySlot, kProbeLibrarySlots + 1> slots_{};
};
