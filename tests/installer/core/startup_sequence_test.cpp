// The start-up sequences against a fake machine and window: for every start and every failed
// check, what the user is shown, in order, and whether the window appears.
#include "installer/core/startup_sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// The dependency text is passed through as given. Install.Reboot starts at "1", so the recover
// test can see it turned to "0".
ITEM MakeItem(const std::string& number, const std::string& title, const std::string& version,
              const std::string& dependency = "0xff") {
    ITEM item;
    item.Number = number;
    item.Title = title;
    item.Version = version;
    item.Dependency = dependency;
    item.Install.Reboot = "1";
    return item;
}

// The machine: which files exist, which CD drives there are, what the INI files hold.
struct FakeSystem : StartupSystem {
    Events& events;
    std::set<std::string> files;
    std::vector<std::string> cdRoots;
    std::set<std::string> emptyDrives;
    std::string programFolder = "C:\\Tools\\Drovane\\";
    bool setupIniUsable = true;
    bool stateFileUsable = true;
    bool stateFileWritable = true;
    ItemList setupItems;
    ItemList stateItems;
    std::string stateInitialDir;
    std::string platform;
    bool yes = true;

    explicit FakeSystem(Events& e) : events(e) {}
    // A path exists only if its exact text is in files, e.g. "E:\\ver.tag".
    bool FileExists(const std::string& path) override { return files.count(path) > 0; }
    std::string ProgramFolder() override { return programFolder; }
    std::vector<std::string> CdRomRoots() override { return cdRoots; }
    // Every drive holds a medium unless its root is listed in emptyDrives.
    bool HasMedium(const std::string& root) override { return emptyDrives.count(root) == 0; }
    bool ReadItems(bool stateFile, const RunMode& mode, RunSettings& settings,
                   ItemList& items) override {
        // The event is recorded before the usable check, so a failed read still shows in the
        // sequence.
        events.push_back(stateFile ? "read state file" : "read setup INI");
        // The list is cleared first, so a failed read leaves no items.
        items.clear();
        if (!(stateFile ? stateFileUsable : setupIniUsable))
            return false;
        // The level is 1 unless a subclass changes it. The platform is empty by default, and with
        // it the expected action choice names English.
        settings.SupportDrovaneLevel = 1;
        settings.PlatformName = platform;
        // Only a state-file read supplies InitialDir; a setup INI read leaves it as it was.
        if (stateFile)
            settings.InitialDir = stateInitialDir;
        items = stateFile ? stateItems : setupItems;
        // For example, -i9 with items 1 and 2 finds no match and clears the list, which the case
        // expects as "fill 0 rows".
        if (mode.SingleItemNumber > 0) {
            // The reader keeps item N and its prerequisites; here: all or none.
            bool found = false;
            for (const ITEM& item : items)
                found = found || item.Number == std::to_string(mode.SingleItemNumber);
            if (!found)
                items.clear();
        }
        return true;
    }
    // Records the CD root the sequence chose. stateFileWritable false makes creation fail, which
    // leads to the "Can not create log file" prompt naming StateFilePath.
    bool CreateStateFile(const std::string& initialDir) override {
        events.push_back("state file InitialDir=" + initialDir);
        return stateFileWritable;
    }
    std::string StateFilePath() override { return "C:\\WINDOWS\\Oxcd_log.ini"; }
    // An empty OldVersion means not installed. installed maps item numbers to versions, e.g.
    // installed["1"] = "2.0" marks Chipset as installed at the version it offers.
    void DetectInstalledStates(ItemList& items) override {
        for (ITEM& item : items)
            item.OldVersion = installed.count(item.Number) ? installed[item.Number] : "";
    }
    bool MinimiseCdMenu() override {
        events.push_back("minimise CD menu");
        return true;
    }
    bool LaunchCommand(const std::string& command) override {
        events.push_back("launch " + command);
        return true;
    }
    // The event holds both title and question; the answer is yes, where true means Yes.
    bool AskYesNoBox(const std::string& question, const std::string& title) override {
        events.push_back("yes/no [" + title + "] " + question);
        return yes;
    }
    // A command-line warning shows under the caption "Warning" whatever title is passed, giving
    // "box [Warning] Command-line parameter error!!".
    void ShowStartMessage(const StartMessage& message, const std::string& title) override {
        events.push_back("box [" + (message.commandLineWarning ? std::string("Warning") : title) +
                         "] " + message.text);
    }
    void RemoveResumeEntry(const std::string& title) override {
        events.push_back("remove resume entry [" + title + "]");
    }
    void Log(const std::string& line) override { logged.push_back(line); }
    std::map<std::string, std::string> installed;
    Events logged;
};

// Window actions go to the same event list. title, ticks and shown are kept for checks rather than
// recorded as events.
struct FakeWindow : StartupWindow {
    Events& events;
    explicit FakeWindow(Events& e) : events(e) {}
    void SetTitle(const std::string& title) override { this->title = title; }
    void ShowLogoBanner() override { events.push_back("logo banner"); }
    void AskOk(const std::string& text) override { events.push_back("ask " + text); }
    void ShowProgress(bool) override {}
    // Every filled row starts ticked; SetTicked then changes single rows.
    void FillItemList(ItemList& items) override {
        events.push_back("fill " + std::to_string(items.size()) + " rows");
        ticks.assign(items.size(), true);
    }
    // at() throws for a row beyond those filled, which fails the test.
    void SetTicked(size_t index, bool ticked) override {
        ticks.at(index) = ticked;
        events.push_back(std::string(ticked ? "tick " : "untick ") + std::to_string(index));
    }
    void ApplyWindowState() override {}
    void ClickGo() override { events.push_back("go"); }
    void EnableWindow(bool enabled) override {
        events.push_back(enabled ? "enable window" : "disable window");
    }
    // shown is set by either ShowWindow or ShowActionChoice, so both count as the window
    // appearing.
    void ShowWindow() override {
        events.push_back("show window");
        shown = true;
    }
    void StartResumedRun() override { events.push_back("start resumed run"); }
    void ShowActionChoice(const std::string& platform, int tab) override {
        events.push_back("action choice " + platform + " tab " + std::to_string(tab));
        shown = true;
    }
    void Terminate() override { events.push_back("terminate"); }
    std::string title;
    std::vector<bool> ticks;
    bool shown = false;
};

// The sample machine: the CD in drive E:, two items, and a state file from a restart.
void SampleMachine(FakeSystem& system) {
    system.cdRoots = {"D:\\", "E:\\"};
    system.files = {"E:\\ver.tag"};
    system.setupItems = {MakeItem("1", "Chipset", "2.0", "0x2F"),
                         MakeItem("2", "Audio", "1.0", "0x20")};
    system.stateItems = system.setupItems;
    system.stateItems[0].Selected = "1";
    system.stateItems[1].Selected = "0";
    system.stateInitialDir = "E:\\";
}

// One start on the sample machine: the fakes and the state, changed by setUp before the start.
struct SampleStart {
    // setUp runs after the sample machine, so a case only changes what differs.
    explicit SampleStart(void (*setUp)(FakeSystem&) = nullptr) {
        SampleMachine(system);
        if (setUp)
            setUp(system);
    }
    // The start that the command line plans, with the recover switch it gives.
    void Run(const std::vector<std::string>& args) {
        // Recover is read from the arguments and set before planning, because RunStartPlanSequence
        // takes it through state.
        state.mode.Recover = HasRecoverSwitch(args);
        RunStartPlanSequence(PlanStart(args), state, system, window);
    }

    Events events;
    FakeSystem system{events};
    FakeWindow window{events};
    StartupState state;
};

// expected is the whole event list in order; windowShown says whether ShowWindow or
// ShowActionChoice was reached.
struct StartCase {
    const char* name;
    std::vector<std::string> args;
    void (*setUp)(FakeSystem&);
    Events expected;
    bool windowShown;
};

const StartCase kCases[] = {
    {"normal start offers the action dialog",
     {"00"},
     [](FakeSystem&) {},
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "minimise CD menu",
      "action choice English tab 0"},
     true},
    {"the platform text reaches the action dialog",
     {"01"},
     [](FakeSystem& s) { s.platform = "WNT_5.1P German"; },
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "minimise CD menu",
      "action choice WNT_5.1P German tab 1"},
     true},
    {"an item that cannot be installed shows the list",
     {"00"},
     [](FakeSystem& s) { s.setupItems[1].Installable = false; },
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "minimise CD menu",
      "show window"},
     true},
    {"no setup INI",
     {"00"},
     [](FakeSystem& s) { s.setupIniUsable = false; },
     {"read setup INI", "ask Please run Vorlupe.exe first!!", "terminate"},
     false},
    {"no CD drive at all",
     {"00"},
     [](FakeSystem& s) { s.cdRoots.clear(); },
     {"read setup INI", "ask Please insert the Support CD and then click OK !",
      "ask Please insert the Support CD and then click OK !", "terminate"},
     false},
    {"wrong CD and an empty drive",
     {"00"},
     [](FakeSystem& s) {
         // D: holds ver.tag but no medium, and E: has a medium but no ver.tag. Neither is taken,
         // so the prompt comes twice and the start ends.
         s.files.clear();
         s.files.insert("D:\\ver.tag");
         s.emptyDrives.insert("D:\\");
     },
     {"read setup INI", "ask Please insert the Support CD and then click OK !",
      "ask Please insert the Support CD and then click OK !", "terminate"},
     false},
    {"launcher one folder up: its CD layout, no drive scan",
     {"00"},
     [](FakeSystem& s) {
         // There is no CD drive, but Vorlupe.exe lies one folder above the program folder. The CD
         // root taken is then "C:\\Tools\\Drovane\\..\\..\\", with no prompt.
         s.cdRoots.clear();
         s.files.insert("C:\\Tools\\Drovane\\..\\Vorlupe.exe");
     },
     {"read setup INI", "state file InitialDir=C:\\Tools\\Drovane\\..\\..\\", "fill 2 rows",
      "minimise CD menu", "action choice English tab 0"},
     true},
    {"state file cannot be created",
     {"00"},
     [](FakeSystem& s) { s.stateFileWritable = false; },
     {"read setup INI", "state file InitialDir=E:\\",
      "ask Can not create log file: C:\\WINDOWS\\Oxcd_log.ini", "terminate"},
     false},
    {"recover: the run starts at once in the disabled window",
     {"00", "-recover"},
     [](FakeSystem&) {},
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "go", "disable window",
      "show window"},
     true},
    {"recover wins over single-item",
     {"-i2", "-Recover", "00"},
     [](FakeSystem&) {},
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "go", "disable window",
      "show window"},
     true},
    {"single item with a missing prerequisite: Yes installs",
     {"00", "-i2"},
     [](FakeSystem&) {},
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "tick 1",
      "yes/no [Setup Wizard] You should install Chipset before installing Audio. Install "
      "Chipset now?",
      "go", "show window"},
     true},
    {"single item with a missing prerequisite: No ends",
     {"00", "-i2"},
     [](FakeSystem& s) { s.yes = false; },
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "tick 1",
      "yes/no [Setup Wizard] You should install Chipset before installing Audio. Install "
      "Chipset now?",
      "terminate"},
     false},
    {"single item with nothing missing starts its installer directly",
     {"00", "-i2"},
     [](FakeSystem& s) { s.installed["1"] = "2.0"; },
     {"read setup INI", "state file InitialDir=E:\\", "fill 2 rows", "tick 1",
      "launch E:\\Bin\\OrvoSetup.exe -a", "terminate"},
     false},
    {"single item that no item of the tab has",
     {"00", "-i9"},
     [](FakeSystem&) {},
     {"read setup INI", "state file InitialDir=E:\\", "fill 0 rows",
      "ask Setup item 9 is not offered on this Support CD.", "terminate"},
     false},
    {"resume: ticks back from the state file and the run going",
     {"10"},
     [](FakeSystem&) {},
     {"read state file", "fill 2 rows", "tick 0", "untick 1", "show window", "start resumed run"},
     true},
    {"resume with the CD moved looks for it again",
     {"11"},
     [](FakeSystem& s) { s.stateInitialDir = "F:\\"; },
     {"read state file", "fill 2 rows", "tick 0", "untick 1", "show window", "start resumed run"},
     true},
    // A resumed start that cannot go on deletes its entry, which would otherwise fail the same
    // way at every log-on, and says how to go on.
    {"resume without the CD ends after the prompts",
     {"10"},
     [](FakeSystem& s) {
         // With no drive and no files, the resumed start prompts twice, removes its resume entry,
         // says how to resume from the CD, and ends.
         s.cdRoots.clear();
         s.files.clear();
     },
     {"read state file", "ask Please insert the Support CD and then click OK !",
      "ask Please insert the Support CD and then click OK !", "remove resume entry [Orvo Drovane]",
      "ask " + std::string(kResumeFromCd), "terminate"},
     false},
    {"resume without a state file starts normally with the same tab",
     {"11"},
     [](FakeSystem& s) { s.stateFileUsable = false; },
     {"read state file", "remove resume entry [Orvo Drovane]", "read setup INI",
      "state file InitialDir=E:\\", "fill 2 rows", "minimise CD menu",
      "action choice English tab 1"},
     true},
    {"resume without a state file or setup INI",
     {"10"},
     [](FakeSystem& s) {
         // Both files are unusable: the resume removes its entry and falls back to a normal start,
         // which ends at the missing setup INI, and the resume hint follows.
         s.stateFileUsable = false;
         s.setupIniUsable = false;
     },
     {"read state file", "remove resume entry [Orvo Drovane]", "read setup INI",
      "ask Please run Vorlupe.exe first!!", "ask " + std::string(kResumeFromCd), "terminate"},
     false},
    {"resume without a state file whose normal start finds no CD",
     {"10"},
     [](FakeSystem& s) {
         // The resume falls back to a normal start, which then finds no CD and prompts twice
         // before the hint.
         s.stateFileUsable = false;
         s.cdRoots.clear();
     },
     {"read state file", "remove resume entry [Orvo Drovane]", "read setup INI",
      "ask Please insert the Support CD and then click OK !",
      "ask Please insert the Support CD and then click OK !", "ask " + std::string(kResumeFromCd),
      "terminate"},
     false},
    {"no mode parameter: the warning, then the drivers tab",
     {},
     [](FakeSystem&) {},
     {"box [Warning] Command-line parameter error!!", "read setup INI",
      "state file InitialDir=E:\\", "fill 2 rows", "minimise CD menu",
      "action choice English tab 0"},
     true},
    {"unreadable mode parameter ends",
     {"0"},
     [](FakeSystem&) {},
     {"box [Orvo Drovane] Parameter error: wanted 00 or 01, gotten 0", "terminate"},
     false},
};

class StartSequences : public ::testing::TestWithParam<StartCase> {};

// Events must match exactly, in number and order, so an extra or a missing call fails the case.
TEST_P(StartSequences, ShowWhatTheStartCalls) {
    const StartCase& c = GetParam();
    SampleStart start(c.setUp);
    start.Run(c.args);
    EXPECT_EQ(start.events, c.expected);
    EXPECT_EQ(start.window.shown, c.windowShown);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "no CD drive at all" gives "no_CD_drive_at_all".
INSTANTIATE_TEST_SUITE_P(Starts, StartSequences, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// The log tells each check of the start and its outcome, the failed ones included.
TEST(StartSequences, LogTellsEachCheckAndItsOutcome) {
    // logged is compared exactly. Each failed CD attempt logs its own line, so two prompts give
    // two identical CD check lines, and a resume that falls back logs its start twice, the second
    // time as normal.
    struct LogCase {
        const char* name;
        std::vector<std::string> args;
        void (*setUp)(FakeSystem&);
        Events expected;
    };
    const LogCase cases[] = {
        {"normal start",
         {"00"},
         [](FakeSystem&) {},
         {"Start: normal, mode parameter '00', tab 00", "CD check: Support CD found in E:\\",
          "State file check: C:\\WINDOWS\\Oxcd_log.ini created", "CD menu window minimised",
          "The action choice is shown"}},
        {"wrong CD and an empty drive, recover",
         {"01", "-recover"},
         [](FakeSystem& s) {
             s.files = {"D:\\ver.tag"};
             s.emptyDrives.insert("D:\\");
         },
         {"Start: normal, mode parameter '01', tab 01, recover",
          "CD check: no CD-ROM drive holds the Support CD: D:\\ (empty) E:\\ (no ver.tag)",
          "CD check: no CD-ROM drive holds the Support CD: D:\\ (empty) E:\\ (no ver.tag)",
          "CD check: Support CD not found: the installer ends"}},
        {"resume without a state file",
         {"10"},
         [](FakeSystem& s) {
             s.stateFileUsable = false;
             s.setupIniUsable = false;
         },
         {"Start: resume, mode parameter '10', tab 00",
          "State file check: cannot be read: a normal start follows",
          "Start: normal, mode parameter '10', tab 00",
          "Setup INI check: cannot be read: the installer ends"}},
    };
    for (const LogCase& c : cases) {
        SampleStart start(c.setUp);
        start.Run(c.args);
        EXPECT_EQ(start.system.logged, c.expected) << c.name;
    }
}

TEST(StartSequences, RecoverClearsEveryRebootFlagBeforeGo) {
    // Recover is set directly on the state, and the normal sequence runs without a plan. Every
    // item's install and uninstall reboot flags must read "0" afterwards.
    SampleStart start;
    start.state.mode.Recover = true;
    RunNormalSequence(start.state, start.system, start.window);
    for (const ITEM& item : start.state.items) {
        EXPECT_EQ(item.Install.Reboot, "0");
        EXPECT_EQ(item.Uninstall.Reboot, "0");
    }
}

// The level comes from the file: a reader that reports 2.
struct LevelTwoSystem : FakeSystem {
    using FakeSystem::FakeSystem;
    bool ReadItems(bool stateFile, const RunMode& mode, RunSettings& settings,
                   ItemList& items) override {
        const bool ok = FakeSystem::ReadItems(stateFile, mode, settings, items);
        settings.SupportDrovaneLevel = 2;
        return ok;
    }
};

// At level 2 the window title becomes "Drovane". events.at(1) requires the logo banner straight
// after "read setup INI", before the state file is created.
TEST(StartSequences, SupportLevelTwoShowsTheLogoAndTitle) {
    Events events;
    LevelTwoSystem system(events);
    FakeWindow window(events);
    SampleMachine(system);
    StartupState state;
    RunNormalSequence(state, system, window);
    EXPECT_EQ(window.title, "Drovane");
    EXPECT_EQ(events.at(1), "logo banner");
}

// Reinitialising reads only the setup INI and refills the list; no state file, CD menu or action
// choice follows.
TEST(StartSequences, ReinitialisationReadsTheSetupIniAndRefills) {
    SampleStart start;
    ReinitialiseItems(start.state, start.system, start.window);
    EXPECT_EQ(start.events, (Events{"read setup INI", "fill 2 rows"}));
    EXPECT_EQ(start.state.items.size(), 2u);
}

} // namespace
