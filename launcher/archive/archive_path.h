// Where an unpacked file lands: the second guard, after the name check, that a full path stays
// below the target folder.
#pragma once

#include <string>

// True when path lies below folder (a full path ending in a backslash): it is longer and starts
// with folder, ASCII letters compared without case. No locale is involved, so the answer is the
// same on every Windows (the invariant locale only exists from Windows XP on).
bool IsPathBelowFolder(const std::string& path, const std::string& folder);
