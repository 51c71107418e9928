/*
 * Carries out the start-up sequence's calls to the machine on Windows. Each SystemStartup method
 * passes its call to a platform helper: files, CD-ROM drives, the item reader, detection, the CD
 * menu window, launching, message boxes or the log. The only shared state is owner_, which owns
 * the command-line warning box, and notice_, which receives the reader's notices.
 */
#include "installer/core/startup_system_win.h"
#include "common/message_box_win.h"

#include "common/file_system_win.h"
#include "common/log_win.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/catalogue/read_setup_items_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"
#include "installer/detection/installed_state_win.h"
#include "installer/engine/item_status.h"
#include "installer/engine/launch_command_win.h"

namespace {

// Holds the whole NUL-separated list of drive roots. At four characters per root, 26 drives need
// 105 bytes.
constexpr DWORD kDriveListBytes = 1024;

} // namespace

bool MinimiseCdMenuWindow() {
    HWND menu = FindWindowA(kCdMenuClass, nullptr);
    if (!menu)
        return false;
    HWND owner = GetWindow(menu, GW_OWNER);
    // Asynchronous, so that a menu program that does not answer cannot hold up the start.
    ShowWindowAsync(owner ? owner : menu, SW_MINIMIZE);
    return true;
}

bool SystemStartup::FileExists(const std::string& path) {
    return ::FileExists(path);
}

std::string SystemStartup::ProgramFolder() {
    return ::ProgramFolder() + "\\";
}

std::vector<std::string> SystemStartup::CdRomRoots() {
    std::vector<std::string> roots;
    char buffer[kDriveListBytes] = {};
    const DWORD length = GetLogicalDriveStringsA(kDriveListBytes, buffer);
    // Zero is a failure. A result above the buffer size is the size that would be needed, so a
    // list that does not fit yields no drives.
    if (length == 0 || length > kDriveListBytes)
        return roots;
    // The list runs "C:\", NUL, "D:\", NUL, NUL. Each step skips a root and its NUL, and the final
    // empty string ends the loop.
    for (const char* root = buffer; *root; root += lstrlenA(root) + 1) {
        if (GetDriveTypeA(root) == DRIVE_CDROM)
            roots.emplace_back(root);
    }
    return roots;
}

bool SystemStartup::HasMedium(const std::string& root) {
    // An empty drive must not bring up the system's "no disk" box.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, clusters = 0;
    const bool readable =
        GetDiskFreeSpaceA(root.c_str(), &sectors, &bytes, &freeClusters, &clusters) != FALSE;
    // The previous mode is put back whatever the drive answered, so only this probe runs silently.
    SetErrorMode(previous);
    return readable;
}

bool SystemStartup::ReadItems(bool stateFile, const RunMode& mode, RunSettings& settings,
                              ItemList& items) {
    const std::string path = WorkFilePath(stateFile ? kStateFileName : kSetupIniName);
    // A save that was cut off between its renames is repaired first, so a missing state file is
    // read back from its backup.
    if (stateFile)
        RecoverStateFile(path);
    const bool read = ReadSetupItemsFile(path, mode, settings, items, notice_);
    if (read)
        LogEvent(LogText() << (stateFile ? "State file" : "Setup INI") << " check: " << path
                           << " read, " << items.size() << " items on tab 0" << mode.SelectedTab
                           << ", platform '" << settings.PlatformName << "'"
                           << (settings.InitialDir.empty() ? "" : ", CD root ")
                           << settings.InitialDir);
    return read;
}

bool SystemStartup::CreateStateFile(const std::string& initialDir) {
    return ::CreateStateFile(WorkFilePath(kSetupIniName), StateFilePath(), initialDir);
}

std::string SystemStartup::StateFilePath() {
    return WorkFilePath(kStateFileName);
}

void SystemStartup::DetectInstalledStates(ItemList& items) {
    ::DetectInstalledStates(items);
    const std::vector<BlockingCheck> blocking = CheckBlockingPrerequisites(items);
    for (size_t i = 0; i < items.size(); ++i) {
        // blocking may hold fewer entries than items. An item beyond it gets -1 and is logged with
        // no prerequisite.
        const int prerequisite = i < blocking.size() ? blocking[i].prerequisite : -1;
        LogEvent(DescribeListedItem(
            items[i], prerequisite >= 0 ? &items[static_cast<size_t>(prerequisite)] : nullptr));
    }
}

bool SystemStartup::MinimiseCdMenu() {
    return MinimiseCdMenuWindow();
}

bool SystemStartup::LaunchCommand(const std::string& command) {
    return static_cast<bool>(::LaunchCommand(command));
}

bool SystemStartup::AskYesNoBox(const std::string& question, const std::string& title) {
    // Only Yes gives true; any other result gives false.
    return ShowMessageBox(nullptr, question, title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void SystemStartup::ShowStartMessage(const StartMessage& message, const std::string& title) {
    // A command-line warning belongs to the main window and uses the fixed caption. Any other
    // message has no owner and takes the given title.
    if (message.commandLineWarning)
        ShowMessageBox(owner_, message.text, kCommandLineErrorCaption, MB_OK | MB_ICONWARNING);
    else
        ShowMessageBox(nullptr, message.text, title, MB_OK);
}

void SystemStartup::Log(const std::string& line) {
    LogEvent(line);
}
