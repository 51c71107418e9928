#include "installer/core/app_start_win.h"

#include "common/ascii_text.h"
#include "common/file_system_win.h"
#include "common/language_service.h"
#include "installer/catalogue/read_setup_items_win.h"
#include "installer/core/command_line.h"
#include "installer/core/work_file_path.h"
#include "installer/detection/installed_state_win.h"
#include "installer/ui/main_form_win.h"
#include "installer/ui/notice_win.h"

namespace {

constexpr char kMessageCaption[] = "Drovane";
constexpr char kAnimationFile[] = "copy.avi";
constexpr char kAnimation16File[] = "16copy.avi";
constexpr char kJapanese[] = "japanese";
constexpr BYTE kShiftJisCharSet = 128;

int ScreenColourDepth() {
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

// The run state that the main window keeps for the life of the process.
struct Installer {
    std::vector<std::string> args;
    std::string title = kAppTitle;
    int colourDepth = 0;
    std::string setupIniName;
    std::string stateFileName;
    std::string animationFile;
    RunMode mode;
    RunSettings settings;
    ItemList items;
    MainForm form;
    bool terminated = false;

    void Terminate() { terminated = true; }

    void ShowPlainMessage(const std::string& text) {
        MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK);
    }

    void ShowPlanMessages(const StartPlan& plan) {
        for (const StartMessage& message : plan.messages) {
            if (message.commandLineWarning)
                MessageBoxA(form.Window(), message.text.c_str(), kCommandLineErrorCaption,
                            MB_OK | MB_ICONWARNING);
            else
                ShowPlainMessage(message.text);
        }
    }

    bool ReadItems(const std::string& fileName) {
        // Recover mode is asked of the command line each time it matters.
        mode.Recover = HasRecoverSwitch(args);
        return ReadSetupItemsFile(WorkFilePath(fileName), mode, settings, items,
                                  [](const std::string& text) { ShowNotice(text); });
    }

    void ShowItems() {
        DetectInstalledStates(items);
        form.FillItemList(items, mode.SelectedTab);
        form.ApplyWindowState();
        form.Show();
    }

    void NormalSequence() {
        if (!ReadItems(setupIniName)) {
            MessageBoxA(nullptr, kRunLauncherFirst, kMessageCaption, MB_OK);
            Terminate();
            return;
        }
        if (settings.SupportDrovaneLevel == 2)
            title = kMessageCaption;
        if (mode.Recover) {
            for (ITEM& item : items) {
                item.Install.Reboot = "0";
                item.Uninstall.Reboot = "0";
            }
        }
        ShowItems();
    }

    void ResumeSequence(const std::string& parameter) {
        if (!ReadItems(stateFileName)) {
            // Without a state file the run starts afresh with the same tab.
            StartPlan normal;
            normal.title = title;
            PlanNormalStart(parameter, normal);
            StartNormal(normal);
            return;
        }
        if (settings.SupportDrovaneLevel == 2)
            title = kMessageCaption;
        ShowItems();
    }

    void StartNormal(const StartPlan& plan) {
        ShowPlanMessages(plan);
        if (plan.start == StartKind::Terminate) {
            Terminate();
            return;
        }
        mode.SelectedTab = plan.selectedTab;
        NormalSequence();
    }

    // The main window and what it shows with: colour depth, list character set, animation.
    bool CreateMainWindow(HINSTANCE instance) {
        if (!form.Create(instance))
            return false;
        colourDepth = ScreenColourDepth();
        if (EqualsNoCase(LangName(), kJapanese))
            form.SetListCharSet(kShiftJisCharSet);
        animationFile =
            ProgramFolder() + "\\" + (colourDepth <= 4 ? kAnimation16File : kAnimationFile);
        if (!FileExists(animationFile)) {
            ShowNotice(animationFile + kAnimationMissingSuffix);
            animationFile.clear();
        }
        form.SetAnimationClip(animationFile);
        return true;
    }

    // The start plan of the command line: which sequence runs, or none.
    void RunStartPlan() {
        setupIniName = kSetupIniName;
        stateFileName = kStateFileName;
        settings.InitialDir.clear();
        mode.SelectedTab = 0;
        mode.SingleItemNumber = 0;

        StartPlan plan = PlanStart(args);
        title = plan.title;
        mode.SingleItemNumber = plan.singleItemNumber;
        switch (plan.start) {
        case StartKind::Resume:
            ShowPlanMessages(plan);
            mode.SelectedTab = plan.selectedTab;
            ResumeSequence(plan.modeParameter);
            break;
        case StartKind::Normal:
        case StartKind::Terminate:
            StartNormal(plan);
            break;
        }
    }
};

void RunMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

} // namespace

void RunDrovane(HINSTANCE instance, const std::vector<std::string>& args) {
    // Held until the process ends; never released or closed.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kMutexName);
    if (!mutex) {
        MessageBoxA(nullptr, kMutexFailed, kMessageCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        MessageBoxA(nullptr, kAlreadyRunning, kMessageCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    BindLanguageService();
    Installer installer;
    installer.args = args;
    if (!installer.CreateMainWindow(instance))
        return;
    installer.RunStartPlan();
    if (installer.terminated)
        return;
    RunMessageLoop();
}
