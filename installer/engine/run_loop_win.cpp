#include "installer/engine/run_loop_win.h"

#include "installer/detection/installed_state_win.h"
#include "installer/engine/launch_command_win.h"

namespace {

constexpr DWORD kEndGraceMs = 5000;

} // namespace

bool SystemRunActions::Launch(const std::string& command) {
    return static_cast<bool>(LaunchCommand(command));
}

void SystemRunActions::WaitForFinish(const FinishTerm& action) {
    FinishWaitOptions options;
    options.PollIntervalMs = pollIntervalMs;
    options.Stop = &stop_;
    WaitForFinishResult(action, options);
}

void SystemRunActions::RedetectInstalledVersion(ITEM& item) {
    EvaluateInstalledVersion(item);
}

bool SystemRunActions::PrepareRestart(const ItemList& items, size_t index) {
    return prepareRestart && prepareRestart(items, index);
}

void SystemRunActions::RemoveResume() {
    if (removeResume)
        removeResume();
}

void SystemRunActions::PauseWait() {
    Sleep(pauseWaitMs);
}

RunLoop::~RunLoop() {
    if (thread_.Running()) {
        Cancel();
        thread_.WaitForEnd(kEndGraceMs);
    }
}

bool RunLoop::Start(const ItemList& items, const std::string& initialDir) {
    if (thread_.Running())
        return false;
    items_ = items;
    initialDir_ = initialDir;
    control_.Request(RunRequest::Install);
    control_.SetPhase(RunPhase::Running);
    const bool started =
        thread_.Start([this] { RunInstallLoop(items_, initialDir_, control_, actions_, view_); });
    if (!started)
        control_.SetPhase(RunPhase::NotRunning);
    return started;
}

ItemList RunLoop::Items() const {
    return items_;
}
