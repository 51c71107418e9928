/*
 * Starts a child process for a test and controls either that process alone or, through StartTree,
 * everything it starts, by placing it in a job object. Create is the one place that calls
 * CreateProcessA and fills info_; Start passes no flags, while StartTree starts suspended and
 * resumes only after the process joins the job. Wait, Running, ExitCode and Kill use only the
 * process handle, whereas WaitForTree, TreeLeft and KillTree need job_, which only StartTree sets.
 * After one successful start, a second start on the same object returns false.
 */
#include "tests/support/test_process.h"

#include "common/owned_handle_win.h"

#include <tlhelp32.h>

#include <vector>

namespace uidriver {

// Only the directly started process is killed here; KillTree is not called, so other processes of
// the tree are left running.
TestProcess::~TestProcess() {
    if (info_.hProcess && Running())
        Kill();
    if (info_.hThread)
        CloseHandle(info_.hThread);
    if (info_.hProcess)
        CloseHandle(info_.hProcess);
    if (job_)
        CloseHandle(job_); // the processes in it run on
}

bool TestProcess::Create(const std::string& commandLine, const std::string& workDir, DWORD flags) {
    // One process per object: a second start after a successful one is refused.
    if (info_.hProcess)
        return false;
    // CreateProcessA may write into the command-line buffer, so a writable, null-terminated copy
    // is passed.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    // Only cb is set, so the child gets the default window and standard handles; FALSE below means
    // no handles are inherited.
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          workDir.empty() ? nullptr : workDir.c_str(), &startup, &info_) != 0;
}

bool TestProcess::Start(const std::string& commandLine, const std::string& workDir) {
    return Create(commandLine, workDir, 0);
}

bool TestProcess::StartTree(const std::string& commandLine, const std::string& workDir) {
    if (job_)
        return false;
    // Wine starts its desktop process from the first process that needs the desktop; made
    // here, it cannot join the job and keep the tree alive for ever.
    GetDesktopWindow();
    if (!(job_ = CreateJobObjectA(nullptr, nullptr)))
        return false;
    // Suspended until it is in the job, so that nothing it starts can escape the job.
    if (!Create(commandLine, workDir, CREATE_SUSPENDED))
        return false;
    // A process that cannot join the job is killed while still suspended, so it never runs outside
    // the job.
    if (!AssignProcessToJobObject(job_, info_.hProcess)) {
        Kill();
        return false;
    }
    // ResumeThread returns (DWORD)-1 on failure, and a start that cannot resume reports false.
    return ResumeThread(info_.hThread) != static_cast<DWORD>(-1);
}

bool TestProcess::Wait(DWORD timeoutMs) {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

bool TestProcess::WaitForTree(DWORD timeoutMs) {
    if (!job_)
        return false;
    // Unsigned subtraction of tick counts stays correct across the counter's wrap; the job is
    // polled every 20 ms.
    const DWORD start = GetTickCount();
    for (;;) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION accounting{};
        if (!QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &accounting,
                                       sizeof accounting, nullptr))
            return false;
        // ActiveProcesses counts the job's processes that have not yet ended, including ones
        // started by the child.
        if (accounting.ActiveProcesses == 0)
            return true;
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
}

namespace {

// The program file name of a process in the snapshot, or "?".
std::string ProcessName(HANDLE snapshot, DWORD id) {
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // A linear scan of the snapshot for each id; ids missing from the snapshot give "?".
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ProcessID == id)
            return entry.szExeFile;
    return "?";
}

} // namespace

std::string TestProcess::TreeLeft() const {
    // The list structure holds only one id, and the 63 extra slots behind it let the query return
    // up to 64 ids.
    struct IdList {
        JOBOBJECT_BASIC_PROCESS_ID_LIST list;
        ULONG_PTR more[63];
    } ids{};
    if (!job_ ||
        !QueryInformationJobObject(job_, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr))
        return {};
    const ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    std::string left;
    for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i) {
        const DWORD id = static_cast<DWORD>(ids.list.ProcessIdList[i]);
        // Entries are joined with ", ", for example "a.exe (32), b.exe (48)".
        left += (left.empty() ? "" : ", ") + ProcessName(snapshot.get(), id) + " (" +
                std::to_string(id) + ")";
    }
    return left;
}

void TestProcess::KillTree() {
    if (job_) {
        // Every process in the job ends with exit code 1, then up to 5 s is spent waiting for all
        // of them to be gone.
        TerminateJobObject(job_, 1);
        WaitForTree(5000);
    }
}

bool TestProcess::Running() const {
    // A zero-timeout wait times out only while the process has not ended; false when no process
    // was started.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD TestProcess::ExitCode() const {
    // With no process the result is STILL_ACTIVE, the same value a running process gives.
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess)
        GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

void TestProcess::Kill() {
    if (info_.hProcess) {
        TerminateProcess(info_.hProcess, 1);
        // Waits up to 5 s for the terminated process to actually end.
        WaitForSingleObject(info_.hProcess, 5000);
    }
}

// An argument that is non-empty and holds no space, tab or quote is returned as it is; otherwise
// it is quoted, and backslashes are doubled only before a quote or the closing quote: `a "b"`
// gives `"a \"b\""`, and `C:\x y\` gives `"C:\x y\\"`.
std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    // Counts the run of backslashes not yet written, since how many to write depends on the
    // character that follows.
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace uidriver

namespace uidriver {
// Only '/' is replaced and everything else is kept as is, so "/tmp/a b/c.ini" becomes "Z:\tmp\a
// b\c.ini".
std::string UnixToWinePath(const std::string& unixPath) {
    std::string out = "Z:";
    for (char c : unixPath)
        out += c == '/' ? '\\' : c;
    return out;
}
} // namespace uidriver
