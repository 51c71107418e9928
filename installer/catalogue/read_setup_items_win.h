// Reading the setup items from an INI file on disk through the private-profile functions.
#pragma once

#include "installer/catalogue/setup_item_reader.h"

#include <string>

// path: the full path of the setup INI or the state file.
bool ReadSetupItemsFile(const std::string& path, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice);
