/*
 * Implements the worker's machine actions and the RunLoop that owns the worker thread. Each action
 * either forwards to a detection, launch or finish-wait helper or calls an optional hook, and an
 * unset hook does nothing. Start copies the items and sets the phase before the thread runs
 * RunInstallLoop. StopAndWait moves the session to Finishing and keeps the window thread's
 * messages moving until the worker ends.
 */
#include "installer/engine/run_loop_win.h"

#include "installer/detection/installed_state_win.h"
#include "installer/engine/launch_command_win.h"
#include "installer/engine/window_thread_win.h"

bool SystemRunActions::Launch(const std::string& command) {
    return static_cast<bool>(LaunchCommand(command));
}

void SystemRunActions::WaitForFinish(const FinishTerm& action) {
    FinishWaitOptions options;
    options.PollIntervalMs = pollIntervalMs;
    // StopWaits sets this flag, so a wait already in progress can end early.
    options.Stop = &stop_;
    WaitForFinishResult(action, options);
}

void SystemRunActions::RedetectInstalledVersion(ITEM& item) {
    EvaluateInstalledVersion(item);
}

bool SystemRunActions::PrepareRestart(const ItemList& items, size_t index) {
    // An unset hook counts as a refused restart.
    return prepareRestart && prepareRestart(items, index);
}

void SystemRunActions::RemoveResume() {
    if (removeResume)
        removeResume();
}

void SystemRunActions::PauseWait() {
    Sleep(pauseWaitMs);
}

void SystemRunActions::SaveProgress(const ItemList& items) {
    if (saveProgress)
        saveProgress(items);
}

void SystemRunActions::BeginChange() {
    if (beginChange)
        beginChange();
}

void SystemRunActions::EndChange(bool nothingInstalled) {
    if (endChange)
        endChange(nothingInstalled);
}

RunLoop::~RunLoop() {
    StopAndWait();
}

void RunLoop::StopAndWait() {
    if (!thread_.Running())
        return;
    // From Installing or Paused this gives Finishing, which the worker reads as a stop request
    // through StopRequested.
    session_.Apply(RunEvent::WindowClosed);
    PumpMessagesWhile([this] { return thread_.Running(); }, OnQuit::Ignore);
}

bool RunLoop::Start(const ItemList& items, const std::string& initialDir) {
    if (thread_.Running())
        return false;
    items_ = items;
    initialDir_ = initialDir;
    // Running is set before the thread exists, so the phase never reads NotRunning while the
    // worker starts; a failed start puts NotRunning back.
    session_.SetPhase(RunPhase::Running);
    const bool started =
        thread_.Start([this] { RunInstallLoop(items_, initialDir_, session_, actions_, view_); });
    if (!started)
        session_.SetPhase(RunPhase::NotRunning);
    return started;
}

ItemList RunLoop::Items() const {
    return items_;
}
