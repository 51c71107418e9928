// Captures what this process writes to the C runtime's standard output (which the library
// shares with the test) between construction and Take().
#pragma once

#include <string>

class StdoutCapture {
public:
    StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;
    ~StdoutCapture();

    // Ends the capture and returns the text, with text-mode line ends made plain "\n".
    std::string Take();

private:
    int savedStdout_ = -1;
    std::string path_;
};
