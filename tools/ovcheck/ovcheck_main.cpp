// ovcheck [--sources SCRIPTS_FOLDER] [--no-programs] CD_ROOT
// Checks a support CD's configuration as the launcher and the installer read it and prints
// every problem compiler style. Exit code: 0 clean, 1 warnings only, 2 errors, 3 bad usage.
#include "tools/ovcheck/checks.h"

#include <cstdio>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: ovcheck [--scripts FOLDER] [--no-programs] CD_ROOT\n"
                         "  --scripts FOLDER  the unpacked scripts archive (a CD's sources)\n"
                         "  --no-programs     do not look for the CD's programs (sources)\n");
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    std::string root, scripts;
    CheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scripts" && i + 1 < argc)
            scripts = argv[++i];
        else if (arg == "--no-programs")
            options.programs = false;
        else if (!arg.empty() && arg[0] != '-' && root.empty())
            root = arg;
        else
            return Usage();
    }
    if (root.empty())
        return Usage();
    CdImage image;
    std::string error;
    if (!LoadCdFolder(root, scripts, image, error)) {
        std::fprintf(stderr, "ovcheck: %s\n", error.c_str());
        return 3;
    }
    Report report;
    CheckCd(image, options, report);
    std::fputs(report.Text().c_str(), stdout);
    return report.ExitCode();
}
