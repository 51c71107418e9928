#include "installer/catalogue/read_setup_items_win.h"

#include "common/private_profile_win.h"

bool ReadSetupItemsFile(const std::string& path, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice) {
    const IniFile file(SystemProfile(), path);
    return ReadSetupItemsFrom(file, mode, settings, items, notice);
}
