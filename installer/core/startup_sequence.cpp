/*
 * Holds the start-up's decisions. RunStartPlanSequence shows the plan's messages and then branches
 * to the resume or the normal sequence. The resume sequence falls back to a normal plan when the
 * state file cannot be read. The normal sequence reads the setup INI, finds the CD root, creates
 * the state file and fills the list, then picks recover, single item, plain list or action choice.
 * Every step reaches the machine or the window only through the two interfaces, and StartupState
 * carries the mode, settings, items and title between the steps.
 */
#include "installer/core/startup_sequence.h"

#include "installer/catalogue/item_progress.h"

#include "common/language_service.h"
#include "installer/core/state_file.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/selection.h"

namespace {

constexpr char kLogoTitle[] = "Drovane";

void ApplySupportLevel(const StartupState& state, StartupWindow& window) {
    // Only level 2 replaces the plan's title and shows the banner; other levels leave both as they
    // are.
    if (state.settings.SupportDrovaneLevel == 2) {
        window.SetTitle(kLogoTitle);
        window.ShowLogoBanner();
    }
}

// This is used for recover starts only: both Reboot fields of every item become "0" before the
// list is built.
void ClearRebootFlags(ItemList& items) {
    for (ITEM& item : items) {
        item.Install.Reboot = "0";
        item.Uninstall.Reboot = "0";
    }
}

int IndexOfNumber(const ItemList& items, int number) {
    // The match is on text, so number 7 matches an item numbered "7" but not "07".
    const std::string wanted = std::to_string(number);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Number == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

void SingleItemStart(StartupState& state, StartupSystem& system, StartupWindow& window) {
    const int chosen = IndexOfNumber(state.items, state.mode.SingleItemNumber);
    // A negative index means no item carries the number.
    if (chosen < 0) {
        // Nothing to install or ask about: end like a failed check.
        window.AskOk(kNoSuchItemPrefix + std::to_string(state.mode.SingleItemNumber) +
                     kNoSuchItemSuffix);
        window.Terminate();
        return;
    }
    window.SetTicked(size_t(chosen), true);
    const int pending = FirstPendingPrerequisite(state.items, size_t(chosen));
    // When a prerequisite is still pending, Yes sends the ticked list through Go and shows the
    // window, and No ends the installer with nothing started.
    if (pending >= 0) {
        const std::string question = InstallFirstQuestionText(state.items[size_t(pending)].Title,
                                                              state.items[size_t(chosen)].Title);
        if (system.AskYesNoBox(question, state.title)) {
            window.ClickGo();
            window.ShowWindow();
        } else {
            window.Terminate();
        }
        return;
    }
    // With nothing pending, the item's own command is started and the installer ends without
    // showing its window. The installer ends whether or not the launch succeeded.
    system.LaunchCommand(BuildItemCommand(state.settings.InitialDir, state.items[size_t(chosen)],
                                          kDirectStartSwitch));
    window.Terminate();
}

bool AnyNotInstallable(const ItemList& items) {
    // A single item that is not installable is enough to leave out the action choice.
    for (const ITEM& item : items) {
        if (!item.Installable)
            return true;
    }
    return false;
}

void FillList(StartupState& state, StartupSystem& system, StartupWindow& window) {
    window.ShowProgress(false);
    // Detection runs before the list is filled, so the rows' first ticks see the installed states.
    system.DetectInstalledStates(state.items);
    window.FillItemList(state.items);
}

void ShowStartOfSelection(StartupState& state, StartupSystem& system, StartupWindow& window) {
    if (state.mode.Recover) {
        system.Log("Recover start: every ticked item is installed at once");
        // Go is clicked at once and the window is disabled, so the recover run goes ahead without
        // a choice by the user.
        window.ClickGo();
        window.EnableWindow(false);
        window.ShowWindow();
        return;
    }
    // A single-item start returns before the CD menu is minimised, so that menu stays as it was.
    if (state.mode.SingleItemNumber > 0) {
        SingleItemStart(state, system, window);
        return;
    }
    system.Log(system.MinimiseCdMenu() ? "CD menu window minimised" : "No CD menu window");
    if (AnyNotInstallable(state.items)) {
        system.Log("An item cannot be installed here: the list is shown without the action "
                   "choice");
        window.ShowWindow();
        return;
    }
    system.Log("The action choice is shown");
    const std::string& platform = state.settings.PlatformName;
    // An empty platform name is shown as the default text.
    window.ShowActionChoice(platform.empty() ? kDefaultPlatformText : platform,
                            state.mode.SelectedTab);
}

} // namespace

std::string FindSupportCd(StartupSystem& system, StartupWindow& window) {
    // The drives are listed once. A drive that appears while the prompt is open is not seen by the
    // second attempt.
    const std::vector<std::string> roots = system.CdRomRoots();
    for (int attempt = 0; attempt < kCdAttempts; ++attempt) {
        std::string looked;
        for (const std::string& root : roots) {
            const bool medium = system.HasMedium(root);
            if (medium && system.FileExists(root + kVerTagFile))
                return root;
            looked += " " + root + (medium ? " (no " + std::string(kVerTagFile) + ")" : " (empty)");
        }
        system.Log("CD check: no CD-ROM drive holds the Support CD:" +
                   (looked.empty() ? std::string(" there is no CD-ROM drive") : looked));
        window.AskOk(Translate(kInsertSupportCd));
    }
    return {};
}

bool LocateCdRoot(std::string& initialDir, StartupSystem& system, StartupWindow& window) {
    // The file name is appended with no separator, so initialDir must end with a backslash.
    if (!initialDir.empty() && system.FileExists(initialDir + kVerTagFile)) {
        system.Log("CD check: " + initialDir + kVerTagFile + " found");
        return true;
    }
    const std::string folder = system.ProgramFolder();
    if (system.FileExists(folder + "..\\" + kLauncherFile)) {
        // For example, with the program in "D:\Setup\Drovane\", the launcher is at
        // "D:\Setup\Drovane\..\Vorlupe.exe", and the root becomes "D:\Setup\Drovane\..\..\", which
        // is D:\. The path is left unnormalised.
        initialDir = folder + "..\\..\\";
        system.Log("CD check: " + std::string(kLauncherFile) + " lies one folder up: CD root " +
                   initialDir);
    } else {
        initialDir = FindSupportCd(system, window);
        system.Log(initialDir.empty() ? "CD check: Support CD not found: the installer ends"
                                      : "CD check: Support CD found in " + initialDir);
    }
    return !initialDir.empty();
}

std::string StartPlanText(const StartPlan& plan, bool recover) {
    static const char* const kKinds[] = {"normal", "resume", "none (the installer ends)"};
    // The index is the StartKind value converted to int.
    std::string text = std::string("Start: ") + kKinds[static_cast<int>(plan.start)];
    if (plan.start != StartKind::Terminate)
        text += ", mode parameter '" + plan.modeParameter + "', tab 0" +
                std::to_string(plan.selectedTab);
    if (plan.singleItemNumber > 0)
        text += ", single item " + std::to_string(plan.singleItemNumber);
    return text + (recover ? ", recover" : "");
}

void RunNormalSequence(StartupState& state, StartupSystem& system, StartupWindow& window) {
    if (!system.ReadItems(false, state.mode, state.settings, state.items)) {
        system.Log("Setup INI check: cannot be read: the installer ends");
        window.AskOk(kPleaseRunLauncher);
        window.Terminate();
        return;
    }
    ApplySupportLevel(state, window);
    if (state.mode.Recover)
        ClearRebootFlags(state.items);
    // The CD check comes after the read, because InitialDir is one of the settings that the read
    // fills.
    if (!LocateCdRoot(state.settings.InitialDir, system, window)) {
        window.Terminate();
        return;
    }
    // The state file is created before the list is filled, so a run is never offered without a
    // state file to save into.
    if (!system.CreateStateFile(state.settings.InitialDir)) {
        system.Log("State file check: " + system.StateFilePath() +
                   " cannot be created: the installer ends");
        window.AskOk(kCannotCreateLogFile + system.StateFilePath());
        window.Terminate();
        return;
    }
    system.Log("State file check: " + system.StateFilePath() + " created");
    FillList(state, system, window);
    window.ApplyWindowState();
    ShowStartOfSelection(state, system, window);
}

void RunStartPlanSequence(const StartPlan& plan, StartupState& state, StartupSystem& system,
                          StartupWindow& window) {
    // The title is set before the messages, so they are shown under the plan's title.
    state.title = plan.title;
    system.Log(StartPlanText(plan, state.mode.Recover));
    window.SetTitle(state.title);
    state.mode.SingleItemNumber = plan.singleItemNumber;
    for (const StartMessage& message : plan.messages)
        system.ShowStartMessage(message, state.title);
    // The installer ends only after the plan's messages have been shown.
    if (plan.start == StartKind::Terminate) {
        window.Terminate();
        return;
    }
    state.mode.SelectedTab = plan.selectedTab;
    if (plan.start == StartKind::Resume)
        RunResumeSequence(plan.modeParameter, state, system, window);
    else
        RunNormalSequence(state, system, window);
}

void RunResumeSequence(const std::string& parameter, StartupState& state, StartupSystem& system,
                       StartupWindow& window) {
    if (!system.ReadItems(true, state.mode, state.settings, state.items)) {
        system.Log("State file check: cannot be read: a normal start follows");
        // Without a usable state file the run starts afresh with the same tab.
        StartPlan normal;
        normal.title = state.title;
        normal.singleItemNumber = state.mode.SingleItemNumber;
        PlanNormalStart(parameter, normal);
        RunStartPlanSequence(normal, state, system, window);
        return;
    }
    ApplySupportLevel(state, window);
    // A resume reads the existing state file and does not create it again.
    if (!LocateCdRoot(state.settings.InitialDir, system, window)) {
        window.Terminate();
        return;
    }
    system.DetectInstalledStates(state.items);
    window.FillItemList(state.items);
    for (size_t i = 0; i < state.items.size(); ++i) {
        const ItemTick tick = TickOf(state.items[i]);
        // Undecided items keep the tick that FillItemList gave them.
        if (tick != ItemTick::Undecided)
            window.SetTicked(i, tick == ItemTick::Ticked);
    }
    // The window is shown before the resumed run starts.
    window.ShowWindow();
    window.StartResumedRun();
}

void ReinitialiseItems(StartupState& state, StartupSystem& system, StartupWindow& window) {
    // The read's result is not checked; the list is refilled from state.items as they stand after
    // the read.
    system.ReadItems(false, state.mode, state.settings, state.items);
    FillList(state, system, window);
    window.ApplyWindowState();
}
