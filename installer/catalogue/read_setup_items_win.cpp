#include "installer/catalogue/read_setup_items_win.h"

#include "installer/catalogue/private_profile_win.h"

bool ReadSetupItemsFile(const std::string& path, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice) {
    const PrivateProfileFile file(path);
    return ReadSetupItemsFrom(file, mode, settings, items, notice);
}
