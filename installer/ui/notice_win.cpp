/*
 * Each notice goes to the callback set by SetNoticeSink when one is set; otherwise it is shown in
 * an ownerless exclamation message box captioned kNoticeCaption.
 */
#include "installer/ui/notice_win.h"
#include "common/message_box_win.h"

#include <windows.h>

#include <utility>

namespace {

NoticeFn& Sink() {
    static NoticeFn sink;
    return sink;
}

} // namespace

void ShowNotice(const std::string& text) {
    if (Sink()) {
        Sink()(text);
        return;
    }
    ShowMessageBox(nullptr, text, kNoticeCaption, MB_OK | MB_ICONEXCLAMATION);
}

NoticeFn SetNoticeSink(NoticeFn sink) {
    return std::exchange(Sink(), std::move(sink));
}
