#include "installer/core/install_run_win.h"

#include "common/language_service.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"

InstallRun::InstallRun(HWND window) : view_(window), loop_(actions_, view_) {}

InstallRun::~InstallRun() {
    actions_.StopWaits();
    loop_.Cancel();
}

bool InstallRun::PrepareAndStart(const ItemList& items, const RunSettings& settings,
                                 const NoticeFn& askOk) {
    SaveItemStates(WorkFilePath(kSetupIniName), WorkFilePath(kStateFileName), items,
                   settings.SupportDrovaneLevel, askOk);
    return StartRunThread(items, settings);
}

bool InstallRun::StartRunThread(const ItemList& items, const RunSettings& settings) {
    return loop_.Start(items, settings.InitialDir);
}

void InstallRun::FollowRunState(int runState) {
    if (runState == int(RunRequest::Install) || runState == int(RunRequest::Finish) ||
        runState == int(RunRequest::Pause))
        loop_.Request(RunRequest(runState));
}

bool InstallRun::ConfirmCancel(const std::function<bool(const std::string&)>& askYesNo) {
    if (!askYesNo(Translate(kConfirmCancelQuestion)))
        return false;
    actions_.RemoveResume();
    return true;
}
