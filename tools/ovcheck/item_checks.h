// Checks of one item's resolved script: its [InstallInfo] keys as the installer reads them.
#pragma once
#include "tools/ovcheck/cd_image.h"
#include "tools/ovcheck/diagnostics.h"

#include <string>

struct ItemSource {
    int number = 0;
    std::string tab = "0"; // as the launcher copies it
    std::string rawPath;
    std::string dependency = "0xff";
};

void CheckItemScript(const CdImage& image, const std::string& script, const ItemSource& source,
                     Report& report);
