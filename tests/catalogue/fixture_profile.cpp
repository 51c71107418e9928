/*
 * Turns a fixture name into a path under OV_FIXTURE_DIR and opens it as a ProfileSource: the
 * Windows build hands the path to the private-profile reader, and the host build reads the whole
 * file into a MemoryProfile.
 */
#include "tests/catalogue/fixture_profile.h"

#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include "installer/catalogue/private_profile_win.h"
#else
#include "tests/catalogue/memory_profile.h"
#endif

std::string FixturePath(const std::string& name) {
    std::string path = std::string(OV_FIXTURE_DIR) + "/" + name;
#if defined(_WIN32)
    // The source tree is reached through Wine's Z: drive.
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    // For example, "/src/fx/a.ini" becomes "Z:\src\fx\a.ini".
    path = "Z:" + path;
#endif
    return path;
}

std::unique_ptr<ProfileSource> OpenFixture(const std::string& name) {
#if defined(_WIN32)
    return std::make_unique<PrivateProfileFile>(FixturePath(name));
#else
    std::ifstream file(FixturePath(name), std::ios::binary);
    // A file that cannot be opened gives a profile whose Exists is false, not an error.
    if (!file)
        return std::make_unique<MemoryProfile>(MemoryProfile::Missing());
    std::ostringstream text;
    text << file.rdbuf();
    return std::make_unique<MemoryProfile>(MemoryProfile::FromText(text.str()));
#endif
}
