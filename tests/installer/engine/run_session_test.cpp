// The run's state machine as a table: every RunState against every event, and what the session
// keeps besides (the ticks taken at Go, the restarts they need, an open question).
#include "installer/engine/run_session.h"

#include "installer/catalogue/item_progress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using S = RunState;
using E = RunEvent;

// The columns of kTable follow this order, so Row::to[e] is the state expected after kEvents[e]; a
// new event needs a new entry here and a new column in every row at the same position.
const E kEvents[] = {E::Go,          E::Pause,           E::Continue,
                     E::CancelAsked, E::CancelConfirmed, E::CancelRefused,
                     E::ItemDone,    E::RestartNeeded,   E::RestartRefused,
                     E::RunStopped,  E::RunCompleted,    E::RunClosed,
                     E::WindowClosed};

struct Row {
    S from;
    // 13 is the number of entries in kEvents; a row given fewer targets would have its missing
    // ones value-initialised to zero, which is S::Selecting.
    S to[13]; // in the order of kEvents
};

// clang-format off
const Row kTable[] = {
    //               Go            Pause        Continue      CancelAsked   CancelConfirmed CancelRefused ItemDone      RestartNeeded RestartRefused RunStopped    RunCompleted  RunClosed     WindowClosed
    {S::Selecting,  {S::Installing, S::Selecting, S::Selecting, S::Selecting, S::Selecting,  S::Selecting, S::Selecting, S::Selecting, S::Selecting,  S::Selecting, S::Selecting, S::Selecting, S::Selecting}},
    {S::Installing, {S::Installing, S::Paused,    S::Installing, S::Installing, S::Finishing, S::Installing, S::Installing, S::Installing, S::Selecting, S::Selecting, S::Finished, S::Installing, S::Finishing}},
    {S::Paused,     {S::Paused,     S::Paused,    S::Installing, S::Paused,    S::Finishing,  S::Paused,    S::Paused,    S::Paused,    S::Selecting,  S::Selecting, S::Finished,  S::Paused,    S::Finishing}},
    {S::Finishing,  {S::Finishing,  S::Finishing, S::Finishing, S::Finishing, S::Finishing,  S::Finishing, S::Finishing, S::Finishing, S::Selecting,  S::Selecting, S::Selecting, S::Selecting, S::Finishing}},
    {S::Finished,   {S::Finished,   S::Finished,  S::Finished,  S::Finished,  S::Finished,   S::Finished,  S::Finished,  S::Finished,  S::Finished,   S::Finished,  S::Finished,  S::Selecting, S::Finished}},
};
// clang-format on

TEST(RunSession, EveryStateAgainstEveryEvent) {
    // Every listed state meets every event; the failure message names the start state, the event,
    // the state produced and the state wanted, so a wrong cell is found without counting columns.
    for (const Row& row : kTable) {
        for (size_t e = 0; e < sizeof kEvents / sizeof kEvents[0]; ++e) {
            EXPECT_EQ(NextRunState(row.from, kEvents[e]), row.to[e])
                << RunStateName(row.from) << " + " << RunEventName(kEvents[e]) << " gives "
                << RunStateName(NextRunState(row.from, kEvents[e])) << ", wanted "
                << RunStateName(row.to[e]);
        }
    }
}

// Pins the number each state converts to; renumbering or reordering the enum fails here, and no
// listed state takes the value 4.
TEST(RunSession, KeepsTheValuesTheWindowAndTheStateFileKnow) {
    EXPECT_EQ(int(S::Selecting), 0);
    EXPECT_EQ(int(S::Installing), 1);
    EXPECT_EQ(int(S::Finishing), 2);
    EXPECT_EQ(int(S::Paused), 3);
    EXPECT_EQ(int(S::Finished), 5);
}

// Go then Pause leaves the run Paused, and the table keeps Paused on CancelAsked, so only
// CancelConfirmed, which leads to Finishing, makes StopRequested true.
TEST(RunSession, TheWorkerStopsOnlyOnceTheRunIsFinishing) {
    RunSession session;
    session.Apply(E::Go);
    EXPECT_FALSE(session.StopRequested());
    session.Apply(E::Pause);
    EXPECT_FALSE(session.StopRequested());
    session.Apply(E::CancelAsked);
    EXPECT_TRUE(session.QuestionOpen());
    EXPECT_FALSE(session.StopRequested()) << "asking alone stops nothing";
    session.Apply(E::CancelConfirmed);
    EXPECT_FALSE(session.QuestionOpen());
    EXPECT_TRUE(session.StopRequested());
}

// Builds an item from the texts the catalogue keeps: the restart flags of install and uninstall,
// and the upgrade type.
ITEM Item(const char* install, const char* uninstall, const char* upgradeType) {
    ITEM item;
    item.Install.Reboot = install;
    item.Uninstall.Reboot = uninstall;
    item.UpgradeType = upgradeType;
    return item;
}

TEST(RunSession, GoTakesTheTicksIntoTheItemsAndCountsTheirRestarts) {
    // Item 3 also wants a restart on install but ends unticked, and items 2 and 4 have upgrade
    // types 2 and 0, so their uninstall restarts are left out of the count.
    ItemList items = {Item("1", "1", "1"), Item("0", "1", "2"), Item("1", "0", ""),
                      Item("0", "1", "0"), Item("0", "1", "3")};
    items[2].Selected = "1"; // ticked once, not any more
    RunSession session;
    // Returns the number of true ticks, 4 of 5 here, and writes "1" or "0" into each item's
    // Selected, overwriting the "1" item 3 had.
    EXPECT_EQ(session.TakeTicks(items, {true, true, false, true, true}), 4);
    std::string selected;
    for (const ITEM& item : items)
        selected += item.Selected;
    EXPECT_EQ(selected, "11011");
    // Item 1: install and the uninstall of an upgrade; item 5: the uninstall of an upgrade.
    EXPECT_EQ(session.Reboots(), 3);
    // The count follows the colon directly, with three spaces before the line break.
    EXPECT_EQ(session.RebootQuestion(),
              "Number of Reboots after the installation:3   \nInstall now?");
    // No ticks means no items are touched and the count is 0.
    EXPECT_EQ(session.TakeTicks(items, {}), 0) << "a list without rows ticks nothing";
}

// The progress texts as types: what a state file holds beyond the three values is read as
// neither, and kept as it stands.
TEST(ItemProgress, TextsReadIntoTypesAndBack) {
    // One stored text and the value each of the three readers must give for it.
    struct Case {
        const char* text;
        ItemTick tick;
        ItemDone done;
        UninstallStep step;
    };
    // Only "0", "1" and "2" are recognised; "-1", a "1" with a leading space and the empty text
    // all read as Undecided or Unknown, and "2" means Failed for Done but NotStarted for the
    // uninstall step.
    const Case cases[] = {
        {"0", ItemTick::Unticked, ItemDone::NotRun, UninstallStep::NotRun},
        {"1", ItemTick::Ticked, ItemDone::Completed, UninstallStep::Ran},
        {"2", ItemTick::Undecided, ItemDone::Failed, UninstallStep::NotStarted},
        {"-1", ItemTick::Undecided, ItemDone::Unknown, UninstallStep::Unknown},
        {" 1", ItemTick::Undecided, ItemDone::Unknown, UninstallStep::Unknown},
        {"", ItemTick::Undecided, ItemDone::Unknown, UninstallStep::Unknown},
    };
    for (const Case& c : cases) {
        ITEM item;
        // The same text goes into all three fields so one case checks all three readers.
        item.Selected = item.Done = item.isUninstalled = c.text;
        EXPECT_EQ(TickOf(item), c.tick) << c.text;
        EXPECT_EQ(DoneOf(item), c.done) << c.text;
        EXPECT_EQ(UninstallStepOf(item), c.step) << c.text;
        // Writing back what was read, Unknown included, must leave the stored text unchanged, so
        // an unrecognised value like " 1" survives a load and save.
        SetDone(item, DoneOf(item));
        SetUninstallStep(item, UninstallStepOf(item));
        EXPECT_EQ(item.Done, c.text) << "written back as read";
        EXPECT_EQ(item.isUninstalled, c.text) << "written back as read";
    }
    // From a fresh item the writers produce "1" for Ticked, "2" for Failed and "1" for Ran, giving
    // "121" when joined.
    ITEM item;
    SetTick(item, true);
    SetDone(item, ItemDone::Failed);
    SetUninstallStep(item, UninstallStep::Ran);
    EXPECT_EQ(item.Selected + item.Done + item.isUninstalled, "121");
}

} // namespace
