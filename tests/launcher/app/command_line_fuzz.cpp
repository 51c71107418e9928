// Fuzz target: the launcher's switches, the dispatch command line and the quoting of PreInstall
// programs, over an arbitrary command text. Faults besides crashes: a dispatch line whose
// program part holds a blank or a tab, or that does not end in -WAITING; a PreInstall line that
// changes anything but two added quotes, or quotes a part that names no file.
#include "launcher/app/command_line.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

using namespace vorlupe;

namespace {

// Files that exist on the fuzzed machine: plain ones, one without extension, planted ones.
const std::set<std::string> kFiles = {"C:\\Program Files\\Orvo Tools\\setup.exe",
                                      "C:\\Program.exe",
                                      "C:\\Program Files\\x.exe",
                                      "Tools Dir\\run.exe",
                                      "D:\\A B\\C D\\e f.cmd",
                                      "E:\\x y\\setup.exe"};

bool IsFile(const std::string& path) {
    return kFiles.count(path) != 0;
}

void CheckDispatch(const std::string& command, bool debug) {
    const std::string folder = "E:\\Support CD";
    const std::string line = BuildDispatchCommandLine(folder, command, debug);
    const std::string prefix = "\"" + folder + "\\";
    if (line.compare(0, prefix.size(), prefix) != 0)
        std::abort();
    const std::string end = debug ? " -WAITING DEBUG" : " -WAITING";
    if (line.size() < end.size() || line.compare(line.size() - end.size(), end.size(), end) != 0)
        std::abort();
    if (command.find('"') != std::string::npos)
        return; // a quote of the CD's own makes the program part unreadable here
    const size_t close = line.find('"', prefix.size());
    if (close == std::string::npos ||
        line.substr(prefix.size(), close - prefix.size()).find_first_of(" \t") != std::string::npos)
        std::abort();
}

void CheckPreInstall(const std::string& command) {
    const std::string quoted = QuoteProgramPart(command, IsFile);
    if (quoted == command)
        return;
    if (quoted.size() != command.size() + 2 || quoted[0] != '"')
        std::abort();
    const size_t close = quoted.find('"', 1);
    const std::string program = quoted.substr(1, close - 1);
    if (close == std::string::npos || program + quoted.substr(close + 1) != command)
        std::abort();
    if (program.find_first_of(" \t") == std::string::npos ||
        (!IsFile(program) && !IsFile(program + ".exe")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParseSwitches(text);
    CheckDispatch(text, size % 2 == 0);
    CheckPreInstall(text);
    return 0;
}
