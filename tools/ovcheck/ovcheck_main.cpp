// ovcheck [--scripts FOLDER] [--no-programs] CD_ROOT
//   Checks a support CD's configuration as the launcher and the installer read it and prints
//   every problem compiler style. Exit code: 0 clean, 1 warnings only, 2 errors, 3 bad usage.
// ovcheck --preview CD_ROOT --os TAG --lang LANGUAGE_ID [--dmi KEY=VALUE ...]
//         [--probe TEXT[=B1,B2,B3] ...] [--build N] [--scripts FOLDER]
//   Prints the setup INI the launcher would write on such a machine, then what the installer
//   would list on each tab and why the other items are left out.
// ovcheck --preview --all CD_ROOT [--dmi ...] [--probe ...] [--build N] [--scripts FOLDER]
//   The same for every OS tag and language the CD maps, as one table: a line per item.
#include "tools/ovcheck/checks.h"
#include "tools/ovcheck/preview.h"
#include "tools/ovcheck/preview_matrix.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: ovcheck [--scripts FOLDER] [--no-programs] CD_ROOT\n"
        "       ovcheck --preview CD_ROOT --os TAG --lang LANGUAGE_ID\n"
        "               [--dmi KEY=VALUE ...] [--probe TEXT[=B1,B2,B3] ...] [--build N]\n"
        "       ovcheck --preview --all CD_ROOT [--dmi ...] [--probe ...] [--build N]\n"
        "  --scripts FOLDER  the unpacked scripts archive (a CD's sources)\n"
        "  --no-programs     do not look for the CD's programs (sources)\n"
        "  --dmi KEY=VALUE   board data by its [DMI_Info] name, e.g. MB_PRODUCTNAME=OV945GM\n"
        "  --probe TEXT      a probe condition text that holds, with its data bytes\n"
        "  --all             every OS tag and language the CD maps, one table\n");
    return 3;
}

struct Arguments {
    std::string root, scripts;
    bool preview = false;
    bool all = false;
    CheckOptions options;
    PreviewMachine machine;
};

bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        ProbeAnswer probe;
        if (arg == "--scripts" && hasValue)
            args.scripts = argv[++i];
        else if (arg == "--no-programs")
            args.options.programs = false;
        else if (arg == "--preview")
            args.preview = true;
        else if (arg == "--all")
            args.all = true;
        else if (arg == "--os" && hasValue)
            args.machine.osTag = argv[++i];
        else if (arg == "--lang" && hasValue)
            args.machine.languageId = argv[++i];
        else if (arg == "--build" && hasValue)
            args.machine.build = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--dmi" && hasValue)
            args.machine.dmi.push_back(argv[++i]);
        else if (arg == "--probe" && hasValue && ParseProbeAnswer(argv[i + 1], probe)) {
            args.machine.probes.push_back(probe);
            ++i;
        } else if (!arg.empty() && arg[0] != '-' && args.root.empty())
            args.root = arg;
        else
            return false;
    }
    return !args.root.empty() && (args.preview || !args.all);
}

int RunPreview(const CdImage& image, const PreviewMachine& machine) {
    Preview preview;
    std::string error;
    if (!PreviewCd(image, machine, preview, error)) {
        std::fprintf(stderr, "ovcheck: %s\n", error.c_str());
        return 3;
    }
    std::fwrite(preview.setupIni.data(), 1, preview.setupIni.size(), stdout);
    std::printf("\n; ---- what the installer lists ----\n%s", preview.summary.c_str());
    for (const std::string& message : preview.messages)
        std::printf("Launcher message: %s\n", message.c_str());
    return preview.complete ? 0 : 2;
}

int RunMatrix(const CdImage& image, const PreviewMachine& machine) {
    std::string table, error;
    if (!PreviewMatrix(image, machine, table, error)) {
        std::fprintf(stderr, "ovcheck: %s\n", error.c_str());
        return 3;
    }
    std::fputs(table.c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args))
        return Usage();
    CdImage image;
    std::string error;
    if (!LoadCdFolder(args.root, args.scripts, image, error)) {
        std::fprintf(stderr, "ovcheck: %s\n", error.c_str());
        return 3;
    }
    Report report;
    UnpackScriptsArchive(image, report);
    if (args.preview && args.all)
        return RunMatrix(image, args.machine);
    if (args.preview)
        return RunPreview(image, args.machine);
    CheckSourceIni(image, args.options, report);
    std::fputs(report.Text().c_str(), stdout);
    return report.ExitCode();
}
