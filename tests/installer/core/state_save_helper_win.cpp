// Test helper: saves the item states of a state file over and over, alternating between two
// complete progress states, until it is killed. Signals a named event after its first save.
//   state_save_helper <setup INI> <state file> auto|rename <event name>
#include "installer/catalogue/read_setup_items_win.h"
#include "installer/core/state_file_win.h"
#include "tests/installer/core/state_save_states.h"

#include <windows.h>

#include <string>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const std::string setupIni = argv[1];
    const std::string stateFile = argv[2];
    const ReplaceMethod method =
        std::string(argv[3]) == "rename" ? ReplaceMethod::RenameSteps : ReplaceMethod::Auto;
    HANDLE saved = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[4]);
    RunSettings settings;
    ItemList items;
    if (!ReadSetupItemsFile(setupIni, RunMode{}, settings, items, {}))
        return 3;
    for (int round = 0;; ++round) {
        const ProgressState& state = round % 2 == 0 ? kStateB : kStateA;
        ApplyProgressState(state, items);
        if (!SaveItemStates(setupIni, stateFile, items, state.level, {}, method))
            return 4;
        if (round == 0 && saved)
            SetEvent(saved);
    }
}
