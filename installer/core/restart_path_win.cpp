#include "installer/core/restart_path_win.h"

#include "common/ascii_text.h"
#include "common/file_system_win.h"
#include "common/language_service.h"
#include "common/windows_version_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"

#include <windows.h>

namespace {

constexpr std::size_t kWindowsFolderChars = 255;

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

// The command line's "-i" argument as typed, so that single-item mode survives the restart.
std::string ItemArgument(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (ToLowerAscii(arg).find("-i") != std::string::npos)
            return arg;
    }
    return {};
}

} // namespace

ResumeContext RestartPath::Context() const {
    ResumeContext context;
    context.title = state_.title;
    context.owner = owner_;
    context.libraryPath = libraryPath;
    context.vistaOrLater = IsVistaOrLater();
    return context;
}

ResumeCommand RestartPath::Command() const {
    return BuildResumeCommand(WindowsFolder(kWindowsFolderChars), ProgramPath(),
                              state_.mode.SelectedTab, ItemArgument(args_));
}

void RestartPath::CopyFolderOnce(const ResumeContext& context) {
    if (copied_.load())
        return;
    const std::string target = CopyTargetFolder(WindowsFolder(kWindowsFolderChars));
    if (CopyInstallerFolder(ProgramFolder(), target)) {
        copied_.store(true);
        return;
    }
    if (context.showBox)
        context.showBox(nullptr, kCopyFailedText, kCopyFailedCaption, MB_OK | MB_ICONEXCLAMATION);
}

bool RestartPath::PrepareRestart(const ItemList& items) {
    const ResumeContext context = Context();
    CopyFolderOnce(context);
    if (!RegisterResume(context, Command()) && askOk_)
        askOk_(Translate(kResumeNotRegisteredText));
    SaveItemStates(WorkFilePath(kSetupIniName), WorkFilePath(kStateFileName), items,
                   state_.settings.SupportDrovaneLevel, askOk_);
    return RestartMachine(state_.settings.PlatformName);
}

void RestartPath::RemoveResume() {
    ::RemoveResume(Context());
}
