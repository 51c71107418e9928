#include "common/message_box_win.h"

#include <utility>

namespace {

MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}

} // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    if (Sink())
        return Sink()(owner, text, caption, flags);
    return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    return std::exchange(Sink(), std::move(sink));
}
