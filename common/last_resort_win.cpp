/*
 * Installs a terminate handler that shows one stop box with the stored caption and ends the
 * process with the stored exit code.
 */
#include "common/last_resort_win.h"

#include <windows.h>

#include <exception>
#include <new>

namespace {

const char* g_caption = "";
unsigned g_exitCode = 0;

void ReportAndEnd() {
    const char* text = "Unexpected error.";
    // Rethrowing is the only way to learn the exception's type: bad_alloc gets its own text, any
    // other type or none the generic one.
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            text = "Not enough memory to go on.";
        } catch (...) {
        }
    }
    MessageBoxA(nullptr, text, g_caption, MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    ExitProcess(g_exitCode);
}

} // namespace

void InstallLastResort(const char* caption, unsigned exitCode) {
    g_caption = caption;
    g_exitCode = exitCode;
    std::set_terminate(ReportAndEnd);
}
