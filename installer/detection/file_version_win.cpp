/*
 * Reads a file's fixed version record through the Win32 version API and writes its four 16-bit
 * parts as dotted text; any failed step gives the empty text.
 */
#include "installer/detection/file_version_win.h"

#include <windows.h>

#include <vector>

namespace {

const char kRootBlock[] = "\\";

} // namespace

std::string GetFileVersionText(const std::string& path) {
    if (!FileExists(path))
        return std::string();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (size == 0)
        return std::string();
    std::vector<BYTE> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()))
        return std::string();
    void* block = nullptr;
    UINT length = 0;
    // The length check makes sure the block is large enough before it is read as VS_FIXEDFILEINFO,
    // and the signature check rejects a block that is not such a record.
    if (!VerQueryValueA(data.data(), kRootBlock, &block, &length) || block == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::string();
    const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(block);
    if (info->dwSignature != VS_FFI_SIGNATURE)
        return std::string();
    return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionLS));
}
