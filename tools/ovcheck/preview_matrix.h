// The preview for every OS tag and language the CD maps, as one table an author can scan
// before burning the CD: a line per item, a column per group of OS tags and languages on which
// the installer lists the same, each cell the item's number or why it is left out.
#pragma once
#include "tools/ovcheck/cd_image.h"
#include "tools/ovcheck/preview.h"

#include <string>

// machine gives the board (DMI data, probes, build); its OS tag and language are replaced by
// each the CD maps. False with error when the CD has no source INI.
bool PreviewMatrix(const CdImage& image, const PreviewMachine& machine, std::string& table,
                   std::string& error);
