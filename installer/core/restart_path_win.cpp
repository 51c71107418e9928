/*
 * Runs the restart path's steps. Context gathers the owner and title, plus a box function that is
 * routed through the window thread. Command builds the resume command from the Windows folder, the
 * program path, the tab and the extra arguments. PrepareRestart chains the copy, the registration,
 * the save and the restart. Only the folder copy remembers its outcome, in an atomic flag. Every
 * other call builds its context and command afresh, so it reads the current title, tab and
 * settings.
 */
#include "installer/core/restart_path_win.h"

#include "common/file_system_win.h"
#include "common/log_win.h"
#include "common/message_box_win.h"
#include "common/system_error_text_win.h"
#include "common/trace_win.h"
#include "common/language_service.h"
#include "common/windows_version_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/unattended.h"
#include "installer/core/work_file_path.h"

#include <windows.h>

namespace {

constexpr std::size_t kWindowsFolderChars = 255;

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    // GetModuleFileNameA returns MAX_PATH when the path was cut short, so a cut path and a failure
    // both give the empty text.
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
}

} // namespace

ResumeContext RestartPath::Context() const {
    ResumeContext context;
    context.title = state_.title;
    context.owner = window_.Window();
    // Every box of this path is shown on the window thread and owned by the main window, so
    // that it never hides under the top-most window.
    context.showBox = [&window = window_](HWND, const std::string& text, const std::string& caption,
                                          UINT flags) {
        // text, caption and flags are captured by value, so they stay valid while the box waits
        // its turn on the window thread. The box's answer is not returned to the caller.
        window.Ask([&window, text, caption,
                    flags] { return ShowMessageBox(window.Window(), text, caption, flags); },
                   0);
    };
    context.libraryPath = libraryPath;
    context.vistaOrLater = IsVistaOrLater();
    return context;
}

ResumeCommand RestartPath::Command() const {
    return BuildResumeCommand(WindowsFolder(kWindowsFolderChars), ProgramPath(),
                              state_.mode.SelectedTab, ResumeExtraArguments(args_));
}

void RestartPath::CopyFolderOnce(const ResumeContext& context) {
    // copied_ is set only after a successful copy, so a failed copy is tried again the next time
    // the restart path runs.
    if (copied_.load())
        return;
    const std::string target = CopyTargetFolder(WindowsFolder(kWindowsFolderChars));
    if (CopyInstallerFolder(ProgramFolder(), target)) {
        LogEvent("Restart path: installer folder copied to " + target);
        copied_.store(true);
        return;
    }
    LogEvent("Restart path: copying the installer folder to " + target + " failed");
    // A failed copy is shown to the user but does not stop the path; registration and saving still
    // follow.
    if (context.showBox)
        context.showBox(context.owner, kCopyFailedText, kCopyFailedCaption,
                        MB_OK | MB_ICONEXCLAMATION);
}

bool RestartPath::PrepareRestart(const ItemList& items, const std::function<bool()>& cancelled) {
    const ResumeContext context = Context();
    CopyFolderOnce(context);
    // This is checked after the copy, which can take a while, and before anything is registered.
    if (cancelled()) {
        LogEvent("Restart path: Cancel confirmed on the way; no restart");
        return false;
    }
    const ResumeCommand command = Command();
    const bool registered = RegisterResume(context, command);
    LogEvent(LogText() << "Restart path: resume entry " << (registered ? "made" : "NOT made")
                       << (context.vistaOrLater ? " (log-on task)" : " (RunOnce value)"));
    // A failed registration is only reported, and the path goes on to the save and the restart.
    if (!registered && askOk_)
        askOk_(Translate(kResumeNotRegisteredText));
    // When the save fails, cancelled() is not asked. The second check catches a Cancel that was
    // confirmed during the save.
    if (!SaveProgress(items) || cancelled()) {
        LogEvent("Restart path: no restart (the progress is not safe or Cancel was confirmed)");
        return false;
    }
    const bool restarting = restartMachine(state_.settings.PlatformName);
    LogEvent(LogText() << "Restart path: Windows restart "
                       << (restarting ? "accepted" : "refused"));
    return restarting;
}

bool RestartPath::SaveProgress(const ItemList& items) {
    const std::string stateFile = WorkFilePath(kStateFileName);
    StateFileError error;
    if (SaveItemStates(WorkFilePath(kSetupIniName), stateFile, items,
                       state_.settings.SupportDrovaneLevel, askOk_, ReplaceMethod::Auto, &error)) {
        LogEvent("Restart path: progress saved in " + stateFile);
        return true;
    }
    TraceFailureCode("SaveItemStates", error.code);
    // The file that failed: the state file, or the new copy written beside it.
    const std::string file = error.file.empty() ? stateFile : error.file;
    if (askOk_)
        askOk_(kProgressNotSavedText + file + ": " + SystemErrorText(error.code) + "\n" +
               kProgressNotSavedEnd);
    return false;
}

void RestartPath::KeepResumeEntry() {
    const ResumeContext context = Context();
    // Vista or later needs nothing here, because its log-on task outlives the start.
    if (!context.vistaOrLater)
        RegisterResume(context, Command());
}

void RestartPath::RemoveResume() {
    ::RemoveResume(Context());
}
