#include "tools/ovzpack/folder_pack.h"

#include "launcher/archive/archive_format.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool PackInto(const fs::path& folder, const std::string& prefix, std::string& archive,
              std::string& error) {
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    if (ec) {
        error = "cannot read " + folder.string() + ": " + ec.message();
        return false;
    }
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                  return a.path().filename().string() < b.path().filename().string();
              });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = prefix + entry.path().filename().string();
        if (!IsSafeArchiveName(name)) {
            error = "name not allowed in an archive: " + name;
            return false;
        }
        if (entry.is_directory(ec)) {
            AppendDirectoryRecord(archive, name);
            if (!PackInto(entry.path(), name + "\\", archive, error))
                return false;
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) {
            error = "cannot read " + entry.path().string();
            return false;
        }
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || content.size() > 0xffffffffu) {
            error = "cannot pack " + entry.path().string();
            return false;
        }
        AppendFileRecord(archive, name, content);
    }
    return true;
}

} // namespace

bool PackFolder(const std::string& folder, std::string& archive, std::string& error) {
    archive.clear();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "not a folder: " + folder;
        return false;
    }
    return PackInto(folder, "", archive, error);
}
