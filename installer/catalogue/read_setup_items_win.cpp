#include "installer/catalogue/read_setup_items_win.h"

#include "common/file_system_win.h"
#include "common/memory_private_profile.h"
#include "common/private_profile_win.h"

namespace {

// A setup INI of 98 items is about 200 KB; anything far larger is left to the system's reads.
constexpr std::size_t kMostCachedBytes = 16 * 1024 * 1024;

} // namespace

// The file is read once and parsed by the memory profile, which reads as the system's
// functions do (one contract table holds the two equal): the thousands of single reads of a
// large tab through the system cost seconds before the window could show.
bool ReadSetupItemsFile(const std::string& path, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice) {
    std::string text;
    if (!ReadWholeFile(path, kMostCachedBytes, text) || !IsPlainIniText(text)) {
        const IniFile file(SystemProfile(), path);
        return ReadSetupItemsFrom(file, mode, settings, items, notice);
    }
    MemoryPrivateProfile profile;
    profile.AddFile(path, text);
    return ReadSetupItemsFrom(IniFile(profile, path), mode, settings, items, notice);
}
