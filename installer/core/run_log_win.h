// The install run's lines in the installation log: the session's events, Go with what it takes,
// each item's outcome and the end of the run. The restart path and the end-of-run handler write
// their own steps; boxes are logged where they are shown.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/engine/run_session.h"

void LogRunEvent(RunState from, RunEvent event, RunState to);
// Go (or a resumed run): the ticked items by number and title, and the restarts they need.
void LogRunStart(const ItemList& items, int reboots, const char* how = "Go");
// An item's progress as the worker reported it (Done, isUninstalled, the version read again).
void LogItemProgress(const ITEM& item);
void LogRunEnded(RunPhase phase);
