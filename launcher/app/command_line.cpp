#include "launcher/app/command_line.h"

#include "common/path_text.h"

namespace vorlupe {

LauncherSwitches ParseSwitches(const std::string& arguments) {
    LauncherSwitches switches;
    switches.debug = arguments.find(kDebugSwitch) != std::string::npos;
    switches.recover = arguments.find(kRecoverSwitch) != std::string::npos;
    return switches;
}

std::string BuildDispatchCommandLine(const std::string& launcherFolder,
                                     const std::string& dispatchCommand, bool debug) {
    std::string line;
    std::size_t blank = dispatchCommand.find(' ');
    if (blank == std::string::npos) {
        line = "\"" + JoinPath(launcherFolder, dispatchCommand) + "\" " + kWaitingArgument;
    } else {
        line = "\"" + JoinPath(launcherFolder, dispatchCommand.substr(0, blank)) + "\" " +
               dispatchCommand.substr(blank + 1) + " " + kWaitingArgument;
    }
    if (debug)
        line += std::string(" ") + kDebugSwitch;
    return line;
}

} // namespace vorlupe
