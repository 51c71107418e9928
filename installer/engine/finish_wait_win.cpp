#include "installer/engine/finish_wait_win.h"

#include "common/log_win.h"
#include "common/registry_value_win.h"
#include "installer/detection/registry_path_text.h"
#include "installer/detection/registry_path_win.h"
#include "installer/engine/finish_rules.h"

#include <algorithm>

namespace {

// Process rights asked for a found installer window; the full set of older Windows, which
// newer ones accept too.
constexpr DWORD kInstallerProcessAccess = 0x1F0FFF;
constexpr int kWindowTextLength = 127;
constexpr DWORD kStopCheckMs = 25;

// Elapsed time on the monotonic tick count, so that a wait across midnight or a clock change
// keeps its length. GetTickCount (not GetTickCount64, which Windows before Vista lacks) wraps
// after 49.7 days; the elapsed time is added up from differences between reads, which stay
// right across one wrap, and the wait reads the clock at least once per polling interval.
class WaitClock {
public:
    explicit WaitClock(int32_t timeOutSeconds)
        : last_(GetTickCount()), limitMs_(int64_t(timeOutSeconds) * 1000) {}
    bool TimeOutPassed() {
        const DWORD now = GetTickCount();
        elapsedMs_ += static_cast<DWORD>(now - last_);
        last_ = now;
        return elapsedMs_ > limitMs_;
    }

private:
    DWORD last_;
    int64_t elapsedMs_ = 0;
    int64_t limitMs_;
};

bool StopRequested(const FinishWaitOptions& options) {
    return options.Stop && options.Stop->load();
}

// Sleeps one polling interval; false when the stop flag was raised meanwhile.
bool Pause(const FinishWaitOptions& options) {
    if (!options.Stop) {
        Sleep(options.PollIntervalMs);
        return true;
    }
    const DWORD start = GetTickCount();
    for (;;) {
        if (StopRequested(options))
            return false;
        const DWORD passed = GetTickCount() - start;
        if (passed >= options.PollIntervalMs)
            return true;
        Sleep(std::min<DWORD>(kStopCheckMs, options.PollIntervalMs - passed));
    }
}

RegistryValueRead ReadValue(HKEY key, const std::string& name) {
    const RegistryValue value = ReadRegistryValue(key, name);
    RegistryValueRead read;
    if (!value.Exists)
        return read;
    read.Kind = RegistryValueRead::Type::Other;
    if (value.IsNumber()) {
        read.Kind = RegistryValueRead::Type::Integer;
        read.Integer = static_cast<int32_t>(value.Number());
    } else if (value.IsText()) {
        read.Kind = RegistryValueRead::Type::Text;
        read.Text = value.Text();
    }
    return read;
}

// One registry pass, with the keys it opens closed when it ends. Installers write their finish
// value in the 64-bit view or, when they are 32-bit programs, in the 32-bit view; both are
// looked at, with read access only. The last try names no view: Windows before XP refuses the
// view flags, and its answer alone decides there. A key counts as gone only when no try finds
// it, so a key that is there but cannot be opened never ends an uninstall early.
bool RegistryPassHolds(const FinishRule& rule) {
    RegistryPathParts parts;
    if (!SplitRegistryPath(rule.RegistryPath, parts))
        return RegistryRuleHolds(rule, false, {});
    bool present = false;
    RegistryValueRead value;
    const REGSAM views[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY, 0};
    for (REGSAM view : views) {
        LONG result = ERROR_SUCCESS;
        const RegKey key =
            OpenRegistryKey(RootKey(parts.Root), parts.Subkey, KEY_QUERY_VALUE | view, &result);
        if (!key) {
            present = present || (view == 0 && result != ERROR_FILE_NOT_FOUND);
            continue;
        }
        present = true;
        if (rule.Uninstall)
            break;
        value = ReadValue(key.get(), rule.ValueName);
        if (value.Kind != RegistryValueRead::Type::Missing)
            break;
    }
    return RegistryRuleHolds(rule, present, value);
}

// One message of the calling thread's queue per pass.
bool MessagePassHolds(UINT finishMessage) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == finishMessage)
        return true;
    DispatchMessageA(&msg);
    return false;
}

FinishWaitResult WaitForNamedWindows(const FinishRule& rule, WaitClock& clock,
                                     const FinishWaitOptions& options) {
    for (const NamedWindow& window : rule.Windows) {
        ScopedHandle process;
        for (;;) {
            process = FindInstallerProcess(window.ClassName, window.Caption);
            if (clock.TimeOutPassed())
                return FinishWaitResult::TimedOut;
            if (!Pause(options))
                return FinishWaitResult::Stopped;
            if (process)
                break;
        }
        for (;;) {
            if (clock.TimeOutPassed())
                return FinishWaitResult::TimedOut;
            if (!Pause(options))
                return FinishWaitResult::Stopped;
            DWORD exitCode = 0;
            // A handle that cannot be asked any more counts as an ended process.
            if (!GetExitCodeProcess(process.get(), &exitCode) || exitCode != STILL_ACTIVE)
                break;
        }
    }
    return FinishWaitResult::RuleHeld;
}

} // namespace

ScopedHandle FindInstallerProcess(const std::string& className, const std::string& caption) {
    if (className.empty() && caption.empty())
        return {};
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        char text[kWindowTextLength + 1] = {};
        if (!className.empty()) {
            GetClassNameA(window, text, sizeof(text));
            if (className != text)
                continue;
        }
        if (!caption.empty()) {
            text[0] = '\0';
            GetWindowTextA(window, text, sizeof(text));
            if (std::string(text).find(caption) == std::string::npos)
                continue;
        }
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == 0)
            return {};
        return ScopedHandle(OpenProcess(kInstallerProcessAccess, TRUE, processId));
    }
    return {};
}

namespace {

FinishWaitResult WaitForRule(const FinishRule& rule, const FinishWaitOptions& options) {
    WaitClock clock(rule.TimeOutSeconds);
    if (rule.Kind == FinishRuleKind::NoWait)
        return FinishWaitResult::NotWaited;

    FinishRuleKind kind = rule.Kind;
    UINT finishMessage = 0;
    if (kind == FinishRuleKind::WindowMessage) {
        finishMessage = RegisterWindowMessageA(rule.MessageName.c_str());
        if (finishMessage == 0)
            kind = FinishRuleKind::TimeOutOnly;
    }

    for (;;) {
        bool held = false;
        switch (kind) {
        case FinishRuleKind::RegistryValue:
        case FinishRuleKind::FinishFlag:
            held = RegistryPassHolds(rule);
            break;
        case FinishRuleKind::NamedWindows:
            held = true; // the windows are waited for below
            break;
        case FinishRuleKind::WindowMessage:
            held = MessagePassHolds(finishMessage);
            break;
        default:
            break;
        }
        if (!Pause(options))
            return FinishWaitResult::Stopped;
        if (held)
            break;
        if (clock.TimeOutPassed())
            return FinishWaitResult::TimedOut;
    }

    if (kind == FinishRuleKind::NamedWindows)
        return WaitForNamedWindows(rule, clock, options);
    return FinishWaitResult::RuleHeld;
}

const char* WaitResultText(FinishWaitResult result) {
    switch (result) {
    case FinishWaitResult::NotWaited:
        return "not waited for";
    case FinishWaitResult::RuleHeld:
        return "the rule held";
    case FinishWaitResult::TimedOut:
        return "the time-out passed";
    case FinishWaitResult::Stopped:
        return "the wait was stopped";
    }
    return "";
}

} // namespace

FinishWaitResult WaitForFinishResult(const FinishTerm& action, const FinishWaitOptions& options) {
    const DWORD start = GetTickCount();
    const FinishRule rule = PrepareFinishRule(action);
    const FinishWaitResult result = WaitForRule(rule, options);
    const DWORD tenths = (GetTickCount() - start) / 100;
    LogEvent(LogText() << DescribeFinishRule(rule) << ": " << WaitResultText(result) << " after "
                       << tenths / 10 << "." << tenths % 10 << " s");
    return result;
}

bool WaitForFinish(const FinishTerm& action, const FinishWaitOptions& options) {
    return WaitForFinishResult(action, options) != FinishWaitResult::NotWaited;
}
