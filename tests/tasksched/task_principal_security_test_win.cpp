// Who the task runs for, and COM security set once per process whatever the threads: both
// shown with fakes, since Wine neither runs a task for a group nor answers RPC_E_TOO_LATE
// (its CoInitializeSecurity answers S_OK every time).
#include "tasksched/security_once_win.h"
#include "tasksched/task_principal_win.h"
#include "tests/tasksched/fake_task_objects_win.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using Properties = std::map<std::string, std::wstring>;

// A Windows in another language calls the group "Benutzer" or "Utilisateurs": only the SID
// names it everywhere.
TEST(UsersGroup, NamedByItsSidInThePrincipal) {
    const struct {
        const char* name;
        const char* failingSetter;
        bool groupInPrincipal;
        Properties properties;
    } cases[] = {
        {"the principal takes the SID",
         "",
         true,
         {{"GroupId", L"S-1-5-32-545"}, {"RunLevel", L"highest"}}},
        {"a principal refusing it leaves the group to the registration",
         "GroupId",
         false,
         {{"RunLevel", L"highest"}}},
        {"a refused run level changes nothing else",
         "RunLevel",
         true,
         {{"GroupId", L"S-1-5-32-545"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScript script;
        script.failingSetter = c.failingSetter;
        FakeRecord record;
        FakePrincipal principal(script, record);
        EXPECT_EQ(c.groupInPrincipal, tasksched::PutUsersGroup(&principal));
        EXPECT_EQ(c.properties, record.properties);
    }
}

std::atomic<int> initCalls{0};
HRESULT initAnswer = S_OK;

HRESULT CountedInit() {
    ++initCalls;
    return initAnswer;
}

// Slow enough that every thread arrives while the first one is still in the call.
HRESULT SlowInit() {
    ++initCalls;
    Sleep(100);
    return S_OK;
}

TEST(SecurityOnce, AnswersAndRetries) {
    const struct {
        const char* name;
        HRESULT first;
        HRESULT firstResult;
        int callsAfterSecond;
    } cases[] = {
        {"set once, never again", S_OK, S_OK, 1},
        {"set before us by the host is no failure", RPC_E_TOO_LATE, S_OK, 1},
        {"a failure is tried again by the next call", E_ACCESSDENIED, E_ACCESSDENIED, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tasksched::SecurityOnce once(CountedInit);
        initCalls = 0;
        initAnswer = c.first;
        EXPECT_EQ(c.firstResult, once.Ensure());
        initAnswer = S_OK;
        EXPECT_EQ(S_OK, once.Ensure());
        EXPECT_EQ(S_OK, once.Ensure());
        EXPECT_EQ(c.callsAfterSecond, initCalls.load());
    }
}

tasksched::SecurityOnce slowOnce(SlowInit);

DWORD WINAPI EnsureOnThread(void* result) {
    *static_cast<HRESULT*>(result) = slowOnce.Ensure();
    return 0;
}

TEST(SecurityOnce, TwoThreadsAtOnceMakeOneCall) {
    initCalls = 0;
    std::vector<HRESULT> results(4, E_FAIL);
    std::vector<HANDLE> threads;
    for (HRESULT& result : results)
        threads.push_back(CreateThread(nullptr, 0, EnsureOnThread, &result, 0, nullptr));
    WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, 10000);
    for (HANDLE thread : threads)
        CloseHandle(thread);
    EXPECT_EQ(1, initCalls.load());
    EXPECT_EQ(std::vector<HRESULT>(4, S_OK), results);
}

} // namespace
