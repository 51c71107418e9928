// The start-up's machine: work files in the Windows folder, CD-ROM drives, the item reader,
// detection, the CD menu window and the installer's message boxes.
#pragma once

#include "common/notice.h"
#include "installer/core/startup_sequence.h"

#include <windows.h>

class SystemStartup : public StartupSystem {
public:
    // owner: the main window, owner of the command-line warning box. notice: where reading
    // notices go (the installer's notice box).
    SystemStartup(HWND owner, NoticeFn notice) : owner_(owner), notice_(std::move(notice)) {}

    bool FileExists(const std::string& path) override;
    std::string ProgramFolder() override;
    std::vector<std::string> CdRomRoots() override;
    bool HasMedium(const std::string& root) override;
    bool ReadItems(bool stateFile, const RunMode& mode, RunSettings& settings,
                   ItemList& items) override;
    bool CreateStateFile(const std::string& initialDir) override;
    std::string StateFilePath() override;
    void DetectInstalledStates(ItemList& items) override;
    bool MinimiseCdMenu() override;
    bool LaunchCommand(const std::string& command) override;
    bool AskYesNoBox(const std::string& question, const std::string& title) override;
    void ShowStartMessage(const StartMessage& message, const std::string& title) override;
    void Log(const std::string& line) override;

private:
    HWND owner_;
    NoticeFn notice_;
};

// Finds the top-level window of class "TOvAutorunForm" and minimises its owner (the menu
// program's application window), or the window itself when it has none. Does not wait for
// the menu program. False when there is no such window.
bool MinimiseCdMenuWindow();
