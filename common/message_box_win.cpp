/*
 * Every box's caption and text are logged before it is shown, and the pressed button after. The
 * box goes either to the sink installed by SetMessageBoxSink or, when that sink is empty, to
 * MessageBoxA.
 */
#include "common/message_box_win.h"

#include "common/log_win.h"

#include <utility>

namespace {

const char* AnswerText(int answer) {
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        // Any other return value, including 0 from a failed box, is logged as closed.
        return "closed";
    }
}

MessageBoxSink& Sink() {
    static MessageBoxSink sink;
    return sink;
}

} // namespace

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    LogEvent("Box [" + caption + "]: " + text);
    const int answer = Sink() ? Sink()(owner, text, caption, flags)
                              : MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    LogEvent(std::string("Box answered: ") + AnswerText(answer));
    return answer;
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
    // The old sink is moved out and returned, so a test can restore it.
    return std::exchange(Sink(), std::move(sink));
}
