#include "installer/core/app_start_win.h"
#include "common/message_box_win.h"

#include "common/file_system_win.h"
#include "common/language_service.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/core/command_line.h"
#include "installer/core/form_run_view_win.h"
#include "installer/core/form_selection_view_win.h"
#include "installer/core/form_startup_window_win.h"
#include "installer/core/install_run_win.h"
#include "installer/core/restart_path_win.h"
#include "installer/core/run_log_win.h"
#include "installer/core/run_end_win.h"
#include "installer/core/startup_system_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/unattended.h"
#include "installer/core/work_file_path.h"
#include "installer/detection/device_driver_win.h"
#include "installer/engine/restore_point_win.h"
#include "installer/engine/selection.h"
#include "installer/ui/main_form_win.h"
#include "installer/ui/notice_win.h"

#include <memory>

namespace {

constexpr char kMessageCaption[] = "Drovane";
constexpr char kAnimationFile[] = "copy.avi";
constexpr char kAnimation16File[] = "16copy.avi";

void AskOkOn(TFormOB& form, const std::string& text) {
    form.QuestionDialog().AskQuestion(text, kModeOK);
}

// Unattended: the boxes and questions nobody will answer get the answer that goes on.
int AnswerBoxForTheUser(HWND, const std::string&, const std::string&, UINT flags) {
    const UINT buttons = flags & MB_TYPEMASK;
    return UnattendedQuestionAnswer(buttons == MB_YESNO || buttons == MB_YESNOCANCEL);
}

int AnswerQuestionForTheUser(const std::string&, int mode) {
    return UnattendedQuestionAnswer(mode == kModeYesNo);
}

// The installer for the life of the process. Members are destroyed in reverse order: the run
// (which ends its worker) goes before what the worker calls and before the window.
struct Installer {
    Installer(HINSTANCE instanceIn, std::vector<std::string> argsIn)
        : instance(instanceIn), args(std::move(argsIn)) {}

    HINSTANCE instance;
    std::vector<std::string> args;
    StartupState state;
    TFormOB form;
    std::unique_ptr<SystemStartup> system;
    std::unique_ptr<FormRunView> runView;
    std::unique_ptr<InstallRun> run;
    std::unique_ptr<RestartPath> restart;
    std::unique_ptr<FormStartupWindow> window;
    std::unique_ptr<RunEnd> runEnd;

    // Window creation only creates the window; its clip comes from the program's folder.
    bool CreateMainWindow() {
        if (!form.Create(instance))
            return false;
        std::string clip =
            ProgramFolder() + "\\" + (form.ColourDepth() <= 4 ? kAnimation16File : kAnimationFile);
        if (!FileExists(clip)) {
            ShowNotice(clip + kAnimationMissingSuffix);
            clip.clear();
        }
        form.SetAnimationClip(clip);
        return true;
    }

    void CreateParts() {
        system = std::make_unique<SystemStartup>(form.Window(), ShowNotice);
        runView = std::make_unique<FormRunView>(form, state.items);
        run = std::make_unique<InstallRun>(form.Window(), *runView);
        form.AttachSession(run->Session());
        // The restart path runs on the worker: its questions wait for the window's answer.
        restart = std::make_unique<RestartPath>(state, run->Window(), args,
                                                [this](const std::string& text) {
                                                    run->Window().Ask(
                                                        [this, text] {
                                                            AskOkOn(form, text);
                                                            return 0;
                                                        },
                                                        0);
                                                });
        window = std::make_unique<FormStartupWindow>(instance, form, state, *run);
        runEnd = std::make_unique<RunEnd>(form, *run, state);
    }

    void ConnectRun() {
        run->Session().onEvent = LogRunEvent;
        form.onStartRun = [this] {
            LogRunStart(state.items, run->Session().Reboots());
            run->PrepareAndStart(state.items, state.settings,
                                 [this](const std::string& text) { AskOkOn(form, text); });
        };
        form.onConfirmCancel = [this] {
            const bool confirmed = run->ConfirmCancel(
                [this](const std::string& question) { return form.AskYesNo(question); });
            // Unattended, a cancelled run ends the program once its worker has stopped.
            if (confirmed && state.mode.Unattended)
                PostQuitMessage(kExitCancelled);
            return confirmed;
        };
        form.onRebuildList = [this] { ReinitialiseItems(state, *system, *window); };
    }

    void ConnectRestart() {
        run->Actions().prepareRestart = [this](const ItemList& items, size_t) {
            const bool restarting =
                restart->PrepareRestart(items, [this] { return run->Session().StopRequested(); });
            if (restarting && state.mode.Unattended)
                run->Window().Post([] { PostQuitMessage(kExitRestarted); });
            return restarting;
        };
        run->Actions().saveProgress = [this](const ItemList& items) {
            SaveItemStates(WorkFilePath(kSetupIniName), WorkFilePath(kStateFileName), items,
                           state.settings.SupportDrovaneLevel, nullptr);
        };
        run->Actions().removeResume = [this] { restart->RemoveResume(); };
        form.onRemoveResume = [this] { restart->RemoveResume(); };
        window->onResumedRun = [this] { restart->KeepResumeEntry(); };
        runView->onStoppedByItself = [this] {
            if (state.mode.Unattended)
                PostQuitMessage(kExitFailed);
        };
        form.onFinishTimer = [this] { runEnd->OnFinishTimer(); };
    }

    // A drivers run is wrapped in a restore point, unless the command line leaves it out.
    void ConnectRestorePoint() {
        if (state.mode.SelectedTab != 0 || HasNoRestorePointSwitch(args))
            return;
        run->Actions().beginChange = [] { BeginDriverRestorePoint(WorkFilePath(kStateFileName)); };
        run->Actions().endChange = [](bool nothingInstalled) {
            EndDriverRestorePoint(WorkFilePath(kStateFileName), nothingInstalled);
        };
    }

    // The start-up sequence that the command line names; false when the program is to end.
    bool Start() {
        const StartPlan plan = PlanStart(args);
        state.mode.Recover = HasRecoverSwitch(args);
        state.mode.Unattended = HasQuietSwitch(args);
        if (state.mode.Unattended)
            form.QuestionDialog().answerFor = AnswerQuestionForTheUser;
        form.RecoverMode = state.mode.Recover;
        form.QuestionDialog().SingleItemNumber = plan.singleItemNumber;
        if (plan.singleItemNumber > 0)
            form.ShowWizardBanner();
        // The tab is known from the command line before a resumed run starts its worker.
        state.mode.SelectedTab = plan.selectedTab;
        ConnectRestorePoint();
        RunStartPlanSequence(plan, state, *system, *window);
        return !window->Terminated();
    }
};

// Returns the code the program was told to end with.
int RunMessageLoop() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The code of the quit message a failed start-up posted.
int PostedQuitCode() {
    MSG message{};
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)
               ? static_cast<int>(message.wParam)
               : 0;
}

} // namespace

int RunDrovane(HINSTANCE instance, const std::vector<std::string>& args) {
    const bool unattended = HasQuietSwitch(args);
    if (unattended)
        SetMessageBoxSink(AnswerBoxForTheUser);
    const int failed = unattended ? kExitFailed : 0;
    // Held until the process ends; never released or closed.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
    if (!mutex) {
        ShowMessageBox(nullptr, kMutexFailed, kMessageCaption, MB_OK | MB_ICONSTOP);
        return failed;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        ShowMessageBox(nullptr, kAlreadyRunning, kMessageCaption, MB_OK | MB_ICONSTOP);
        return failed;
    }
    // The devices are enumerated while the window is built and the items are read.
    PrefetchDeviceSnapshot();
    BindLanguageService();
    Installer installer(instance, args);
    if (!installer.CreateMainWindow())
        return failed;
    installer.CreateParts();
    ConnectSelection(installer.form, installer.state.items);
    installer.ConnectRun();
    installer.ConnectRestart();
    const int code = installer.Start() ? RunMessageLoop() : PostedQuitCode();
    // Nothing is freed under a worker that is still busy.
    installer.run->Shutdown();
    return unattended ? code : 0;
}
