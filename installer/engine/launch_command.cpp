/*
 * Forms an item installer's command by plain joining of texts, and takes a command text apart for
 * the shell by splitting at the first blank after the last backslash.
 */
#include "installer/engine/launch_command.h"

std::string BuildItemCommand(const std::string& initialDir, const ITEM& item,
                             const std::string& switchText) {
    return initialDir + "Bin\\" + item.Path + kItemInstallerFile + " " + switchText;
}

LaunchParts SplitLaunchCommand(const std::string& command) {
    LaunchParts parts;
    const size_t lastBackslash = command.rfind('\\');
    // With no backslash the search starts at the end, so the whole command becomes the file and
    // there are no parameters.
    const size_t tailStart = lastBackslash == std::string::npos ? command.size() : lastBackslash;
    const size_t blank = command.find(' ', tailStart);
    if (blank == std::string::npos) {
        parts.File = command;
    } else {
        parts.File = command.substr(0, blank);
        parts.Parameters = command.substr(blank + 1);
    }

    // Taken from the file, not the whole command, so a colon in the parameters ("-log:x")
    // cannot become part of the folder.
    const size_t folderEnd = parts.File.find_last_of("\\:");
    if (folderEnd != std::string::npos)
        parts.Folder = parts.File.substr(0, folderEnd + 1);

    // A command names a folder only when its last backslash is its very last character:
    // "C:\Drivers\" gives verb explore, and the whole text as both file and folder.
    const bool namesFolder = lastBackslash != std::string::npos && tailStart + 1 == command.size();
    parts.Verb = namesFolder ? "explore" : "open";
    return parts;
}
