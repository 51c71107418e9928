// Responsiveness probe (not a test): while the run loop installs items on its worker thread, a
// probe thread sends the window WM_NULL every 10 ms (SendMessageTimeout) and measures each
// reply. Prints the number of probes, the 99th percentile and the worst reply in milliseconds.
//
//   probe_responsiveness [items] [milliseconds per installer]
//     Runs the run loop with that many stand-in installers (default 6, each working 1500 ms,
//     finished by a registry flag) against a window of its own that applies the run's updates
//     on its thread, as the main window does.
//   probe_responsiveness --class <window class> <seconds>
//     Probes the first top-level window of that class (for example TFormOB of a running
//     Drovane.exe) for the given time.
#include "installer/engine/run_loop_win.h"
#include "installer/engine/run_view_win.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kProbeIntervalMs = 10;
constexpr UINT kReplyLimitMs = 5000;
constexpr char kFlagKey[] = "Software\\OvProbe";

struct Probe {
    HWND target = nullptr;
    std::atomic<bool> stop{false};
    std::vector<double> repliesMs;
};

DWORD WINAPI ProbeThread(LPVOID parameter) {
    auto* probe = static_cast<Probe*>(parameter);
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    while (!probe->stop.load()) {
        DWORD_PTR result = 0;
        QueryPerformanceCounter(&before);
        SendMessageTimeoutA(probe->target, WM_NULL, 0, 0, SMTO_NORMAL, kReplyLimitMs, &result);
        QueryPerformanceCounter(&after);
        probe->repliesMs.push_back(double(after.QuadPart - before.QuadPart) * 1000.0 /
                                   double(frequency.QuadPart));
        Sleep(kProbeIntervalMs);
    }
    return 0;
}

void Report(std::vector<double> replies, const char* what) {
    if (replies.empty()) {
        std::printf("%s: no replies measured\n", what);
        return;
    }
    std::sort(replies.begin(), replies.end());
    const double p99 = replies[std::min(replies.size() - 1, replies.size() * 99 / 100)];
    std::printf("%s: %zu probes, 99th percentile %.2f ms, worst %.2f ms\n", what, replies.size(),
                p99, replies.back());
}

// The window side: applies the updates as the main window would (texts kept, nothing drawn).
struct WindowSide : RunView {
    bool ended = false;
    std::vector<std::string> rows = std::vector<std::string>(64);
    std::string message;
    void ShowCurrentItem(size_t) override {}
    void SetRowStatus(size_t index, const std::string& text) override { rows.at(index) = text; }
    void SetRowInstalledVersion(size_t, const std::string&) override {}
    void ItemChanged(size_t, const ITEM&) override {}
    void ShowProgress(int, int) override {}
    void ShowMessageText(const std::string& text) override { message = text; }
    void RepaintList() override {}
    void Notice(const std::string&) override {}
    void RunEnded(RunPhase) override { ended = true; }
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (RunWindowCall(message, lParam))
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string WinePath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A CD below the temporary folder with one stand-in installer per item.
ItemList MakeCd(const std::string& cd, int count, int workMs) {
    CreateDirectoryA(cd.c_str(), nullptr);
    CreateDirectoryA((cd + "Bin").c_str(), nullptr);
    ItemList items;
    for (int n = 1; n <= count; ++n) {
        const std::string name = "Item" + std::to_string(n);
        const std::string folder = cd + "Bin\\" + name;
        CreateDirectoryA(folder.c_str(), nullptr);
        CopyFileA(WinePath(ORVOSETUP_EXE_UNIX).c_str(), (folder + "\\OrvoSetup.exe").c_str(),
                  FALSE);
        const std::string ini = folder + "\\OrvoSetup.ini";
        WritePrivateProfileStringA("Install", "Step1", ("sleep|" + std::to_string(workMs)).c_str(),
                                   ini.c_str());
        WritePrivateProfileStringA(
            "Install", "Step2",
            ("setdword|HKCU\\" + std::string(kFlagKey) + "\\" + name + "|Finished|1").c_str(),
            ini.c_str());
        ITEM item;
        item.Number = std::to_string(n);
        item.Title = name;
        item.Path = name + "\\";
        item.Dependency = "0xff";
        item.Selected = "1";
        item.Done = "0";
        item.isUninstalled = "0";
        item.Install.Name = "Install";
        item.Install.FinishType = "1";
        item.Install.FinishRegistryPath = "HKCU\\" + std::string(kFlagKey) + "\\" + name;
        item.Install.FinishRegistryValueName = "Finished";
        item.Install.FinishTimeOutSecond = "60";
        items.push_back(item);
    }
    return items;
}

int ProbeOwnRun(int count, int workMs) {
    SetEnvironmentVariableA("ORVOSETUP_INI", nullptr);
    RegDeleteTreeA(HKEY_CURRENT_USER, kFlagKey);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string cd = std::string(temp) + "ov probe cd\\";
    const ItemList items = MakeCd(cd, count, workMs);

    WindowSide side;
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.lpszClassName = "OvProbeWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    SystemRunActions actions;
    WindowThread thread(window);
    PostingRunView view(thread, side);
    RunSession session;
    session.Apply(RunEvent::Go);
    RunLoop loop(session, actions, view);
    Probe probe;
    probe.target = window;
    HANDLE prober = CreateThread(nullptr, 0, ProbeThread, &probe, 0, nullptr);
    loop.Start(items, cd);
    MSG msg;
    while (!side.ended && GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    probe.stop = true;
    WaitForSingleObject(prober, INFINITE);
    CloseHandle(prober);
    Report(probe.repliesMs, ("run of " + std::to_string(count) + " items").c_str());
    DestroyWindow(window);
    RegDeleteTreeA(HKEY_CURRENT_USER, kFlagKey);
    return 0;
}

int ProbeWindowOfClass(const char* className, int seconds) {
    Probe probe;
    probe.target = FindWindowA(className, nullptr);
    if (!probe.target) {
        std::printf("no window of class %s\n", className);
        return 1;
    }
    HANDLE prober = CreateThread(nullptr, 0, ProbeThread, &probe, 0, nullptr);
    Sleep(DWORD(seconds) * 1000);
    probe.stop = true;
    WaitForSingleObject(prober, INFINITE);
    CloseHandle(prober);
    Report(probe.repliesMs, className);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--class")
        return ProbeWindowOfClass(argv[2], std::atoi(argv[3]));
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int workMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1500;
    return ProbeOwnRun(count, workMs);
}
