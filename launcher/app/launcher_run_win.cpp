/*
 * Carries out the launcher's single run. It holds a named mutex, then runs the steps under a
 * last-resort guard: the switches and folders, the DMI data, the source INI, the OS and language,
 * the dispatch command and `Result`, then the dispatch module, PreInstall programs, item
 * conditions, the scripts archive and the setup INI. Run fills one LauncherApp as it goes and
 * reads INI files through one shared cache. A step that returns false has already shown its
 * message, and the run stops there. started_ tells the guard's failure action whether a failed
 * `Result` must be written.
 */
#include "launcher/app/launcher_run_win.h"

#include "common/language_service.h"
#include "common/log_win.h"
#include "common/owned_handle_win.h"
#include "launcher/app/launcher_app.h"
#include "launcher/app/result_value_win.h"
#include "launcher/app/run_guard.h"
#include "launcher/app/run_report.h"
#include "launcher/archive/scripts_archive_win.h"
#include "launcher/dmi/condition_run_win.h"
#include "launcher/dmi/dmi_driver_win.h"
#include "launcher/dmi/dmi_library_win.h"
#include "launcher/platform/platform_detect_win.h"
#include "common/ascii_text.h"
#include "common/comment_strip.h"
#include "common/file_system_win.h"
#include "common/trace_win.h"
#include "common/cached_private_profile_win.h"
#include "common/path_text.h"
#include "launcher/setupini/setup_ini_builder.h"
#include "launcher/setupini/setup_ini_file_win.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace vorlupe {

namespace {

// The Windows folder is read into a buffer of 260 characters.
constexpr std::size_t kWindowsFolderChars = 260;
// OS tags of Windows Vista hold this text.
constexpr char kVistaTagPart[] = "WNT_6.0";
// A dispatch module of this name cannot be started with -WAITING.
constexpr char kDemoShieldName[] = "DEMOSHIELD.EXE";

// Starts a command line without waiting for it; false when it cannot be started. what names
// the program in the log ("PreInstall 1", "Dispatch").
bool StartProcess(const std::string& what, const std::string& commandLine, DWORD flags) {
    // CreateProcessA may write into the command-line buffer, so a writable copy is passed and the
    // caller's text is never touched.
    std::string line = commandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, flags, nullptr, nullptr,
                        &startup, &info)) {
        LogEvent(what + " not started: " + commandLine + ": " + ErrorDescription(GetLastError()));
        return false;
    }
    // Both handles are closed when this returns; the process is never waited for.
    ScopedHandle thread(info.hThread);
    ScopedHandle process(info.hProcess);
    LogEvent(LogText() << what << " started (process " << info.dwProcessId << "): " << commandLine);
    return true;
}

const char* ModeText(const LauncherSwitches& switches) {
    if (switches.debug && switches.recover)
        return "DEBUG and -RECOVER";
    if (switches.debug)
        return "DEBUG";
    return switches.recover ? "-RECOVER" : "normal";
}

void LogLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        LogEvent(line);
}

class Run {
public:
    Run(const std::string& arguments, MessageSink& messages)
        : arguments_(arguments), messages_(messages) {}
    // The steps under the last-resort guard.
    RunOutcome Go();

private:
    void Error(const std::string& text) { messages_.Show(text, MessageIcon::Error); }
    void Warning(const std::string& text) { messages_.Show(text, MessageIcon::Warning); }
    // The notice functions capture `this`, so they may be called only while this Run exists; they
    // are used only within Steps.
    NoticeFn WarningSink() {
        return [this](const std::string& text) { Warning(text); };
    }
    NoticeFn ErrorSink() {
        return [this](const std::string& text) { Error(text); };
    }
    // Writes `Result` unless in recover mode; false (after its message) when the key failed.
    bool Report(unsigned long value);
    // The run's steps, in their order; each false stops the run after its message.
    void SetUpFolders();
    bool ChooseConfiguration();
    bool RemoveEarlierSetupIni();
    bool DetectOsAndLanguage();
    bool ReadDispatchCommand();
    bool StartDispatch();
    void StartPreInstallPrograms();
    bool ChooseItems(DmiLibraries& libraries);
    bool WriteSetupIni();
    RunOutcome Steps();

    std::string arguments_;
    MessageSink& messages_;
    // Every INI file of the CD is read from disk once (see ChooseItems for the unpacked scripts).
    CachedPrivateProfile files_;
    LauncherApp app_;
    bool started_ = false; // `Result` = 0 is written: a failure must say so
};

bool Run::Report(unsigned long value) {
    // In -RECOVER mode, reporting always succeeds, so the registry can never stop such a run.
    if (app_.switches.recover) {
        LogEvent(LogText() << "Result " << value << " not written (-RECOVER)");
        return true;
    }
    if (WriteResult(value)) {
        LogEvent(LogText() << "Result = " << value << " written");
        return true;
    }
    LogEvent(LogText() << "Result = " << value << " could not be written");
    Error("Open Registry key failed");
    return false;
}

// Without VistaDriver.ini, the source INI lies beside the launcher. With it, the [Autorun] entry
// named by the DMI product name gives a folder, which is placed beside the launcher folder in
// ParentFolder's result.
bool Run::ChooseConfiguration() {
    app_.configFolder = app_.launcherFolder;
    std::string vistaIni = JoinPath(app_.launcherFolder, kVistaDriverIniName);
    if (files_.FileExists(vistaIni)) {
        std::string folder = files_.ReadString(vistaIni, "Autorun", app_.dmi.ProductName,
                                               kNotListedModel, kModelFolderChars);
        // The default stands for a missing entry, so a product that is not listed stops the run.
        if (folder == kNotListedModel) {
            Error("Do not support this model: " + app_.dmi.ProductName);
            return false;
        }
        std::string parent = ParentFolder(app_.launcherFolder);
        if (parent.empty()) {
            // A launcher in a drive's root has no parent folder to hold the model's folder.
            Warning("Can not find " + JoinPath(folder, app_.sourceIniName));
            return false;
        }
        app_.configFolder = JoinPath(parent, folder);
    }
    app_.sourceIniPath = JoinPath(app_.configFolder, app_.sourceIniName);
    LogEvent("Source INI: " + app_.sourceIniPath);
    if (!files_.FileExists(app_.sourceIniPath)) {
        Warning("Can not find " + app_.sourceIniPath);
        return false;
    }
    return true;
}

void Run::StartPreInstallPrograms() {
    // A missing or non-positive Number starts nothing. Above 99, it is cut to 99 after a warning.
    int count = files_.ReadInt(app_.sourceIniPath, "PreInstall", "Number", 0);
    if (count > kHighestPreInstallProgram) {
        const std::string bound = std::to_string(kHighestPreInstallProgram);
        Warning("PreInstall: Number = " + std::to_string(count) + " exceeds " + bound +
                " programs; the programs above " + bound + " are not started.");
        count = kHighestPreInstallProgram;
    }
    // Items are numbered from 1; an empty or missing item is skipped without a word. A program
    // that fails to start only gives a warning, and the run goes on.
    for (int n = 1; n <= count; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "Item%d", n);
        std::string command = StripComment(
            files_.ReadString(app_.sourceIniPath, "PreInstall", key, "", kPreInstallChars));
        if (command.empty())
            continue;
        command =
            QuoteProgramPart(command, [](const std::string& path) { return FileExists(path); });
        if (!StartProcess("PreInstall " + std::to_string(n), command, CREATE_NO_WINDOW))
            Warning("Can't execute " + command);
    }
}

void Run::SetUpFolders() {
    app_.switches = ParseSwitches(arguments_);
    app_.launcherFolder = ProgramFolder();
    // Relative item paths hang below the launcher folder.
    if (!SetCurrentDirectoryA(WithTrailingBackslash(app_.launcherFolder).c_str()))
        TraceFailure("SetCurrentDirectoryA");
    app_.windowsFolder = ShortenDriveRoot(WindowsFolder(kWindowsFolderChars));
    app_.workFolder = app_.windowsFolder;
    // DEBUG reads the test INI names, and writes the setup INI beside the launcher rather than
    // into the Windows folder.
    if (app_.switches.debug) {
        app_.sourceIniName = kDebugSourceIniName;
        app_.setupIniName = kDebugSetupIniName;
        app_.workFolder = app_.launcherFolder;
    }
    app_.setupIniPath = JoinPath(app_.workFolder, app_.setupIniName);
    LogEvent(std::string("Mode: ") + ModeText(app_.switches) + ", setup INI " + app_.setupIniPath);
}

bool Run::RemoveEarlierSetupIni() {
    if (!files_.FileExists(app_.setupIniPath))
        return true;
    // Setting only the archive attribute clears a read-only attribute, which would otherwise stop
    // DeleteFileA; a failure here is caught by the delete.
    SetFileAttributesA(app_.setupIniPath.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (DeleteFileA(app_.setupIniPath.c_str()))
        return true;
    Warning("CreateSetupIniFile: Can't Delete " + app_.setupIniPath);
    return false;
}

bool Run::DetectOsAndLanguage() {
    // Needs the processor version from the DMI data, so this step must follow ReadDmi.
    PlatformInfo platform = DetectPlatform(app_.dmi.Processor1.Version);
    app_.os = platform.facts;
    app_.detectedOsTag = platform.detectedOsTag;
    app_.languageId = platform.languageId;
    // The DMI driver is installed only on the NT platform.
    if (app_.os.platformId == kPlatformNt)
        InstallDmiDriver(app_.launcherFolder);
    // Reads the source INI, so ChooseConfiguration must already have set sourceIniPath.
    app_.osLanguage = DetermineOsLanguage(files_, app_.sourceIniPath, app_.detectedOsTag,
                                          app_.languageId, messages_);
    app_.osLabel = ReadOsLabel(files_, app_.sourceIniPath, app_.osLanguage.osTag);
    LogEvent(DescribeOsFacts(app_.os) + ": OS tag " + app_.detectedOsTag + ", language " +
             app_.languageId);
    LogEvent("[OS_Language_Tag] gives OS tag " + app_.osLanguage.osTag + " (" +
             (app_.osLanguage.osTag == app_.detectedOsTag ? "as detected" : "FORCE entry") +
             "), language '" + app_.osLanguage.language + "', OS label '" + app_.osLabel + "'" +
             (app_.osLabel.empty() ? ": this OS is not supported" : ""));
    // An empty OS label means that the source INI lists no label for this OS tag; the OS is then
    // unsupported.
    if (!app_.osLabel.empty())
        return true;
    // Windows Vista stops here without a word: its CD menu has its own notice.
    if (app_.osLanguage.osTag.find(kVistaTagPart) == std::string::npos)
        Error(Translate(kUnsupportedOsText) + "(" + app_.osLanguage.osTag + ".)");
    return false;
}

bool Run::ReadDispatchCommand() {
    // Upper-cased so that the DEMOSHIELD search and BuildDispatchCommandLine see one spelling.
    app_.dispatchCommand = ToUpperAscii(StripComment(
        files_.ReadString(app_.sourceIniPath, "Program", "Dispatch", "", kDispatchChars)));
    if (!app_.dispatchCommand.empty())
        return true;
    Error("No Dispatch module assigned: [Program] -> Dispatch = ");
    return false;
}

bool Run::StartDispatch() {
    // `Result` = started is written before the dispatch module starts. started_ is set only once
    // that write succeeded, so a failed write never leads to a failed `Result` later.
    if (!Report(kResultStarted))
        return false;
    started_ = true;
    // Checked after started_ is set, so the guard's failure action treats this stop as a run that
    // had already started.
    if (app_.dispatchCommand.find(kDemoShieldName) != std::string::npos) {
        Error("This version doesn't support DEMOSHIELD");
        return false;
    }
    if (app_.switches.recover)
        LogEvent("Dispatch module not started (-RECOVER)");
    // In -RECOVER mode no module is started, but the run still goes on to the setup INI.
    if (!app_.switches.recover) {
        std::string line = BuildDispatchCommandLine(app_.launcherFolder, app_.dispatchCommand,
                                                    app_.switches.debug);
        if (!StartProcess("Dispatch module", line, 0))
            Warning("Can't execute " + line);
    }
    return true;
}

bool Run::ChooseItems(DmiLibraries& libraries) {
    const IniFile sourceIni(files_, app_.sourceIniPath);
    if (!EvaluateConditionTable(libraries, sourceIni, app_.dmi, app_.conditions, WarningSink()))
        return false;
    ChooseAndLogItemVariants(sourceIni, app_.conditions, app_.variants, WarningSink());
    // A failed unpack does not stop the run; its error has already been shown through ErrorSink.
    const bool unpacked = UnpackScripts(app_.launcherFolder, app_.windowsFolder, ErrorSink());
    // The unpacked scripts replace whatever an earlier run left in their folder.
    files_.Forget();
    LogEvent(std::string("Scripts archive ") + kScriptsArchiveName +
             (unpacked ? " unpacked into " + JoinPath(app_.windowsFolder, kScriptsFolderName)
                       : " not unpacked (absent, or stopped by the error shown)"));
    return true;
}

bool Run::WriteSetupIni() {
    SetupIniSources sources;
    sources.sourceIni = app_.sourceIniPath;
    sources.launcherFolder = app_.launcherFolder;
    sources.windowsFolder = app_.windowsFolder;
    sources.os = app_.os;
    sources.detectedOsTag = app_.detectedOsTag;
    sources.languageId = app_.languageId;
    sources.dmi = app_.dmi;
    sources.conditions = &app_.conditions;
    sources.variants = &app_.variants;
    sources.translate = [](const std::string& text) { return Translate(text); };
    // The setup INI is built inside the callback, with the same file cache. The callback returns
    // the text together with whether the build was complete.
    const bool written = WriteSetupIniFile(
        app_.setupIniPath,
        [&](std::string* text) {
            SetupIniText built = BuildSetupIni(files_, sources, messages_);
            *text = built.text;
            return built.complete;
        },
        messages_);
    LogEvent((written ? "Setup INI written: " : "Setup INI not written: ") + app_.setupIniPath);
    return written;
}

RunOutcome Run::Go() {
    // Held until the run has ended, its last-resort message included.
    ScopedHandle mutex(CreateMutexA(nullptr, FALSE, kMutexName));
    // A mutex that cannot be created is also treated as another launcher running.
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS)
        return RunOutcome::AlreadyRunning;
    return GuardRun([this] { return Steps(); }, messages_,
                    [this] {
                        // The last-resort action writes the failed `Result` only once the started
                        // one has been written.
                        if (started_)
                            Report(kResultFailed);
                    });
}

RunOutcome Run::Steps() {
    BindLanguageService();
    BindVersionFunctions();
    SetUpFolders();

    DmiLibraries libraries;
    // A DMI library that does not load stops the run before any `Result` is written.
    if (!libraries.LoadDmi(WarningSink()))
        return RunOutcome::Stopped;
    libraries.ReadDmi(app_.dmi, WarningSink());
    LogLines(DescribeDmiData(app_.dmi));
    // The steps short-circuit in order, since each needs what the earlier ones set: the product
    // name, then sourceIniPath, then the OS tag, then dispatchCommand.
    if (!ChooseConfiguration() || !RemoveEarlierSetupIni() || !DetectOsAndLanguage() ||
        !ReadDispatchCommand() || !StartDispatch())
        return RunOutcome::Stopped;
    StartPreInstallPrograms();

    // Here `Result` = started has been written, so these failures write the failed value before
    // stopping.
    if (!ChooseItems(libraries) || !WriteSetupIni()) {
        Report(kResultFailed);
        return RunOutcome::Stopped;
    }
    // The scripts folder is removed only when Report succeeds, which includes -RECOVER runs, where
    // nothing is written.
    if (Report(kResultComplete))
        DeleteFolderEntry(app_.workFolder, kScriptsFolderName);
    return RunOutcome::Complete;
}

} // namespace

RunOutcome RunLauncher(const std::string& arguments, MessageSink& messages) {
    // Each call builds a fresh Run, so no state carries over from one call to the next.
    Run run(arguments, messages);
    return run.Go();
}

} // namespace vorlupe
