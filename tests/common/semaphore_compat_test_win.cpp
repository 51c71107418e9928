// The runtime's locks get their semaphores through CreateSemaphoreW; on Windows 9x, where that is
// a stub, the import slot makes them with CreateSemaphoreA. That path is tried here directly.
#include "common/semaphore_compat_win.h"

#include <gtest/gtest.h>

namespace {

TEST(SemaphoreCompat, UnnamedSemaphoreCounts) {
    HANDLE semaphore = CreateSemaphoreAnsi(nullptr, 0, 2, nullptr);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, nullptr));
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, nullptr)); // beyond its maximum
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(semaphore);
}

TEST(SemaphoreCompat, NamedSemaphoreIsFoundByItsAnsiName) {
    HANDLE semaphore = CreateSemaphoreAnsi(nullptr, 1, 1, L"OvSemaphoreCompatTest");
    ASSERT_NE(semaphore, nullptr);
    HANDLE opened = OpenSemaphoreA(SEMAPHORE_ALL_ACCESS, FALSE, "OvSemaphoreCompatTest");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(WaitForSingleObject(opened, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(opened);
    CloseHandle(semaphore);
}

} // namespace
