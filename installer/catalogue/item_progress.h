// An item's progress as types. The ITEM keeps the texts as read ("0", "1", "2", or whatever
// else a file held), so that the state file round-trips them byte for byte; logic reads and
// writes them through these.
#pragma once

#include "installer/catalogue/item.h"

// Selected: "1" ticked, "0" not ticked, anything else ("-1") not decided.
enum class ItemTick { Ticked, Unticked, Undecided };
// Done: "0" not run, "1" completed, "2" failed; anything else is neither run nor to be run.
enum class ItemDone { NotRun, Completed, Failed, Unknown };
// isUninstalled: "0" not yet, "1" the uninstaller ran, "2" it could not be started.
enum class UninstallStep { NotRun, Ran, NotStarted, Unknown };

ItemTick TickOf(const ITEM& item);
ItemDone DoneOf(const ITEM& item);
UninstallStep UninstallStepOf(const ITEM& item);
void SetTick(ITEM& item, bool ticked);
void SetDone(ITEM& item, ItemDone done);
void SetUninstallStep(ITEM& item, UninstallStep step);
// The action asks for a restart afterwards (its Reboot "1").
bool NeedsRestart(const FinishTerm& action);
