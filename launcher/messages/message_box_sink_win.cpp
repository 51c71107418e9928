#include "launcher/messages/message_box_sink_win.h"

#include "common/log_win.h"

#include <windows.h>

namespace vorlupe {

void MessageBoxSink::Show(const std::string& text, MessageIcon icon) {
    UINT style =
        MB_OK | MB_SETFOREGROUND | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONWARNING);
    LogEvent(std::string("Message box (") + (icon == MessageIcon::Error ? "error" : "warning") +
             "): " + text);
    MessageBoxA(nullptr, text.c_str(), kMessageCaption, style);
}

} // namespace vorlupe
