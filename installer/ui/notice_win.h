// Notices of the installer: a message box with no owner, captioned "Drovane", with the
// exclamation icon. Tests can divert notices to a callback of their own.
#pragma once

#include "common/notice.h"

#include <string>

constexpr char kNoticeCaption[] = "Drovane";

void ShowNotice(const std::string& text);
// Replaces where notices go and returns the previous callback; an empty one shows message boxes.
NoticeFn SetNoticeSink(NoticeFn sink);
