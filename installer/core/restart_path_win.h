// The restart path of a run and the resume entry: before a restart the installer's folder is
// copied to the hard disk (once per process), the copy is registered to start at the next
// log-on, the progress is saved and Windows is restarted, in this order. A registration that
// fails is told to the user before the restart, so that they know to start the installer again
// from the CD.
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"
#include "installer/core/startup_sequence.h"
#include "installer/engine/resume_win.h"

#include <windows.h>

#include <atomic>
#include <utility>
#include <string>
#include <vector>

constexpr char kResumeNotRegisteredText[] =
    "Drovane could not arrange to start again by itself after the restart. After the restart, "
    "please start the installation again from the Support CD.";

class RestartPath {
public:
    // state: the start-up's title, tab and settings, read when a call needs them. owner: the
    // main window. askOk: the installer's own dialog in OK mode (callable from the worker).
    RestartPath(const StartupState& state, HWND owner, std::vector<std::string> args,
                NoticeFn askOk)
        : state_(state), owner_(owner), args_(std::move(args)), askOk_(std::move(askOk)) {}

    // On the run's worker thread: copy, register, save the items' states, restart. True when
    // Windows accepted the restart.
    bool PrepareRestart(const ItemList& items);
    // Deletes the resume entry (end of a run, confirmed Cancel, window closed).
    void RemoveResume();
    // Where the resume functions show their boxes and which entry they use; tests replace it.
    ResumeContext Context() const;
    // The task library's path for the resume entry; empty: beside the program.
    std::string libraryPath;

private:
    ResumeCommand Command() const;
    void CopyFolderOnce(const ResumeContext& context);

    const StartupState& state_;
    HWND owner_;
    std::vector<std::string> args_;
    NoticeFn askOk_;
    std::atomic<bool> copied_{false};
};
