/*
 * Sends each private-profile read either to one in-memory parse of its file or to the system's
 * functions, choosing once per file on its first read. For() keeps two sets: files whose text went
 * into copies_, and files read but refused by IsPlainIniText. A file that fails to read goes in
 * neither, so every later read tries it again. WriteString and Forget() clear what is remembered
 * so that the next read goes back to the disk.
 */
#include "common/cached_private_profile_win.h"

#include "common/file_system_win.h"
#include "common/path_text.h"
#include "common/private_profile_win.h"

namespace {

// A setup INI of 98 items is about 200 KB; anything far larger is left to the system's reads.
constexpr std::size_t kMostCopiedBytes = 16 * 1024 * 1024;

} // namespace

const PrivateProfile& CachedPrivateProfile::For(const std::string& file) const {
    if (!IsAbsolutePath(file))
        return SystemProfile(); // the system looks for a bare name in the Windows folder
    const std::string identity = PathIdentity(file);
    // Lookups and inserts both go through PathIdentity, so they agree on which names count as one
    // file.
    if (copied_.count(identity))
        return copies_;
    if (leftOver_.count(identity))
        return SystemProfile();
    std::string text;
    // ReadWholeFile also fails for a file above kMostCopiedBytes; such a file is not remembered,
    // so each of its reads reopens it through the system.
    if (!ReadWholeFile(file, kMostCopiedBytes, text))
        return SystemProfile(); // missing now, perhaps there later: not remembered
    if (!IsPlainIniText(text)) {
        leftOver_.insert(identity);
        return SystemProfile();
    }
    copies_.AddFile(file, text);
    copied_.insert(identity);
    return copies_;
}

std::string CachedPrivateProfile::ReadString(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& def,
                                             std::size_t bufferChars) const {
    return For(file).ReadString(file, section, key, def, bufferChars);
}

int CachedPrivateProfile::ReadInt(const std::string& file, const std::string& section,
                                  const std::string& key, int def) const {
    return For(file).ReadInt(file, section, key, def);
}

std::vector<std::string> CachedPrivateProfile::ReadSection(const std::string& file,
                                                           const std::string& section,
                                                           std::size_t bufferChars,
                                                           bool* truncated) const {
    return For(file).ReadSection(file, section, bufferChars, truncated);
}

std::vector<std::string> CachedPrivateProfile::ReadKeyNames(const std::string& file,
                                                            const std::string& section) const {
    return For(file).ReadKeyNames(file, section);
}

bool CachedPrivateProfile::WriteString(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& value) {
    const std::string identity = PathIdentity(file);
    // The copy goes before the system write so that the next read parses the changed file afresh;
    // clearing leftOver_ too lets a rewritten file qualify for copying.
    copies_.RemoveFile(file);
    copied_.erase(identity);
    leftOver_.erase(identity);
    return SystemPrivateProfile().WriteString(file, section, key, value);
}

bool CachedPrivateProfile::FileExists(const std::string& path) const {
    return SystemProfile().FileExists(path);
}

bool CachedPrivateProfile::FolderExists(const std::string& path) const {
    return SystemProfile().FolderExists(path);
}

void CachedPrivateProfile::Forget() {
    // Assigning a fresh object discards every parsed file at once.
    copies_ = MemoryPrivateProfile();
    copied_.clear();
    leftOver_.clear();
}
