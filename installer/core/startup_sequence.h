// The start-up sequences of the installer (normal, with its recover and single-item variants,
// and resume after a restart), finding the CD root, and the re-initialisation after Cancel. The
// steps and decisions live here; the machine is reached through StartupSystem and the main
// window through StartupWindow, so every sequence runs against fakes as well.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/catalogue/run_mode.h"
#include "installer/core/command_line.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr char kPleaseRunLauncher[] = "Please run Vorlupe.exe first!!";
constexpr char kInsertSupportCd[] = "Please insert the Support CD and then click OK !";
constexpr char kVerTagFile[] = "ver.tag";
constexpr char kLauncherFile[] = "Vorlupe.exe";
constexpr char kCdMenuClass[] = "TOvAutorunForm";
constexpr char kDefaultPlatformText[] = "English";
// Single-item start for a number that no item of the tab has.
constexpr char kNoSuchItemPrefix[] = "Setup item ";
constexpr char kNoSuchItemSuffix[] = " is not offered on this Support CD.";
constexpr int kCdAttempts = 2;

// What the start-up asks of the machine.
class StartupSystem {
public:
    virtual ~StartupSystem() = default;
    virtual bool FileExists(const std::string& path) = 0;
    // The running program's folder, ending in a backslash.
    virtual std::string ProgramFolder() = 0;
    // Roots ("D:\") of the CD-ROM drives, in the system's order.
    virtual std::vector<std::string> CdRomRoots() = 0;
    // The drive holds a medium (its size can be read).
    virtual bool HasMedium(const std::string& root) = 0;
    // ReadSetupItems of the setup INI (stateFile false) or the state file (true).
    virtual bool ReadItems(bool stateFile, const RunMode& mode, RunSettings& settings,
                           ItemList& items) = 0;
    // Copies the setup INI over the state file and writes "InitialDir"; false when it fails.
    virtual bool CreateStateFile(const std::string& initialDir) = 0;
    virtual std::string StateFilePath() = 0;
    virtual void DetectInstalledStates(ItemList& items) = 0;
    // Minimises the owner of the top-level "TOvAutorunForm" window; false when there is none.
    virtual bool MinimiseCdMenu() = 0;
    // Starts the command without waiting; false when nothing was started.
    virtual bool LaunchCommand(const std::string& command) = 0;
    // A system message box with no owner, the application title, question icon, Yes and No.
    virtual bool AskYesNoBox(const std::string& question, const std::string& title) = 0;
    // A command-line message: the "Warning" box owned by the main window, or a plain box with
    // an OK button captioned with the application title.
    virtual void ShowStartMessage(const StartMessage& message, const std::string& title) = 0;
    // One line of the installation log: each check of the start-up and its outcome.
    virtual void Log(const std::string& line) { (void)line; }
};

// What the start-up does with the main window; TFormOB implements it.
class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // The application title ("Orvo Drovane", "Setup Wizard" or "Drovane").
    virtual void SetTitle(const std::string& title) = 0;
    // SupportDrovaneLevel 2: the installer's own banner imgLogoWB.
    virtual void ShowLogoBanner() = 0;
    // AskQuestion in mode 0 (OK button).
    virtual void AskOk(const std::string& text) = 0;
    virtual void ShowProgress(bool visible) = 0;
    // FillItemList: the rows with their first ticks.
    virtual void FillItemList(ItemList& items) = 0;
    virtual void SetTicked(size_t index, bool ticked) = 0;
    virtual void ApplyWindowState() = 0;
    // A click on Go in the Selecting state (counts ticks, asks about restarts, starts the run).
    virtual void ClickGo() = 0;
    virtual void EnableWindow(bool enabled) = 0;
    virtual void ShowWindow() = 0;
    // Resume: RunState Installing, ApplyWindowState, StartRunThread and a repaint.
    virtual void StartResumedRun() = 0;
    // ShowActionChoice of a second TDrovaneDialog with the platform text and the tab.
    virtual void ShowActionChoice(const std::string& platformText, int selectedTab) = 0;
    // Tells the application to end; the message loop then ends.
    virtual void Terminate() = 0;
};

// The run settings and items the sequences build; the main window keeps them afterwards.
struct StartupState {
    RunMode mode;
    RunSettings settings;
    ItemList items;
    std::string title = kAppTitle;
};

// Makes sure settings.InitialDir names the CD root: kept when it holds "ver.tag"; the
// grandparent of the program folder when "Vorlupe.exe" lies one folder up; else FindSupportCd.
bool LocateCdRoot(std::string& initialDir, StartupSystem& system, StartupWindow& window);
// The root of a CD-ROM drive holding "ver.tag"; two attempts, each followed by the insert
// prompt when it finds nothing; the empty text after both.
std::string FindSupportCd(StartupSystem& system, StartupWindow& window);

// "Start: normal, tab 00, recover": how the log names a start.
std::string StartPlanText(const StartPlan& plan, bool recover);

// The start that the command line's plan names (normal, with its messages first, or resume).
// mode.Recover must already be set from the command line.
void RunStartPlanSequence(const StartPlan& plan, StartupState& state, StartupSystem& system,
                          StartupWindow& window);
void RunNormalSequence(StartupState& state, StartupSystem& system, StartupWindow& window);
// Falls back to a normal start with the same parameter when the state file cannot be read.
void RunResumeSequence(const std::string& parameter, StartupState& state, StartupSystem& system,
                       StartupWindow& window);
// After Cancel: the items read again from the setup INI and the list rebuilt.
void ReinitialiseItems(StartupState& state, StartupSystem& system, StartupWindow& window);
