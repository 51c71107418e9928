// The system's own text for an error code (FormatMessage), for messages and logs that must say
// why a call failed.
#pragma once

#include <string>

// "The system cannot find the file specified. (2)"; the bare code when the system has no text.
std::string SystemErrorText(unsigned long code);
