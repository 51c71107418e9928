#include "tests/installer/catalogue/fixture_profile.h"

#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include "common/private_profile_win.h"
#else
#include "common/memory_private_profile.h"
#endif

std::string FixturePath(const std::string& name) {
    std::string path = std::string(OV_FIXTURE_DIR) + "/" + name;
#if defined(_WIN32)
    // The source tree is reached through Wine's Z: drive.
    for (char& c : path)
        c = c == '/' ? '\\' : c;
    path = "Z:" + path;
#endif
    return path;
}

IniFile OpenFixture(const std::string& name) {
    const std::string path = FixturePath(name);
#if defined(_WIN32)
    return IniFile(SystemProfile(), path);
#else
    // Fixtures are read-only, so one profile holds every file a test opens.
    static MemoryPrivateProfile profile;
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        profile.AddFile(path, text.str());
    }
    return IniFile(profile, path);
#endif
}
