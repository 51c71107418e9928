#include "installer/catalogue/read_setup_items_win.h"

#include "common/file_system_win.h"
#include "common/memory_private_profile.h"
#include "common/private_profile_win.h"

namespace {

// A setup INI of 98 items is about 200 KB; anything far larger is left to the system's reads.
constexpr std::size_t kMostCachedBytes = 16 * 1024 * 1024;

// Files in UTF-16 or with a UTF-8 mark are read by the system's functions, which know them.
bool PlainText(const std::string& text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return false;
    return !(text.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF);
}

} // namespace

// The file is read once and parsed by the memory profile, which reads as the system's
// functions do (one contract table holds the two equal): the thousands of single reads of a
// large tab through the system cost seconds before the window could show.
bool ReadSetupItemsFile(const std::string& path, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice) {
    std::string text;
    if (!ReadWholeFile(path, kMostCachedBytes, text) || !PlainText(text)) {
        const IniFile file(SystemProfile(), path);
        return ReadSetupItemsFrom(file, mode, settings, items, notice);
    }
    MemoryPrivateProfile profile;
    profile.AddFile(path, text);
    return ReadSetupItemsFrom(IniFile(profile, path), mode, settings, items, notice);
}
