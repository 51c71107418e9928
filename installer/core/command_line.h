// The installer's command line: the mode parameter, the "-i" single-item option and the
// "-recover" switch. Pure logic; argument 0 (the program path) is not part of args.
#pragma once

#include <string>
#include <vector>

constexpr char kParameterErrorPrefix[] = "Parameter error: wanted 00 or 01, gotten ";
constexpr char kItemOptionErrorPrefix[] =
    "Parameter error: wanted -i followed by an item number, gotten ";
constexpr char kCommandLineError[] = "Command-line parameter error!!";
constexpr char kCommandLineErrorCaption[] = "Warning";
constexpr char kDefaultModeParameter[] = "00";
constexpr char kAppTitle[] = "Orvo Drovane";
constexpr char kSingleItemTitle[] = "Setup Wizard";

enum class ItemOption {
    Absent,  // no argument contains "-i"
    Found,   // number holds the value
    Invalid, // the first "-i" argument has no decimal number from its third character on
};

// Scans for the first argument whose lower-case form contains "-i"; reads its third and later
// characters as a decimal number. found receives that argument.
ItemOption ScanItemOption(const std::vector<std::string>& args, int& number, std::string& found);

// The first argument whose first character is "0" or "1"; empty arguments are skipped.
// False when none qualifies.
bool FindModeParameter(const std::vector<std::string>& args, std::string& parameter);

// The recover switch: an argument "-recover", case-insensitive. "/recover" does not count.
bool HasRecoverSwitch(const std::vector<std::string>& args);

// Unattended runs, for deployment tools: "/quiet" answers every box and question with its
// default and ends with an exit code that says how the run went; "/log=PATH" writes the log to
// PATH as well. Neither can be taken for the mode parameter (they start with a slash), and a
// "/log=" argument is never read as the "-i" option, whatever its path holds.
constexpr char kQuietSwitch[] = "/quiet";
// A drivers run asks the system for a restore point first; "/norestorepoint" leaves it out.
constexpr char kNoRestorePointSwitch[] = "/norestorepoint";
bool HasNoRestorePointSwitch(const std::vector<std::string>& args);
constexpr char kLogCopySwitch[] = "/log=";
bool HasQuietSwitch(const std::vector<std::string>& args);
bool IsLogCopyArgument(const std::string& arg);
// The path of the first "/log=" argument; empty when there is none.
std::string LogCopyPath(const std::vector<std::string>& args);

enum class TabCheck {
    Ok,         // tab is 0 or 1
    WrongTab,   // a digit other than 0 and 1: warn and use tab 0
    Unreadable, // no second character or not a digit: warn and terminate
};
// Normal start: the tab digit of the mode parameter.
TabCheck CheckNormalParameter(const std::string& parameter, int& tab);
// Resume start: any digit is taken as the tab; false when there is none.
bool ReadResumeTab(const std::string& parameter, int& tab);

// How the process starts, as decided from the command line alone.
struct StartMessage {
    std::string text;
    bool commandLineWarning = false; // the "Warning" box; otherwise a plain box with the title
};

enum class StartKind { Normal, Resume, Terminate };

struct StartPlan {
    std::string title = kAppTitle;
    int singleItemNumber = 0;
    std::vector<StartMessage> messages; // shown in this order before the start
    StartKind start = StartKind::Normal;
    std::string modeParameter;
    int selectedTab = 0;
};

StartPlan PlanStart(const std::vector<std::string>& args);
// A normal start with the given mode parameter (also the fallback of a failed resume).
void PlanNormalStart(const std::string& parameter, StartPlan& plan);
