/*
 * Carries out the run's entry points by handing each to the session, the machine's actions and the
 * worker loop that the constructor wires together. PrepareAndStart saves the ticks before it
 * starts the worker. StartRunThread applies Go itself and does not save. Shutdown releases the
 * waits before it waits for the worker.
 */
#include "installer/core/install_run_win.h"

#include "common/language_service.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"

InstallRun::InstallRun(HWND window, RunView& formView)
    : window_(window), view_(window_, formView), loop_(session_, actions_, view_) {}

InstallRun::~InstallRun() {
    Shutdown();
}

bool InstallRun::PrepareAndStart(const ItemList& items, const RunSettings& settings,
                                 const NoticeFn& askOk) {
    SaveItemStates(WorkFilePath(kSetupIniName), WorkFilePath(kStateFileName), items,
                   settings.SupportDrovaneLevel, askOk);
    return loop_.Start(items, settings.InitialDir);
}

bool InstallRun::StartRunThread(const ItemList& items, const RunSettings& settings) {
    // A resumed start has no click on Go, so the event is applied here. PrepareAndStart expects
    // the session to be Installing already.
    session_.Apply(RunEvent::Go);
    return loop_.Start(items, settings.InitialDir);
}

bool InstallRun::ConfirmCancel(const std::function<bool(const std::string&)>& askYesNo) {
    session_.Apply(RunEvent::CancelAsked);
    if (!askYesNo(Translate(kConfirmCancelQuestion))) {
        session_.Apply(RunEvent::CancelRefused);
        return false;
    }
    session_.Apply(RunEvent::CancelConfirmed);
    // The resume entry is removed only after Yes, so a refused Cancel leaves the restart path able
    // to resume.
    actions_.RemoveResume();
    return true;
}

void InstallRun::Shutdown() {
    // The window's waits and the actions' waits are given up first, so a worker that is blocked on
    // a question or a finish wait can return while StopAndWait waits for it.
    window_.GiveUpWaits();
    actions_.StopWaits();
    loop_.StopAndWait();
}
