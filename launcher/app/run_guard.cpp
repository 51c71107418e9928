#include "launcher/app/run_guard.h"

#include <exception>
#include <new>

namespace vorlupe {

namespace {

// Called from a handler: the stack that held the failed work is gone, so memory is back.
RunOutcome Abandon(const std::string& text, MessageSink& messages,
                   const std::function<void()>& failed) {
    messages.Show(text, MessageIcon::Error);
    if (failed)
        failed();
    return RunOutcome::Stopped;
}

} // namespace

RunOutcome GuardRun(const std::function<RunOutcome()>& steps, MessageSink& messages,
                    const std::function<void()>& failed) {
    try {
        return steps();
    } catch (const std::bad_alloc&) {
        return Abandon(kOutOfMemoryText, messages, failed);
    } catch (const std::exception& error) {
        return Abandon(std::string(kUnexpectedErrorText) + " " + error.what(), messages, failed);
    } catch (...) {
        return Abandon(kUnexpectedErrorText, messages, failed);
    }
}

} // namespace vorlupe
