// Fuzz target: the installer's command-line scan over arbitrary arguments (one per input line).
// Besides crashes, a plan that starts with a tab the window cannot show, or a parameter that is
// not one of the arguments, is a fault.
#include "installer/core/command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> args;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        args.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return args;
        start = end + 1;
    }
}

void CheckPlan(const std::vector<std::string>& args, const StartPlan& plan) {
    if (plan.messages.size() > 2)
        std::abort();
    switch (plan.start) {
    case StartKind::Normal:
        if (plan.selectedTab != 0 && plan.selectedTab != 1)
            std::abort();
        break;
    case StartKind::Resume:
        if (plan.selectedTab < 0 || plan.selectedTab > 9 || plan.modeParameter[0] != '1')
            std::abort();
        break;
    case StartKind::Terminate:
        if (plan.messages.empty())
            std::abort();
        return;
    }
    // The mode parameter is one of the arguments, or the default of a missing one.
    if (plan.modeParameter != kDefaultModeParameter &&
        std::find(args.begin(), args.end(), plan.modeParameter) == args.end())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> args =
        SplitLines(std::string(reinterpret_cast<const char*>(data), size));
    CheckPlan(args, PlanStart(args));

    int number = 0;
    std::string found;
    // A number found is the decimal number written from the third character on, whole.
    if (ScanItemOption(args, number, found) == ItemOption::Found &&
        std::strtoll(found.c_str() + 2, nullptr, 10) != number)
        std::abort();
    int tab = -1;
    for (const std::string& arg : args) {
        if (CheckNormalParameter(arg, tab) == TabCheck::Ok && tab != 0 && tab != 1)
            std::abort();
        ReadResumeTab(arg, tab);
    }
    HasRecoverSwitch(args);
    return 0;
}
