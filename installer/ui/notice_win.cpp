#include "installer/ui/notice_win.h"

#include <windows.h>

#include <utility>

namespace {

NoticeSink& Sink() {
    static NoticeSink sink;
    return sink;
}

} // namespace

void ShowNotice(const std::string& text, bool always) {
    if (!always)
        return;
    if (Sink()) {
        Sink()(text);
        return;
    }
    MessageBoxA(nullptr, text.c_str(), kNoticeCaption, MB_OK | MB_ICONEXCLAMATION);
}

NoticeSink SetNoticeSink(NoticeSink sink) {
    return std::exchange(Sink(), std::move(sink));
}
