/*
 * Turns the launcher's arguments into its mode switches and builds the command lines it starts.
 * The dispatch line is put together from the launcher folder and the INI command. For PreInstall
 * lines, the program part is quoted once a file check shows where the program name ends.
 */
#include "launcher/app/command_line.h"

#include "common/path_text.h"

namespace vorlupe {

LauncherSwitches ParseSwitches(const std::string& arguments) {
    LauncherSwitches switches;
    // Plain substring searches, so "XDEBUG" also switches on DEBUG mode.
    switches.debug = arguments.find(kDebugSwitch) != std::string::npos;
    switches.recover = arguments.find(kRecoverSwitch) != std::string::npos;
    return switches;
}

std::string BuildDispatchCommandLine(const std::string& launcherFolder,
                                     const std::string& dispatchCommand, bool debug) {
    std::string line;
    std::size_t blank = dispatchCommand.find_first_of(" \t");
    if (blank == std::string::npos) {
        line = "\"" + JoinPath(launcherFolder, dispatchCommand) + "\" " + kWaitingArgument;
    } else {
        // For folder "D:\CD" and command "SETUP.EXE /S", this gives "\"D:\CD\SETUP.EXE\" /S
        // -WAITING"; whatever follows the first blank is kept as it stands.
        line = "\"" + JoinPath(launcherFolder, dispatchCommand.substr(0, blank)) + "\" " +
               dispatchCommand.substr(blank + 1) + " " + kWaitingArgument;
    }
    if (debug)
        line += std::string(" ") + kDebugSwitch;
    return line;
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The system adds ".exe" to a program whose file name has no extension.
bool NamesFile(const std::string& program, const IsFileFn& isFile) {
    if (isFile(program))
        return true;
    std::size_t name = program.find_last_of("\\/:");
    name = name == std::string::npos ? 0 : name + 1;
    // Only the last path component is checked for a dot: for "C:\a.b\prog", "C:\a.b\prog.exe" is
    // tried.
    return program.find('.', name) == std::string::npos && isFile(program + ".exe");
}

} // namespace

std::string QuoteProgramPart(const std::string& commandLine, const IsFileFn& isFile) {
    if (commandLine.empty() || commandLine[0] == '"' || !isFile)
        return commandLine;
    // Longest first: a planted "C:\Program.exe" must not win over "C:\Program Files\x.exe".
    std::size_t end = commandLine.size();
    for (;;) {
        std::string program = commandLine.substr(0, end);
        std::size_t blank = program.find_first_of(" \t");
        if (blank == std::string::npos)
            return commandLine; // no blank in the program part: nothing to mistake
        if (NamesFile(program, isFile))
            return "\"" + program + "\"" + commandLine.substr(end);
        // For "C:\Program Files\x.exe -s", the whole line is tried first; then end moves back over
        // " -s", and "C:\Program Files\x.exe" is quoted, with " -s" appended after it.
        end = program.find_last_of(" \t");
        // Runs of blanks are skipped together. Once end reaches 0, the empty program has no blank,
        // and the line is returned unchanged.
        while (end > 0 && IsBlank(commandLine[end - 1]))
            --end;
    }
}

} // namespace vorlupe
