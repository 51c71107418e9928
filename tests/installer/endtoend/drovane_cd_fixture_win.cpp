#include "tests/installer/endtoend/drovane_cd_fixture_win.h"

#include "installer/ui/skin_ids.h"
#include "tests/support/test_files.h"
#include "tools/uidriver/ui_driver.h"

#include <fstream>
#include <sstream>

namespace e2e {

namespace {

// Maps a host path, given by the build, to the form the program under Wine can open.
std::string FromHost(const std::string& unixPath) {
    return uidriver::UnixToWinePath(unixPath);
}

// GetTempPathA returns the folder with a trailing backslash, so the name is appended directly,
// giving "<temp>\ov_e2e_run".
std::string TempBase(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + name;
}

// Install and uninstall steps are numbered separately from 1, so {"sleep|200", "setdword|..."}
// becomes Step1=sleep|200 and Step2=setdword|... under [Install]. The log path written here is
// where Starts reads later.
std::string ItemScript(const CdItem& item, const std::string& log) {
    std::string ini = "[StandIn]\r\nLogFile=" + log + "\r\n[Install]\r\n";
    for (size_t i = 0; i < item.install.size(); ++i)
        ini += "Step" + std::to_string(i + 1) + "=" + item.install[i] + "\r\n";
    ini += "[Uninstall]\r\n";
    for (size_t i = 0; i < item.uninstall.size(); ++i)
        ini += "Step" + std::to_string(i + 1) + "=" + item.uninstall[i] + "\r\n";
    return ini;
}

// Item n gets the key prefix "(n)", counted from 1 in vector order. The list order on the CD
// therefore follows the vector. Path is the folder below Bin with a trailing backslash, for
// example "(2)Path=Text\". An item's own keys follow the fixed ones.
std::string SetupIni(const std::vector<CdItem>& items, const std::string& platform) {
    std::string ini = "[PLATFORM]\r\nSpecified OS=" + platform + "\r\n[SETUP_ITEM]\r\n" +
                      "Support Drovane=1\r\nItemNumber=" + std::to_string(items.size()) + "\r\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string n = "(" + std::to_string(i + 1) + ")";
        const CdItem& item = items[i];
        ini += n + "Tab=0\r\n" + n + "SoftwareType=1\r\n" + n + "Title=" + item.title + "\r\n" + n +
               "Path=" + item.folder + "\\\r\n" + n + "Dependency=0xff\r\n";
        for (const auto& key : item.keys)
            ini += n + key.first + "=" + key.second + "\r\n";
    }
    return ini;
}

} // namespace

// WindowsFile("Oxcd_tmp.ini") gives the setup INI's path in the Windows folder.
std::string WindowsFile(const std::string& name) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// A missing file, section or key reads as "". Values longer than 511 characters come back cut
// short.
std::string IniValue(const std::string& file, const std::string& section, const std::string& key) {
    char value[512] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, file.c_str());
    return value;
}

// Removes the key name together with everything below it. Nothing happens when the parent cannot
// be opened, so cleaning an absent tree is harmless.
void DeleteRegistryTree(HKEY root, const std::string& parent, const std::string& name) {
    HKEY key = nullptr;
    const REGSAM view = root == HKEY_LOCAL_MACHINE ? KEY_WOW64_64KEY : 0;
    if (RegOpenKeyExA(root, parent.c_str(), 0, KEY_ALL_ACCESS | view, &key) == ERROR_SUCCESS) {
        RegDeleteTreeA(key, name.c_str());
        RegCloseKey(key);
    }
}

// Only sets the paths and touches no files. root_ ends with a backslash, so callers append
// "Bin\...".
void DrovaneCd::Open(const std::string& name) {
    base_ = TempBase(name);
    root_ = base_ + "\\CD\\";
    log_ = base_ + "\\starts.log";
}

// Folders are made parent first because CreateDirectoryA does not create missing parents. Any
// earlier tree of the same name is removed so files from an earlier CD cannot linger.
bool DrovaneCd::Create(const std::string& name, const std::vector<CdItem>& items,
                       const std::string& platform) {
    Open(name);
    uidriver::DeleteTree(base_);
    CreateDirectoryA(base_.c_str(), nullptr);
    const std::string sample = FromHost(SAMPLE_CD_UNIX);
    CreateDirectoryA(root_.c_str(), nullptr);
    CreateDirectoryA((root_ + "Bin").c_str(), nullptr);
    uidriver::CopyTree(sample + "\\Bin\\Drovane", root_ + "Bin\\Drovane");
    // Inside a member function this is DrovaneCd::ProgramFolder, so it checks that the copy really
    // brought Drovane.exe onto the CD.
    bool ok = uidriver::WriteWholeFile(root_ + "ver.tag", "") &&
              // The launcher beside the installer's folder marks the CD layout.
              uidriver::WriteWholeFile(root_ + "Bin\\Vorlupe.exe", "") &&
              uidriver::PathExists(ProgramFolder() + "\\Drovane.exe");
    const std::string standIn = FromHost(ORVOSETUP_EXE_UNIX);
    for (const CdItem& item : items) {
        const std::string folder = root_ + "Bin\\" + item.folder;
        CreateDirectoryA(folder.c_str(), nullptr);
        if (!item.hasInstaller)
            continue;
        // Once ok is false, && stops further copies, while the folders are still made.
        ok = ok && CopyFileA(standIn.c_str(), (folder + "\\OrvoSetup.exe").c_str(), FALSE) &&
             uidriver::WriteWholeFile(folder + "\\OrvoSetup.ini", ItemScript(item, log_));
    }
    // Each stand-in reads the script beside it.
    SetEnvironmentVariableA("ORVOSETUP_INI", nullptr);
    // Removes progress saved by an earlier run, so values read later come from this run only.
    DeleteFileA(WindowsFile("Oxcd_log.ini").c_str());
    return ok && uidriver::WriteWholeFile(WindowsFile("Oxcd_tmp.ini"), SetupIni(items, platform));
}

// After Keep nothing is removed, so a later process can Open the same CD. The tree is deleted only
// when Open or Create set base_.
DrovaneCd::~DrovaneCd() {
    if (keep_)
        return;
    DeleteFileA(WindowsFile("Oxcd_tmp.ini").c_str());
    DeleteFileA(WindowsFile("Oxcd_log.ini").c_str());
    if (!base_.empty())
        uidriver::DeleteTree(base_);
}

std::string DrovaneCd::ProgramFolder() const {
    return root_ + "Bin\\Drovane";
}

// Expects log lines of the form "... start switch=<sw> folder=<path> cwd=...". 14 and 8 are the
// lengths of " start switch=" and " folder=". The folder "...\CD\Bin\First" with switch -s gives
// "-s First". Lines without the marker are skipped.
std::vector<std::string> DrovaneCd::Starts() const {
    std::vector<std::string> starts;
    std::istringstream lines(uidriver::ReadWholeFile(log_));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find(" start switch=");
        if (at == std::string::npos)
            continue;
        const size_t sw = at + 14;
        const std::string switchText = line.substr(sw, line.find(' ', sw) - sw);
        const size_t folder = line.find(" folder=") + 8;
        const std::string path = line.substr(folder, line.find(" cwd=") - folder);
        starts.push_back(switchText + " " + path.substr(path.rfind('\\') + 1));
    }
    return starts;
}

// The path is quoted because the temp folder may contain spaces. The result is null when the
// process could not be started.
std::unique_ptr<uidriver::TestProcess> DrovaneCd::StartDrovane(const std::string& args) const {
    auto process = std::make_unique<uidriver::TestProcess>();
    if (!process->Start(uidriver::QuoteArgument(ProgramFolder() + "\\Drovane.exe") + " " + args))
        return nullptr;
    return process;
}

HWND WaitMainWindow(DWORD processId) {
    return uidriver::WaitForWindow({"TFormOB", "Drovane", processId}, kWaitMs);
}

// A null form gives a null list, so Rows returns no rows.
HWND ListView1(HWND form) {
    return form ? uidriver::FindControl(form, kIdListView1) : nullptr;
}

// Reads columns 1 to 4 of each row, not column 0. The row count is read again on every pass.
std::vector<std::string> Rows(HWND form) {
    std::vector<std::string> rows;
    HWND list = ListView1(form);
    for (int row = 0; list && row < uidriver::ListViewRowCount(list); ++row) {
        rows.push_back(uidriver::ListViewText(list, row, 1) + "|" +
                       uidriver::ListViewText(list, row, 2) + "|" +
                       uidriver::ListViewText(list, row, 3) + "|" +
                       uidriver::ListViewText(list, row, 4));
    }
    return rows;
}

bool RowTicked(HWND form, int row) {
    return uidriver::ListViewChecked(ListView1(form), row);
}

// Clicks 100 pixels right of the row's left edge, at its vertical middle: a row from 40 to 58 is
// clicked at y 49. False when the row has no rectangle.
bool ClickRow(HWND form, int row) {
    RECT bounds{};
    HWND list = ListView1(form);
    if (!uidriver::ListViewRowRect(list, row, bounds))
        return false;
    return uidriver::ClickAt(list, {bounds.left + 100, (bounds.top + bounds.bottom) / 2});
}

// Polls every 100 ms. On timeout it still returns the last rows read, so the caller's EXPECT_EQ
// shows what the list actually held.
std::vector<std::string> WaitRows(HWND form, const std::vector<std::string>& expected,
                                  DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    std::vector<std::string> rows = Rows(form);
    while (rows != expected && GetTickCount() - start < timeoutMs) {
        Sleep(100);
        rows = Rows(form);
    }
    return rows;
}

bool PressGo(HWND form) {
    return uidriver::ClickControl(uidriver::FindControl(form, kIdImgGo));
}

Question WaitQuestion(DWORD processId, DWORD timeoutMs) {
    Question question;
    question.dialog = uidriver::WaitForWindow({"TDrovaneDialog", nullptr, processId}, timeoutMs);
    question.text = question.dialog
                        ? uidriver::TextOf(uidriver::FindControl(question.dialog, kIdDlgLblMessage))
                        : "<none>";
    return question;
}

// True only if the dialog has gone within kWaitMs. A destroyed window also reads as not visible.
bool Answer(const Question& question, int buttonId) {
    if (!question.dialog ||
        !uidriver::ClickControl(uidriver::FindControl(question.dialog, buttonId)))
        return false;
    const DWORD start = GetTickCount();
    while (IsWindowVisible(question.dialog) && GetTickCount() - start < kWaitMs)
        Sleep(50);
    return !IsWindowVisible(question.dialog);
}

// The text is not needed to press OK, so an empty Question wraps the dialog. Whether it closed is
// not checked; the wait for the main window decides the result.
HWND ChooseItemsMyself(DWORD processId) {
    HWND dialog = uidriver::WaitForWindow({"TDrovaneDialog", nullptr, processId}, kWaitMs);
    if (!dialog)
        return nullptr;
    uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgLblConfig2));
    Answer({dialog, ""}, kIdDlgImgOK);
    return WaitMainWindow(processId);
}

} // namespace e2e
