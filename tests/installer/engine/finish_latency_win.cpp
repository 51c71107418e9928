// Measures how long after its signal each finish rule notices it, at the installer's own
// one-second polling, by starting the OrvoSetup.exe stand-in with signals at several delays.
// Prints the numbers; asserts nothing. Run under Wine with a display, e.g.
//   OV_WINE_STATE_DIR=<build>/wine scripts/wine-run.sh
//   <build>/tests/installer/engine/engine_finish_latency.exe
#include "installer/engine/finish_wait_win.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/launch_command_win.h"
#include "tests/installer/engine/orvosetup_fixture_win.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace enginetest;

namespace {

// One finish type under test. It records the switch given to the setup program, whether the run's
// registry key must exist before launch (the key-gone wait needs one to watch) and the log event
// whose tick marks the signal. action builds the rule, and steps builds the child's script.
struct Kind {
    const char* name;
    const char* switchText;
    bool keyBefore;
    const char* signalEvent;
    // Action and steps for one run with the signal after delayMs.
    FinishTerm (*action)(const std::string& caseName);
    std::vector<std::string> (*steps)(const std::string& caseName, unsigned delayMs);
};

// A registry rule on the run's own key, waiting for the DWORD value Finish to equal 1. Its 30 s
// time-out lies far above the longest delay of 1650 ms.
FinishTerm RegistryAction(const std::string& caseName, const char* type, const char* name) {
    FinishTerm action;
    action.Name = name;
    action.FinishType = type;
    action.FinishTimeOutSecond = "30";
    action.FinishRegistryPath = CaseKey(caseName);
    action.FinishRegistryValueName = "Finish";
    action.FinishRegistryValueType = "0";
    action.FinishRegistryValue = "1";
    return action;
}

// Most kinds sleep for the delay and then signal. The window kind passes the delay to its window
// step, and its rule looks for that same class, OvLatency plus the case name, so runs never see
// each other's windows.
const Kind kKinds[] = {
    {"0 registry value", kInstallSwitch, false, "step 2",
     [](const std::string& n) { return RegistryAction(n, "0", "Install"); },
     [](const std::string& n, unsigned d) {
         return std::vector<std::string>{"sleep|" + std::to_string(d),
                                         "setdword|" + CaseKey(n) + "|Finish|1"};
     }},
    {"0 key gone (uninstall)", kUninstallSwitch, true, "step 2",
     [](const std::string& n) { return RegistryAction(n, "0", "Uninstall"); },
     [](const std::string& n, unsigned d) {
         return std::vector<std::string>{"sleep|" + std::to_string(d), "delkey|" + CaseKey(n)};
     }},
    {"1 finish flag", kInstallSwitch, false, "step 2",
     [](const std::string& n) { return RegistryAction(n, "1", "Install"); },
     [](const std::string& n, unsigned d) {
         return std::vector<std::string>{"sleep|" + std::to_string(d),
                                         "setdword|" + CaseKey(n) + "|Finish|1"};
     }},
    {"2 window and process end", kInstallSwitch, false, "exit",
     [](const std::string& n) {
         FinishTerm action;
         action.Name = "Install";
         action.FinishType = "2";
         action.FinishTimeOutSecond = "30";
         action.ProcessCount = "1";
         action.ProcessClassNames = {"OvLatency" + n};
         action.ProcessCaptionNames = {""};
         return action;
     },
     [](const std::string& n, unsigned d) {
         return std::vector<std::string>{"window|OvLatency" + n + "|Orvo|" + std::to_string(d)};
     }},
    {"3 window message", kInstallSwitch, false, "step 2",
     [](const std::string& n) {
         FinishTerm action;
         action.Name = "Install";
         action.FinishType = "3";
         action.FinishTimeOutSecond = "30";
         action.FinishMessage = "OvLatency_" + n;
         return action;
     },
     [](const std::string& n, unsigned d) {
         return std::vector<std::string>{"sleep|" + std::to_string(d),
                                         "post|OvLatency_" + n + "|parent"};
     }},
};

} // namespace

int main() {
    StandInCd cd;
    if (!cd.Create()) {
        std::printf("OrvoSetup.exe could not be copied\n");
        return 1;
    }
    // Delays 350 ms apart place the five signals at different points relative to the polls.
    const unsigned delays[] = {250, 600, 950, 1300, 1650};
    std::printf("finish detection latency at a %lu ms polling interval (signal -> wait returns)\n",
                static_cast<unsigned long>(kFinishPollIntervalMs));
    int run = 0;
    for (const Kind& kind : kKinds) {
        std::vector<ULONGLONG> latencies;
        for (unsigned delay : delays) {
            // A fresh name per run keeps the keys, classes and message names of one run apart from
            // the next.
            const std::string name = "Latency" + std::to_string(++run);
            // Clears a key left by an earlier unmeasured run, since a key is deleted afterwards
            // only when its run succeeded.
            DeleteCaseKey(name);
            if (kind.keyBefore)
                CreateCaseKey(name);
            DrainThreadQueue();
            const std::string log =
                PrepareScript(cd, {name, kind.steps(name, delay), {}}, kind.switchText);
            ScopedHandle process =
                LaunchCommand(BuildItemCommand(cd.Root(), cd.Item(), kind.switchText));
            if (!process) {
                std::printf("%s: the stand-in did not start\n", kind.name);
                return 1;
            }
            const FinishWaitResult result = WaitForFinishResult(kind.action(name));
            // The end tick is taken right after the wait returns, before waiting on the process,
            // so the child's remaining life is not counted.
            const DWORD end = GetTickCount();
            // Waits up to 15 s for the child to end before its log is read, so the log holds the
            // signal event.
            WaitForSingleObject(process.get(), 15000);
            const DWORD signal = LastTick(ReadLines(log), kind.signalEvent);
            // LastTick gives 0 when the event is missing. Such runs, and runs where the rule did
            // not hold, are reported and left out of the numbers.
            if (result != FinishWaitResult::RuleHeld || signal == 0) {
                std::printf("%s: signal at %u ms not detected\n", kind.name, delay);
                continue;
            }
            // Both ticks are 32-bit and wrap, but the unsigned difference still gives the elapsed
            // time: signal 0xFFFFFF00 and end 0x100 give 0x200, which is 512 ms.
            latencies.push_back(static_cast<DWORD>(end - signal));
            DeleteCaseKey(name);
        }
        if (latencies.empty())
            continue;
        ULONGLONG sum = 0;
        for (ULONGLONG l : latencies)
            sum += l;
        const ULONGLONG low = *std::min_element(latencies.begin(), latencies.end());
        const ULONGLONG high = *std::max_element(latencies.begin(), latencies.end());
        const double mean = double(sum) / latencies.size();
        // A max/interval above 1 means the slowest detection took longer than one polling
        // interval; 950 ms at a 1000 ms interval prints 0.95.
        std::printf("%-26s n=%zu min %4llu ms  mean %6.0f ms  max %4llu ms  (max/interval %.2f)\n",
                    kind.name, latencies.size(), low, mean, high,
                    double(high) / kFinishPollIntervalMs);
    }

    // Time-out only: how far past its time-out the wait ends.
    FinishTerm timeOut;
    // No process is started, so the type 4 wait can end only by its 2 s time-out, and the printed
    // time shows how far past that the wait runs.
    timeOut.Name = "Install";
    timeOut.FinishType = "4";
    timeOut.FinishTimeOutSecond = "2";
    const DWORD begin = GetTickCount();
    WaitForFinishResult(timeOut);
    std::printf("%-26s time-out 2000 ms, wait ended after %llu ms\n", "4 time-out only",
                static_cast<unsigned long long>(GetTickCount() - begin));
    return 0;
}
