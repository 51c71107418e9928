// Vorlupe, the support CD's launcher: no window, all work at start-up, then it ends. Exit code
// 0 when the setup INI is complete, 1 for every other end (a second start included).
#include "common/last_resort_win.h"
#include "common/log_win.h"
#include "launcher/app/launcher_run_win.h"
#include "launcher/messages/message_box_sink_win.h"

#include <windows.h>

#include <string>

namespace {

constexpr int kExitComplete = 0;
constexpr int kExitStopped = 1;
constexpr char kLogFileName[] = "Vorlupe.log";

const char* OutcomeText(vorlupe::RunOutcome outcome) {
    switch (outcome) {
    case vorlupe::RunOutcome::AlreadyRunning:
        return "Vorlupe ends: another launcher is running";
    case vorlupe::RunOutcome::Stopped:
        return "Vorlupe ends: stopped";
    case vorlupe::RunOutcome::Complete:
        break;
    }
    return "Vorlupe ends: complete";
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    InstallLastResort(vorlupe::kMessageCaption, kExitStopped);
    StartLog(kLogFileName, "main");
    LogEvent(std::string("Vorlupe started: ") + GetCommandLineA());
    try {
        vorlupe::MessageBoxSink messages;
        vorlupe::RunOutcome outcome = vorlupe::RunLauncher(arguments ? arguments : "", messages);
        LogEvent(OutcomeText(outcome));
        return outcome == vorlupe::RunOutcome::Complete ? kExitComplete : kExitStopped;
    } catch (...) {
        // The run reports its own failures; this is only reached when that report failed.
        return kExitStopped;
    }
}
