// The launcher's whole run, from the single-instance check to the final `Result`.
#pragma once

#include "launcher/messages/message_sink.h"
#include "launcher/app/run_outcome.h"

#include <string>

namespace vorlupe {

// arguments: the command line without the program name.
RunOutcome RunLauncher(const std::string& arguments, MessageSink& messages);

} // namespace vorlupe
