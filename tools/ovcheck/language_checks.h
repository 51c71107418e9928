// What each language the source INI maps shows on a PC: every item's title and description,
// and the launcher's own texts. Findings stand at the line of the mapping that gives the
// language, since adding the files or dropping that mapping is the fix.
#pragma once
#include "tools/ovcheck/cd_image.h"
#include "tools/ovcheck/diagnostics.h"
#include "tools/ovcheck/os_languages.h"

#include <string>
#include <vector>

// Item n's texts from the language INI beside its resolved script, read as the launcher does
// (an item folder without the language's INI falls back to its English.ini): an empty title
// is an error, an English fallback or an empty description a warning.
void CheckItemTexts(const CdImage& image, const std::string& sourceIni,
                    const MappedOsLanguage& pair, int n, const std::string& script, Report& report);

// The launcher's language INI for each pair (its own, else English.ini) and the CD title and
// description it gives the setup INI.
void CheckLauncherTexts(const CdImage& image, const std::string& sourceIni,
                        const std::vector<MappedOsLanguage>& pairs, Report& report);
