// The item installer stand-in started by LaunchCommand from a CD folder with a blank in its
// item folder, and WaitForFinish watching for each kind of finish signal: arriving, never
// arriving, and arriving in a form the rule does not accept.
#include "installer/engine/finish_wait_win.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/launch_command_win.h"
#include "tests/installer/engine/orvosetup_fixture_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

using namespace enginetest;

namespace {

// Runs a table of finish rules against a scripted OrvoSetup.exe and checks what
// WaitForFinishResult reports for each. For every case, the loop clears the case's HKCU key and
// can create it again. It then drains this thread's message queue and writes an INI script with
// PrepareScript. After that it launches the program with BuildItemCommand and LaunchCommand and
// waits. All tests share the one StandInCd in g_cd, which is built once per suite. The
// ORVOSETUP_INI variable that PrepareScript sets stays in this process until a later step changes
// it. The remaining tests cover the launch folder and switches, missing programs, the no-wait
// type, the 32-bit registry view, the stop flag, window lookup and a restart request.
constexpr DWORD kShortPollMs = 200;
// Time-outs are strings because FinishTimeOutSecond is text. Most cases that expect TimedOut use
// these 2 s, so the loop checks that they last at least 2000 ms and less than 12000 ms.
const char* const kFastTimeOut = "2";
// Cases that should hold use this value. A detection that never comes then shows as a 30 s wait
// and a TimedOut mismatch rather than as an early time-out.
const char* const kLongTimeOut = "30"; // far beyond any expected detection

// It is static so that the static SetUpTestSuite can fill it. It lives from the suite's set-up to
// its tear-down.
std::unique_ptr<StandInCd> g_cd;

class EngineFinishTest : public testing::Test {
protected:
    // Lays out the CD folder once, so every test in the suite uses the same item folder and
    // scratch folder.
    static void SetUpTestSuite() {
        g_cd = std::make_unique<StandInCd>();
        ASSERT_TRUE(g_cd->Create()) << "OrvoSetup.exe could not be copied";
    }
    // Resetting runs ~StandInCd, which removes the scratch tree and the whole HKCU OvEngineTest
    // key.
    static void TearDownTestSuite() { g_cd.reset(); }
};

// Sets only the name, finish type and time-out, and leaves every other FinishTerm field at its
// default. The cases pass "Uninstall" as the name for rules that should hold when the key
// disappears.
FinishTerm Action(const std::string& type, const std::string& timeOut,
                  const std::string& name = "Install") {
    FinishTerm action;
    action.Name = name;
    action.FinishType = type;
    action.FinishTimeOutSecond = timeOut;
    return action;
}

// Always watches the value "Finish" under the case's own key, the same name the Set helper writes.
// The cases use kind "0" for an integer compare and "1" for a text compare.
FinishTerm RegistryRule(const std::string& caseName, const std::string& type,
                        const std::string& kind, const std::string& value,
                        const std::string& timeOut, const std::string& name = "Install") {
    FinishTerm action = Action(type, timeOut, name);
    action.FinishRegistryPath = CaseKey(caseName);
    action.FinishRegistryValueName = "Finish";
    action.FinishRegistryValueType = kind;
    action.FinishRegistryValue = value;
    return action;
}

// Windows in wait order: the first pair is entry 0 (the highest process number).
FinishTerm WindowRule(const std::vector<std::pair<std::string, std::string>>& windows,
                      const std::string& timeOut, const std::string& count = "") {
    // Type "2" is the window rule.
    FinishTerm action = Action("2", timeOut);
    // Without an explicit count, the number of pairs is used, so two pairs give "2".
    // ProcessCountNotNumeric passes "one" here to test text that is not a number.
    action.ProcessCount = count.empty() ? std::to_string(windows.size()) : count;
    // The class and caption lists stay parallel, so index i of each comes from the same pair. An
    // empty class or caption leaves that part unchecked, as WindowByCaptionOnly relies on.
    for (const auto& w : windows) {
        action.ProcessClassNames.push_back(w.first);
        action.ProcessCaptionNames.push_back(w.second);
    }
    return action;
}

// Type "3" waits for the registered message with this name. An empty name never holds, which
// MessageWithoutName checks.
FinishTerm MessageRule(const std::string& message, const std::string& timeOut) {
    FinishTerm action = Action("3", timeOut);
    action.FinishMessage = message;
    return action;
}

// One row of the table. The constructor takes the four parts every case needs, and each setter
// returns *this so options can be chained. For example,
// FinishCase(...).Uninstall(true).Signal("step 2").
struct FinishCase {
    FinishCase(std::string caseName, FinishTerm finishAction, std::vector<std::string> caseSteps,
               FinishWaitResult result)
        : name(std::move(caseName)), action(std::move(finishAction)), steps(std::move(caseSteps)),
          expected(result) {}
    // Sets the wait's PollIntervalMs and also widens the latency bound at the end of the loop,
    // which is 2 * poll + 3000 ms.
    FinishCase& Poll(DWORD ms) {
        pollMs = ms;
        return *this;
    }
    // Switches both the INI section and the launch switch to the uninstall switch. keyExists tells
    // the loop to create the case key before the start, so the uninstall rule has a key to see
    // vanish.
    FinishCase& Uninstall(bool keyExists) {
        switchText = kUninstallSwitch;
        keyBefore = keyExists;
        return *this;
    }
    // Steps for the [Child] section. The second process that a "spawn|Child" step starts runs
    // these.
    FinishCase& Child(std::vector<std::string> childSteps) {
        child = std::move(childSteps);
        return *this;
    }
    // The event prefix that LastTick looks for in the log. Latency is measured only when this is
    // set and the result is RuleHeld.
    FinishCase& Signal(const char* event) {
        signalEvent = event;
        return *this;
    }
    // Any non-zero value makes the loop start a thread that raises the stop flag after this many
    // ms. Zero, the default, starts no thread.
    FinishCase& StopAfter(DWORD ms) {
        stopAfterMs = ms;
        return *this;
    }
    // Makes the loop poll the process with a zero wait and terminate it, instead of waiting up to
    // 15 s for it to exit.
    FinishCase& Hangs() {
        hangs = true;
        return *this;
    }

    std::string name;
    FinishTerm action;
    std::vector<std::string> steps;
    FinishWaitResult expected;
    DWORD pollMs = kShortPollMs;
    std::string switchText = kInstallSwitch;
    bool keyBefore = false;            // the case's registry key exists before the start
    std::vector<std::string> child;    // steps of [Child] for "spawn|Child"
    const char* signalEvent = nullptr; // log event that is the signal, for the latency line
    DWORD stopAfterMs = 0;             // raise the stop flag after this long
    bool hangs = false;                // the stand-in is still running after the wait
};

// Builds a script step that writes the case's Finish value. For example, Set("setdword",
// "FlagTwo", "2") gives "setdword|HKEY_CURRENT_USER\Software\OvEngineTest\FlagTwo|Finish|2".
std::string Set(const char* verb, const std::string& caseName, const std::string& value) {
    return std::string(verb) + "|" + CaseKey(caseName) + "|Finish|" + value;
}

// Each run builds the table anew, and FinishSignalsByType works through it in order inside a
// single test.
std::vector<FinishCase> FinishCases() {
    using R = FinishWaitResult;
    // This is the id of the thread that will later call WaitForFinishResult. A "post|<id>" step
    // therefore reaches the waiting thread directly.
    const std::string thread = std::to_string(GetCurrentThreadId());
    const char* fast = kFastTimeOut;
    const char* slow = kLongTimeOut;
    return {
        // Finish type 0: a registry value compared as an integer or as text; uninstall: the
        // key is gone.
        FinishCase("IntegerValueArrives", RegistryRule("IntegerValueArrives", "0", "0", "5", slow),
                   {"sleep|500", Set("setdword", "IntegerValueArrives", "5")}, R::RuleHeld)
            .Signal("step 2"),
        FinishCase("IntegerValueOther", RegistryRule("IntegerValueOther", "0", "0", "5", fast),
                   {Set("setdword", "IntegerValueOther", "4")}, R::TimedOut),
        FinishCase("IntegerAskedTextWritten",
                   RegistryRule("IntegerAskedTextWritten", "0", "0", "5", fast),
                   {Set("setsz", "IntegerAskedTextWritten", "5")}, R::TimedOut),
        FinishCase("IntegerValueNotNumeric",
                   RegistryRule("IntegerValueNotNumeric", "0", "0", "five", fast),
                   {Set("setdword", "IntegerValueNotNumeric", "5")}, R::TimedOut),
        FinishCase("TextValueArrives", RegistryRule("TextValueArrives", "0", "1", "Done", slow),
                   {"sleep|500", Set("setsz", "TextValueArrives", "Done")}, R::RuleHeld)
            .Signal("step 2"),
        FinishCase("TextValueOtherCase", RegistryRule("TextValueOtherCase", "0", "1", "Done", fast),
                   {Set("setsz", "TextValueOtherCase", "done")}, R::TimedOut),
        FinishCase("DefaultKindNeverMatches",
                   RegistryRule("DefaultKindNeverMatches", "0", "-1", "5", fast),
                   {Set("setdword", "DefaultKindNeverMatches", "5")}, R::TimedOut),
        FinishCase("ValueNeverWritten", RegistryRule("ValueNeverWritten", "0", "0", "5", fast), {},
                   R::TimedOut),
        FinishCase("UninstallKeyDeleted",
                   RegistryRule("UninstallKeyDeleted", "0", "0", "5", slow, "Uninstall"),
                   {"sleep|500", "delkey|" + CaseKey("UninstallKeyDeleted")}, R::RuleHeld)
            .Uninstall(true)
            .Signal("step 2"),
        FinishCase("UninstallKeyNeverThere",
                   RegistryRule("UninstallKeyNeverThere", "0", "0", "5", slow, "Uninstall"),
                   {"sleep|500"}, R::RuleHeld)
            .Uninstall(false),
        FinishCase("UninstallOnlyValueDeleted",
                   RegistryRule("UninstallOnlyValueDeleted", "0", "0", "5", fast, "Uninstall"),
                   {Set("setdword", "UninstallOnlyValueDeleted", "5"),
                    "delvalue|" + CaseKey("UninstallOnlyValueDeleted") + "|Finish"},
                   R::TimedOut)
            .Uninstall(true),
        // Finish type 1: the integer 1.
        FinishCase("FlagArrives", RegistryRule("FlagArrives", "1", "0", "1", slow),
                   {"sleep|500", Set("setdword", "FlagArrives", "1")}, R::RuleHeld)
            .Signal("step 2"),
        FinishCase("FlagArrivesOneSecondPolling",
                   RegistryRule("FlagArrivesOneSecondPolling", "1", "0", "1", slow),
                   {"sleep|1500", Set("setdword", "FlagArrivesOneSecondPolling", "1")}, R::RuleHeld)
            .Poll(kFinishPollIntervalMs)
            .Signal("step 2"),
        FinishCase("FlagTwo", RegistryRule("FlagTwo", "1", "0", "1", fast),
                   {Set("setdword", "FlagTwo", "2")}, R::TimedOut),
        FinishCase("FlagUninstallKeyDeleted",
                   RegistryRule("FlagUninstallKeyDeleted", "1", "0", "1", slow, "Uninstall"),
                   {"sleep|500", "delkey|" + CaseKey("FlagUninstallKeyDeleted")}, R::RuleHeld)
            .Uninstall(true),
        // Finish type 2: named windows and the end of their processes.
        FinishCase("WindowAndProcessEnd", WindowRule({{"OvWndProcessEnd", "Setup"}}, slow),
                   {"window|OvWndProcessEnd|Orvo Setup Wizard|1000"}, R::RuleHeld)
            .Signal("exit"),
        FinishCase("WindowOneSecondPolling", WindowRule({{"OvWndOneSecond", ""}}, slow),
                   {"window|OvWndOneSecond|Orvo|1500"}, R::RuleHeld)
            .Poll(kFinishPollIntervalMs)
            .Signal("exit"),
        FinishCase("WindowByCaptionOnly", WindowRule({{"", "Caption 7d3f"}}, slow),
                   {"window|OvWndAnyClass|Orvo Caption 7d3f|800"}, R::RuleHeld),
        FinishCase("WindowOtherClass", WindowRule({{"OvWndExpected", ""}}, fast),
                   {"window|OvWndShown|Orvo|1000"}, R::TimedOut),
        FinishCase("WindowCaptionCaseDiffers", WindowRule({{"OvWndCase", "SETUP"}}, fast),
                   {"window|OvWndCase|Orvo Setup|1000"}, R::TimedOut),
        FinishCase("WindowProcessNeverEnds", WindowRule({{"OvWndHang", ""}}, fast),
                   {"window|OvWndHang|Orvo|60000"}, R::TimedOut)
            .Hangs(),
        // The installer hands over to a second process: entry 0 first, then entry 1.
        FinishCase("TwoWindowsInOrder", WindowRule({{"OvWndFirst", ""}, {"OvWndSecond", ""}}, slow),
                   {"window|OvWndFirst|First|800", "spawn|Child"}, R::RuleHeld)
            .Child({"window|OvWndSecond|Second|1000"})
            .Signal("exit"),
        FinishCase("TwoWindowsWrongOrder",
                   WindowRule({{"OvWndSecond2", ""}, {"OvWndFirst2", ""}}, "4"),
                   {"window|OvWndFirst2|First|800", "spawn|Child"}, R::TimedOut)
            .Child({"window|OvWndSecond2|Second|1000"}),
        FinishCase("ProcessCountNotNumeric", WindowRule({{"OvWndCount", ""}}, fast, "one"),
                   {"window|OvWndCount|Orvo|300"}, R::TimedOut),
        // Finish type 3: a registered message posted to the waiting thread.
        FinishCase("MessageToParentThreads", MessageRule("OvTest_FINISH_A", slow),
                   {"sleep|500", "post|OvTest_FINISH_A|parent"}, R::RuleHeld)
            .Signal("step 2"),
        FinishCase("MessageOneSecondPolling", MessageRule("OvTest_FINISH_B", slow),
                   {"sleep|1500", "post|OvTest_FINISH_B|parent"}, R::RuleHeld)
            .Poll(kFinishPollIntervalMs)
            .Signal("step 2"),
        FinishCase("MessageToThreadId", MessageRule("OvTest_FINISH_C", slow),
                   {"post|OvTest_FINISH_C|" + thread}, R::RuleHeld),
        FinishCase(
            "OtherMessagesFirst", MessageRule("OvTest_FINISH_D", slow),
            {"post|OvTest_OTHER|parent", "post|OvTest_OTHER|parent", "post|OvTest_FINISH_D|parent"},
            R::RuleHeld),
        FinishCase("OtherMessageOnly", MessageRule("OvTest_FINISH_E", fast),
                   {"post|OvTest_FINISH_X|parent"}, R::TimedOut),
        // The waiting thread has no windows, so a broadcast never reaches it.
        FinishCase("MessageBroadcast", MessageRule("OvTest_FINISH_F", fast),
                   {"post|OvTest_FINISH_F|broadcast"}, R::TimedOut),
        FinishCase("MessageWithoutName", MessageRule("", fast), {"post|OvTest_FINISH_G|parent"},
                   R::TimedOut),
        // Finish type 4, other types and -1.
        FinishCase("TimeOutOnly", Action("4", fast),
                   {Set("setdword", "TimeOutOnly", "1"), "post|OvTest_FINISH_H|parent"},
                   R::TimedOut),
        FinishCase("UnknownType", Action("9", fast), {}, R::TimedOut),
        FinishCase("FinishTypeNotNumeric",
                   RegistryRule("FinishTypeNotNumeric", "one", "0", "1", fast),
                   {Set("setdword", "FinishTypeNotNumeric", "1")}, R::TimedOut),
        FinishCase("NoRule", Action("-1", slow), {"sleep|200"}, R::NotWaited),
        // A time-out that is not a number: the default of 120 s and no rule, so only the stop
        // flag ends this wait, although the finish value is there.
        FinishCase("TimeOutNotNumeric", RegistryRule("TimeOutNotNumeric", "1", "0", "1", "ten"),
                   {Set("setdword", "TimeOutNotNumeric", "1")}, R::Stopped)
            .StopAfter(3000),
    };
}

// For each case the loop runs these steps in order: it cleans and prepares the key, empties the
// queue, writes the script, launches the program, waits, checks the timing, reaps the process,
// checks the latency, and deletes the key.
TEST_F(EngineFinishTest, FinishSignalsByType) {
    for (const FinishCase& c : FinishCases()) {
        SCOPED_TRACE(c.name);
        // Deleting the key first means a value left by an earlier run cannot satisfy the rule
        // before the program writes its own.
        DeleteCaseKey(c.name);
        // Only cases that call Uninstall(true) set this. UninstallKeyNeverThere leaves it false,
        // so its uninstall rule holds even though no key ever existed.
        if (c.keyBefore)
            CreateCaseKey(c.name);
        // Messages posted to this thread by earlier cases could otherwise be read by the next
        // message rule. Examples are OvTest_OTHER, or a finish message that came after a time-out.
        DrainThreadQueue();
        // Must run before the launch, because it points ORVOSETUP_INI at the script and picks the
        // section from the same switch the launch uses.
        const std::string log = PrepareScript(*g_cd, {c.name, c.steps, c.child}, c.switchText);

        ScopedHandle process =
            LaunchCommand(BuildItemCommand(g_cd->Root(), g_cd->Item(), c.switchText));
        // A failed start ends the whole loop, so none of the later cases run.
        ASSERT_TRUE(process) << "the stand-in did not start";

        // Each case gets a fresh flag. Without StopAfter, nothing ever sets it.
        std::atomic<bool> stop{false};
        std::thread stopper;
        if (c.stopAfterMs)
            stopper = std::thread([&stop, &c] {
                Sleep(c.stopAfterMs);
                stop = true;
            });
        FinishWaitOptions options;
        options.PollIntervalMs = c.pollMs;
        options.Stop = &stop;
        // The elapsed time is the DWORD difference end - begin, which stays correct across a wrap
        // of the tick count.
        const DWORD begin = GetTickCount();
        const FinishWaitResult result = WaitForFinishResult(c.action, options);
        const DWORD end = GetTickCount();
        if (stopper.joinable())
            stopper.join();

        EXPECT_EQ(static_cast<int>(result), static_cast<int>(c.expected));
        if (c.expected == FinishWaitResult::TimedOut) {
            // For example, "2" gives 2000 ms, so the wait must last at least 2000 ms and less than
            // 12000 ms. std::stoul throws on text that is not a number, so only cases with numeric
            // time-outs may expect TimedOut. TimeOutNotNumeric expects Stopped instead.
            const DWORD limit = std::stoul(c.action.FinishTimeOutSecond) * 1000;
            EXPECT_GE(end - begin, limit) << "the time-out was cut short";
            EXPECT_LT(end - begin, limit + 10000) << "the time-out was not honoured";
        }

        // A normal case gets up to 15 s to exit. A hanging case is checked once with no wait and
        // killed with exit code 99, so its 60 s window step does not run on into the next case.
        if (WaitForSingleObject(process.get(), c.hangs ? 0 : 15000) != WAIT_OBJECT_0)
            TerminateProcess(process.get(), 99);
        // Latency runs from the tick logged on the last line whose event starts with signalEvent
        // to the tick taken just after the wait returned.
        if (c.signalEvent && result == FinishWaitResult::RuleHeld) {
            const DWORD signal = LastTick(ReadLines(log), c.signalEvent);
            ASSERT_NE(signal, 0u) << "the stand-in logged no signal";
            const DWORD latency = end - signal;
            std::printf("detection latency %-28s poll %4lu ms: %lu ms\n", c.name.c_str(),
                        static_cast<unsigned long>(c.pollMs), static_cast<unsigned long>(latency));
            // Generous: a check within one interval of the signal and the pause after it.
            EXPECT_LT(latency, 2 * c.pollMs + 3000);
        }
        // Removes the value this case wrote, so the key is gone again when the loop moves on.
        DeleteCaseKey(c.name);
    }
}

} // namespace

namespace {

// Matches a substring on any line. An empty vector gives false.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// For example, "...\My Item\" becomes "...\My Item". An empty string comes back unchanged.
std::string WithoutTrailingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// Launches the program once with each known switch and checks two things. The log must show the
// switch, and both the program's folder and its working directory must equal the item folder,
// whose name holds a blank.
TEST_F(EngineFinishTest, StartsInItemFolderWithBlankAndItsSwitch) {
    // No ORVOSETUP_INI: the stand-in reads OrvoSetup.ini beside itself.
    SetEnvironmentVariableA("ORVOSETUP_INI", nullptr);
    // LogFile is relative, and the test expects it to land in the item folder.
    const std::string log = g_cd->ItemFolder() + "switches.log";
    {
        FILE* ini = std::fopen((g_cd->ItemFolder() + "OrvoSetup.ini").c_str(), "w");
        ASSERT_NE(ini, nullptr);
        // Each section sleeps a different number of ms, so the logged step shows which section the
        // switch picked.
        std::fputs("[StandIn]\nLogFile=switches.log\n[Install]\nStep1=sleep|11\n"
                   "[Uninstall]\nStep1=sleep|12\n[Direct]\nStep1=sleep|13\n",
                   ini);
        std::fclose(ini);
    }
    // The log's folder= and cwd= fields are compared without a trailing backslash.
    const std::string folder = WithoutTrailingBackslash(g_cd->ItemFolder());
    struct Case {
        const char* switchText;
        const char* step;
    };
    const Case cases[] = {{kInstallSwitch, "step 1 ok sleep|11"},
                          {kUninstallSwitch, "step 1 ok sleep|12"},
                          {kDirectStartSwitch, "step 1 ok sleep|13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchText);
        // Deleting the old log means the lines read below come only from this launch.
        DeleteFileA(log.c_str());
        ScopedHandle process =
            LaunchCommand(BuildItemCommand(g_cd->Root(), g_cd->Item(), c.switchText));
        ASSERT_TRUE(process);
        ASSERT_EQ(WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
        // Starts at 1 so that a failed GetExitCodeProcess cannot pass as exit code 0.
        DWORD code = 1;
        GetExitCodeProcess(process.get(), &code);
        EXPECT_EQ(code, 0u);
        const std::vector<std::string> lines = ReadLines(log);
        // The expected text ends at "cmdline=", so whatever the logged command line holds does not
        // affect the match.
        EXPECT_TRUE(Contains(lines, std::string("start switch=") + c.switchText +
                                        " folder=" + folder + " cwd=" + folder + " cmdline="))
            << (lines.empty() ? "no log" : lines[0]);
        EXPECT_TRUE(Contains(lines, c.step));
        EXPECT_TRUE(Contains(lines, "exit 0"));
    }

    // "." and ".." components are taken out before the start.
    DeleteFileA(log.c_str());
    // Bin\.\Other\..\My Item resolves to Bin\My Item, so the logged folder must equal the item
    // folder.
    ScopedHandle process =
        LaunchCommand(g_cd->Root() + "Bin\\.\\Other\\..\\My Item\\OrvoSetup.exe -s");
    ASSERT_TRUE(process);
    ASSERT_EQ(WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
    EXPECT_TRUE(Contains(ReadLines(log), "start switch=-s folder=" + folder));

    // Anything but one known switch is refused.
    DeleteFileA(log.c_str());
    // The process still starts. The refusal shows only in its exit code.
    process = LaunchCommand(g_cd->ItemFolder() + "OrvoSetup.exe -x");
    ASSERT_TRUE(process);
    ASSERT_EQ(WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
    // Starts at 0 so that a failed query cannot pass as exit code 1.
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    EXPECT_EQ(code, 1u);
    // Removes the INI from the shared item folder after this test.
    DeleteFileA((g_cd->ItemFolder() + "OrvoSetup.ini").c_str());
}

// Each command names a file that does not exist, and LaunchCommand must give back an empty handle
// for it.
TEST_F(EngineFinishTest, MissingInstallerGivesNoProcessAndNoDialog) {
    ITEM missing = g_cd->Item();
    // No such folder exists under Bin, so the built command names a file that is not there.
    missing.Path = "No Such Item\\";
    const std::string commands[] = {
        BuildItemCommand(g_cd->Root(), missing, kInstallSwitch),
        g_cd->ItemFolder() + "Missing.exe -s",
        // ".." above the first component leaves no file at all.
        "..\\OrvoSetup.exe -s",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(LaunchCommand(command));
    }
}

// Type "-1" makes WaitForFinish return false. Type "4" with a time-out of "0" returns true after
// no wait at all.
TEST_F(EngineFinishTest, OnlyFinishTypeMinusOneReportsNoWait) {
    FinishTerm none = Action("-1", "120");
    FinishTerm timeOut = Action("4", "0");
    FinishWaitOptions quick;
    quick.PollIntervalMs = 10;
    EXPECT_FALSE(WaitForFinish(none, quick));
    EXPECT_TRUE(WaitForFinish(timeOut, quick));
}

// A 32-bit installer on 64-bit Windows writes its finish value in the 32-bit view of
// HKEY_LOCAL_MACHINE\Software; the wait must see it there too, with read access.
TEST_F(EngineFinishTest, FinishValueInThe32BitViewIsSeen) {
    HKEY key = nullptr;
    // KEY_WOW64_32KEY creates the key in the 32-bit view, which a 32-bit program would write to.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\OvEngineTest32", 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD one = 1;
    RegSetValueExA(key, "Finish", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof(one));
    RegCloseKey(key);
    // Type "1" holds when the value is the integer 1, and this value is already there before the
    // wait starts.
    FinishTerm flag = Action("1", "20");
    flag.FinishRegistryPath = "HKLM\\Software\\OvEngineTest32";
    flag.FinishRegistryValueName = "Finish";
    // A copy named "Uninstall" waits for the same key to vanish. That never happens here, so only
    // the stop flag ends it.
    FinishTerm uninstall = flag;
    uninstall.Name = "Uninstall";
    FinishWaitOptions quick;
    quick.PollIntervalMs = 20;
    EXPECT_EQ(static_cast<int>(WaitForFinishResult(flag, quick)),
              static_cast<int>(FinishWaitResult::RuleHeld));
    // The key is there (in the 32-bit view): the uninstall is not over. A stop ends the wait.
    std::atomic<bool> stop{false};
    quick.Stop = &stop;
    std::thread stopper([&stop] {
        Sleep(500);
        stop = true;
    });
    EXPECT_EQ(static_cast<int>(WaitForFinishResult(uninstall, quick)),
              static_cast<int>(FinishWaitResult::Stopped));
    stopper.join();
    // The delete must name the same 32-bit view, or it would miss the key.
    RegDeleteKeyExA(HKEY_LOCAL_MACHINE, "Software\\OvEngineTest32", KEY_WOW64_32KEY, 0);
}

// The flag is raised before either call, so both must return Stopped at once rather than after
// their 60 s.
TEST_F(EngineFinishTest, StopFlagEndsWaitAtAnyPhase) {
    std::atomic<bool> stop{true};
    FinishWaitOptions options;
    options.Stop = &stop;
    FinishTerm windows = WindowRule({{"OvWndNeverShown", ""}}, "60");
    EXPECT_EQ(static_cast<int>(WaitForFinishResult(Action("4", "60"), options)),
              static_cast<int>(FinishWaitResult::Stopped));
    EXPECT_EQ(static_cast<int>(WaitForFinishResult(windows, options)),
              static_cast<int>(FinishWaitResult::Stopped));
}

// The class must match exactly, with case counting. The caption matches as a case-sensitive part
// of the window text. Empty class and caption find nothing.
TEST_F(EngineFinishTest, FindInstallerProcessMatchesClassAndCaptionPart) {
    EXPECT_FALSE(FindInstallerProcess("", ""));
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OvWndOwnProcess";
    // The class and window belong to this process, so any hit must report the test's own process
    // id.
    ASSERT_TRUE(RegisterClassA(&wc));
    // Hidden windows count too.
    HWND window = CreateWindowExA(0, "OvWndOwnProcess", "Orvo Own Setup", WS_OVERLAPPED, 0, 0, 100,
                                  100, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* className;
        const char* caption;
        bool found;
    };
    const Case cases[] = {
        {"OvWndOwnProcess", "", true},     {"OvWndOwnProcess", "Own", true},
        {"", "Orvo Own Setup", true},      {"ovwndownprocess", "", false},
        {"OvWndOwnProcess", "own", false}, {"OvWndOwnProcess", "Other", false},
    };
    for (const Case& c : cases) {
        ScopedHandle process = FindInstallerProcess(c.className, c.caption);
        EXPECT_EQ(static_cast<bool>(process), c.found) << c.className << " / " << c.caption;
        if (process) {
            EXPECT_EQ(GetProcessId(process.get()), GetCurrentProcessId());
        }
    }
    DestroyWindow(window);
    // Destroying the window leaves messages in this thread's queue, and draining them keeps them
    // away from later message rules.
    DrainThreadQueue();
}

// The "restart" step must leave the value VDRP_UPDATE under HKLM RunOnce. The test deletes it
// afterwards.
TEST_F(EngineFinishTest, StandInLeavesRestartRequest) {
    const std::string log = PrepareScript(*g_cd, {"Restart", {"restart"}, {}}, kInstallSwitch);
    ScopedHandle process =
        LaunchCommand(BuildItemCommand(g_cd->Root(), g_cd->Item(), kInstallSwitch));
    ASSERT_TRUE(process);
    ASSERT_EQ(WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce", 0,
                            KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(key, "VDRP_UPDATE", nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    RegDeleteValueA(key, "VDRP_UPDATE");
    RegCloseKey(key);
}

} // namespace
