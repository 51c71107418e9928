// The main window's message area: status and hint texts, and the slow scrolling of texts that
// do not fit (2 pixels every 300 ms, 3 seconds' rest at the top).
#include "installer/ui/main_form_win.h"

#include "installer/ui/main_form_layout.h"

namespace {

constexpr UINT kRestMs = 3000;
constexpr UINT kStepMs = 300;
constexpr int kAreaWidth = kMessageBox.width;
constexpr int kAreaHeight = kMessageBox.height;

std::string WithoutAtSigns(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '@')
            out += c;
    return out;
}

} // namespace

void TFormOB::SetMessageTimer(bool enabled, UINT interval) {
    messageInterval_ = interval;
    if (enabled)
        SetTimer(window_, kMessageTimerId, interval, nullptr);
    else
        KillTimer(window_, kMessageTimerId);
}

void TFormOB::ShowMessageTextNow(const std::string& shown) {
    const std::string text = WithoutAtSigns(shown);
    // A text of more than two lines' width is laid out from the top, a shorter one centred.
    const SIZE line = lblMessage.Measure(text, 100000);
    const UINT format = DT_CENTER | DT_WORDBREAK | (line.cx > 2 * kAreaWidth ? 0 : DT_VCENTER);
    lblMessage.SetFormat(format);
    if (text == lblMessage.Text())
        return;
    const int height = lblMessage.Measure(text, kAreaWidth).cy;
    lblMessage.SetBounds(0, 0, kAreaWidth, height > kAreaHeight ? height : kAreaHeight);
    lblMessage.SetText(text);
    if (height > kAreaHeight)
        SetMessageTimer(true, messageInterval_);
    else
        SetMessageTimer(false, kRestMs);
}

void TFormOB::tmrLblMessageTimer() {
    KillTimer(window_, kMessageTimerId);
    const RECT label = lblMessage.Bounds();
    const int height = label.bottom - label.top;
    if (height - kAreaHeight + label.top + kMessageEndMargin >= 0) {
        lblMessage.SetBounds(0, label.top - kMessageStepPixels, kAreaWidth, height);
        SetMessageTimer(true, kStepMs);
    } else {
        lblMessage.SetBounds(0, 0, kAreaWidth, height);
        SetMessageTimer(true, kRestMs);
    }
}
