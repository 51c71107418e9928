// CreateSemaphoreW for Windows 98 and ME, where kernel32 has only a failing stub of it.
#pragma once

#include <windows.h>

// Creates the semaphore with CreateSemaphoreA, the name converted to the ANSI code page (an
// unnamed one when name is null). Null when the name does not convert.
HANDLE CreateSemaphoreAnsi(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                           LPCWSTR name);
