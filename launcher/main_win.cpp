// Vorlupe, the support CD's launcher: no window, all work at start-up, then it ends.
#include "launcher/app/launcher_run_win.h"
#include "launcher/messages/message_box_sink_win.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int) {
    vorlupe::MessageBoxSink messages;
    vorlupe::RunOutcome outcome = vorlupe::RunLauncher(arguments ? arguments : "", messages);
    return outcome == vorlupe::RunOutcome::Complete ? 0 : 1;
}
