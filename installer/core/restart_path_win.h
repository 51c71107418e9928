// The restart path of a run and the resume entry: before a restart the installer's folder is
// copied to the hard disk (once per process), the copy is registered to start at the next
// log-on, the progress is saved and Windows is restarted, in this order. A registration that
// fails is told to the user before the restart, so that they know to start the installer again
// from the CD. A save that fails, or a Cancel confirmed meanwhile, stops short of the restart:
// a restart only ever follows progress that is safely on disk. The boxes of this path are
// shown on the window thread, owned by the main window (it stays on top).
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"
#include "installer/core/startup_sequence.h"
#include "installer/engine/resume_win.h"
#include "installer/engine/window_thread_win.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>
#include <string>
#include <vector>

constexpr char kProgressNotSavedText[] = "The installation progress could not be saved in ";
constexpr char kProgressNotSavedEnd[] =
    "Windows is not restarted and the installation has stopped. Please start it again from the "
    "Support CD.";
constexpr char kResumeNotRegisteredText[] =
    "Drovane could not arrange to start again by itself after the restart. After the restart, "
    "please start the installation again from the Support CD.";

class RestartPath {
public:
    // state: the start-up's title, tab and settings, read when a call needs them. window: the
    // main window's thread, where the boxes are shown. askOk: the installer's own dialog in OK
    // mode, asked through window by the caller when on the worker.
    RestartPath(const StartupState& state, const WindowThread& window,
                std::vector<std::string> args, NoticeFn askOk)
        : state_(state), window_(window), args_(std::move(args)), askOk_(std::move(askOk)) {}

    // On the run's worker thread: copy, register, save the items' states, restart. True when
    // Windows accepted the restart. False, with nothing restarted, when the save failed (told
    // to the user) or cancelled() turned true on the way; the caller removes the resume entry.
    bool PrepareRestart(const ItemList& items, const std::function<bool()>& cancelled);
    // Deletes the resume entry (end of a run, confirmed Cancel, window closed).
    void RemoveResume();
    // A resumed start before Vista: Windows deleted the RunOnce value before it started this
    // copy, so it is written again; a restart or log-off that nobody planned then resumes with
    // what is left instead of leaving the run half done. The log-on task of Vista stays by
    // itself.
    void KeepResumeEntry();
    // Where the resume functions show their boxes and which entry they use; tests replace it.
    ResumeContext Context() const;
    // The task library's path for the resume entry; empty: beside the program.
    std::string libraryPath;
    // Restarts Windows; tests put a fake in its place.
    std::function<bool(const std::string& platformName)> restartMachine = RestartMachine;

private:
    ResumeCommand Command() const;
    void CopyFolderOnce(const ResumeContext& context);

    bool SaveProgress(const ItemList& items);

    const StartupState& state_;
    const WindowThread& window_;
    std::vector<std::string> args_;
    NoticeFn askOk_;
    std::atomic<bool> copied_{false};
};
