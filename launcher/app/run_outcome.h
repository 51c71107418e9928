// How a launcher run ended; the program's exit code is 0 for Complete and 1 otherwise.
#pragma once

namespace vorlupe {

enum class RunOutcome {
    AlreadyRunning, // another launcher holds the mutex: nothing done
    Stopped,        // a check or step failed; its message has been shown
    Complete,       // the setup INI is written
};

} // namespace vorlupe
