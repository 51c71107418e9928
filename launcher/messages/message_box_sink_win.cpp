/*
 * Shows each launcher message as an OK box with no owner, brought to the foreground, with an error
 * or warning icon.
 */
#include "launcher/messages/message_box_sink_win.h"

#include "common/message_box_win.h"

#include <windows.h>

namespace vorlupe {

void MessageBoxSink::Show(const std::string& text, MessageIcon icon) {
    UINT style =
        MB_OK | MB_SETFOREGROUND | (icon == MessageIcon::Error ? MB_ICONERROR : MB_ICONWARNING);
    ShowMessageBox(nullptr, text, kMessageCaption, style);
}

} // namespace vorlupe
