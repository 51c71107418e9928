// The launcher's whole run, from the single-instance check to the final `Result`.
#pragma once

#include "launcher/messages/message_sink.h"

#include <string>

namespace vorlupe {

enum class RunOutcome {
    AlreadyRunning, // another launcher holds the mutex: nothing done
    Stopped,        // a check or step failed; its message has been shown
    Complete,       // the setup INI is written
};

// arguments: the command line without the program name.
RunOutcome RunLauncher(const std::string& arguments, MessageSink& messages);

} // namespace vorlupe
