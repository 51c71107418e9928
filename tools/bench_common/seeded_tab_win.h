// A generated tab for the benchmarks and what it finds on the machine: seeded devices with
// their driver entries, registry values and a versioned file, plus the floor, the bare Windows
// calls that detecting the tab cannot avoid, made directly.
#pragma once

#include <string>
#include <vector>

namespace benchtab {

// What each generated item asks of the machine, so the floor can make the same calls.
enum class Kind { Registry, VendorProduct, File, Driver };

struct BenchItem {
    Kind What;
    std::string Key;  // registry items: subkey below HKCU / HKLM
    std::string File; // file items: the path before token expansion
    int Device = -1;  // driver items
};

extern const char kUserBranch[];   // below HKCU
extern const char kVendorBranch[]; // below HKLM, 64-bit view
// Vendor product keys name "OvBenchDetection\Item<n>"; the value sits in its "\Drovane".
extern const char kVendorProductRoot[];
extern const char kVersionedDll[]; // the file items' file, version 6.0.2900.2180

std::string Number(int i);   // "0042"
std::string DeviceId(int i); // the seeded device's first hardware ID

// Half driver items (device i for item i), the rest registry, vendor product and file items.
std::vector<BenchItem> PlanTab(int items, const std::string& versionedFile);
// Seeds devices 0 .. devices-1 and the registry values the plan reads; false on a failed write.
bool Seed(const std::vector<BenchItem>& plan, int devices);
void RemoveSeed();

// One device enumeration: every present device's driver key.
std::vector<std::string> FloorEnumeration();
void FloorClassEntries(int device);
// The whole floor of a plan: one enumeration plus each item's reads.
void Floor(const std::vector<BenchItem>& plan);

} // namespace benchtab
