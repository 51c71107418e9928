/*
 * Derives the restart copy's folder, program path and arguments from the Windows folder and the
 * running program's path, and joins them into the RunOnce line.
 */
#include "installer/engine/resume_command.h"

#include "common/path_text.h"

namespace {

// Returns the text after the last backslash, or the whole path when there is none:
// "D:\Setup\Inst.exe" gives "Inst.exe".
std::string LastComponent(const std::string& path) {
    const std::size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace

std::string ResumeCommand::Line() const {
    if (programPath.find(' ') == std::string::npos)
        return programPath + " " + arguments;
    return "\"" + programPath + "\" " + arguments;
}

std::string CopyTargetFolder(const std::string& windowsFolder) {
    return ShortenDriveRoot(windowsFolder);
}

ResumeCommand BuildResumeCommand(const std::string& windowsFolder, const std::string& programPath,
                                 int selectedTab, const std::string& itemArgument) {
    const std::string programFolder = ParentFolder(programPath);
    ResumeCommand command;
    command.copyFolder = JoinPath(windowsFolder, LastComponent(programFolder));
    command.programPath = command.copyFolder + "\\" + LastComponent(programPath);
    // The tab is appended in decimal after "1": tab 2 gives "12", tab 10 gives "110".
    command.arguments = "1" + std::to_string(selectedTab);
    if (!itemArgument.empty())
        command.arguments += " " + itemArgument;
    return command;
}
