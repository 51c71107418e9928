#include "installer/core/work_file_path.h"

#include "common/file_system_win.h"

namespace {
// The Windows folder is read into a buffer of 255 characters.
constexpr std::size_t kWindowsFolderChars = 255;
} // namespace

std::string WorkFilePath(const std::string& name) {
    return JoinWorkFilePath(WindowsFolder(kWindowsFolderChars), name);
}
