// The library's Task Scheduler code, linked in, for what the exported functions cannot show
// under Wine: the log-on trigger and program action steps against recording fakes (Wine has no
// log-on trigger and cannot read actions back), and registration to its end with a daily
// trigger standing in for the log-on trigger, read back from Wine's Task Scheduler service. The
// exported RegisterScheduledTask always passes AddLogonTrigger.
#include "tasksched/com_ptr_win.h"
#include "tasksched/com_text_win.h"
#include "tasksched/logon_trigger_win.h"
#include "tasksched/program_action_win.h"
#include "tasksched/task_deletion_win.h"
#include "tasksched/task_registration_win.h"
#include "tests/tasksched/fake_task_objects_win.h"
#include "tests/tasksched/stdout_capture_win.h"
#include "tests/tasksched/task_store_win.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace {

using Properties = std::map<std::string, std::wstring>;

struct FakeCase {
    const char* name;
    FakeScript script;
    int code;
    const char* output;
    Properties properties;
};

const Properties kFullTrigger = {
    {"Id", L"Orvo Trigger 1"}, {"StartBoundary", L"2005-01-01T12:05:00"}, {"Delay", L"PT0S"}};

// No end boundary ever: a fixed end date would stop the task from firing on any machine whose
// clock is past it, and the run would never resume.
TEST(LogonTrigger, StepsCodesAndMessages) {
    const std::vector<FakeCase> cases = {
        {"any user's log-on, no end boundary, no delay", {S_OK, true, ""}, 0, "", kFullTrigger},
        {"trigger refused (as by Wine)",
         {E_NOTIMPL, true, ""},
         11,
         "\nCannot create the trigger: 80004001",
         {}},
        {"no log-on interface",
         {S_OK, false, ""},
         12,
         "\nQueryInterface call failed for ILogonTrigger: 80004002",
         {}},
        {"identifier refused: printed, and the work goes on",
         {S_OK, true, "Id"},
         0,
         "\nCannot put the trigger ID: 80070057",
         {{"StartBoundary", L"2005-01-01T12:05:00"}, {"Delay", L"PT0S"}}},
        {"start boundary refused: printed, and the work goes on",
         {S_OK, true, "StartBoundary"},
         0,
         "\nCannot put the start boundary: 80070057",
         {{"Id", L"Orvo Trigger 1"}, {"Delay", L"PT0S"}}},
        {"delay refused",
         {S_OK, true, "Delay"},
         16,
         "\nCannot put delay for boot trigger: 80070057",
         {{"Id", L"Orvo Trigger 1"}, {"StartBoundary", L"2005-01-01T12:05:00"}}},
    };
    for (const FakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecord record;
        FakeTriggerCollection triggers(c.script, record);
        StdoutCapture capture;
        EXPECT_EQ(c.code, tasksched::AddLogonTrigger(&triggers));
        EXPECT_EQ(c.output, capture.Take());
        EXPECT_EQ(TASK_TRIGGER_LOGON, record.createdType);
        EXPECT_EQ(c.properties, record.properties);
    }
}

const wchar_t kProgram[] = L"C:\\Windows\\Drovane Copy\\Drovane.exe";

// Wine cannot read a definition's actions back, so the action step runs against a fake.
TEST(ProgramAction, StepsCodesAndMessages) {
    const Properties both = {{"Path", kProgram}, {"Arguments", L"11 -i5"}};
    const std::vector<FakeCase> cases = {
        {"program path as it stands, arguments as one text", {S_OK, true, ""}, 0, "", both},
        {"action refused", {E_NOTIMPL, true, ""}, 18, "\nCannot create the action: 80004001", {}},
        {"no exec interface",
         {S_OK, false, ""},
         19,
         "\nQueryInterface call failed for IExecAction: 80004002",
         {}},
        {"path refused: left to the registration",
         {S_OK, true, "Path"},
         0,
         "",
         {{"Arguments", L"11 -i5"}}},
        {"arguments refused",
         {S_OK, true, "Arguments"},
         20,
         "\nCannot set path of executable: 80070057",
         {{"Path", kProgram}}},
    };
    for (const FakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecord record;
        FakeActionCollection actions(c.script, record);
        StdoutCapture capture;
        EXPECT_EQ(c.code, tasksched::AddProgramAction(&actions, kProgram, L"11 -i5"));
        EXPECT_EQ(c.output, capture.Take());
        EXPECT_EQ(TASK_ACTION_EXEC, record.createdType);
        EXPECT_EQ(c.properties, record.properties);
    }
}

// A trigger that Wine implements, in place of the log-on trigger.
int AddDailyTrigger(ITriggerCollection* triggers) {
    ComPtr<ITrigger> trigger;
    if (FAILED(triggers->Create(TASK_TRIGGER_DAILY, trigger.put())))
        return 99;
    PutText(L"2005-01-01T12:05:00", [&](BSTR text) { return trigger->put_StartBoundary(text); });
    return 0;
}

const wchar_t kFolder[] = L"\\Orvo";
const wchar_t kTaskPath[] = L"\\Orvo\\OrvoDrovane";
const char kSuccess[] = "\n Success! Task successfully registered. ";

class RegisteredTask : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        task_store::RemoveFolder(kFolder, {L"OrvoDrovane"});
    }
    void TearDown() override {
        task_store::RemoveFolder(kFolder, {L"OrvoDrovane"});
        CoUninitialize();
    }

    // Registers through every step after the trigger; returns the printed text.
    std::string Register(const wchar_t* arguments) {
        StdoutCapture capture;
        EXPECT_EQ(0, tasksched::RegisterTask(L"OrvoDrovane", kProgram, arguments, AddDailyTrigger));
        return capture.Take();
    }
};

// Wine stores a task's XML without its triggers and actions, so the registered task reads back
// its author and settings only.
TEST_F(RegisteredTask, RegisteredDefinitionReadsBack) {
    EXPECT_EQ(kSuccess, Register(L"11 -i5"));
    const task_store::TaskReadBack task = task_store::ReadTask(kTaskPath);
    ASSERT_TRUE(task.found);
    EXPECT_EQ(L"Kelmarn", task.author);
    EXPECT_TRUE(task.startWhenAvailable);
}

// Registering the same name again leaves one task: the old one is deleted first, and the
// registration creates or updates.
TEST_F(RegisteredTask, RegisteringAgainKeepsOneTask) {
    EXPECT_EQ(kSuccess, Register(L"10"));
    EXPECT_EQ(kSuccess, Register(L"11"));
    EXPECT_TRUE(task_store::TaskExists(kTaskPath));
    StdoutCapture capture;
    EXPECT_EQ(0, tasksched::DeleteTask(L"OrvoDrovane"));
    capture.Take();
    EXPECT_FALSE(task_store::TaskExists(kTaskPath));
}

TEST_F(RegisteredTask, DeletingTheTaskRemovesItsFolder) {
    EXPECT_EQ(kSuccess, Register(L"10"));
    StdoutCapture capture;
    EXPECT_EQ(0, tasksched::DeleteTask(L"OrvoDrovane"));
    EXPECT_EQ("\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted.", capture.Take());
    EXPECT_FALSE(task_store::TaskExists(kTaskPath));
    EXPECT_FALSE(task_store::FolderExists(kFolder));
}

} // namespace
