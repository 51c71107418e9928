// Run-mode state that decides which items are read, and the run settings read with them.
#pragma once

#include <string>

struct RunMode {
    int SelectedTab = 0;      // 0 drivers, 1 utilities
    int SingleItemNumber = 0; // the "-i" item; 0 when absent
    bool Recover = false;     // the "-recover" switch, asked of the command line when needed
    bool Unattended = false;  // the "/quiet" switch: nobody answers, the exit code tells
};

struct RunSettings {
    int SupportDrovaneLevel = 0; // 0: the file is not usable
    std::string PlatformName;    // [PLATFORM] "Specified OS"
    std::string InitialDir;      // CD root with a trailing backslash; kept when the file has none
    int ItemCount = 0;           // length of the item list
};
