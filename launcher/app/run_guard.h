// The launcher's last resort: an exception that escapes the run's steps (memory running out on
// a hostile CD, say) must not end the program with `Result` still saying the run goes on.
#pragma once

#include "launcher/messages/message_sink.h"
#include "launcher/app/run_outcome.h"

#include <functional>
#include <string>

namespace vorlupe {

constexpr const char* kOutOfMemoryText = "Not enough memory to go on.";
constexpr const char* kUnexpectedErrorText = "Unexpected error.";

// Runs steps. An exception that escapes them is shown as an error, failed is called (to report
// `Result` = 1 where the run had reported its start) and the outcome is Stopped.
RunOutcome GuardRun(const std::function<RunOutcome()>& steps, MessageSink& messages,
                    const std::function<void()>& failed);

} // namespace vorlupe
