/*
 * Requires path to be strictly longer than folder, then compares path's first folder-length
 * characters with folder, ignoring case.
 */
#include "launcher/archive/archive_path.h"

#include "common/ascii_text.h"

#include <string_view>

bool IsPathBelowFolder(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.size() <= folder.size())
        return false;
    return EqualsNoCase(std::string_view(path).substr(0, folder.size()), folder);
}
