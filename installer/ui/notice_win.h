// Notices of the installer: a message box with no owner, captioned "Drovane", with the
// exclamation icon. Tests can divert notices to a sink of their own.
#pragma once

#include <functional>
#include <string>

constexpr char kNoticeCaption[] = "Drovane";

using NoticeSink = std::function<void(const std::string& text)>;

// Shows text when always is true; otherwise nothing (diagnostics that stay silent).
void ShowNotice(const std::string& text, bool always);
// Replaces where notices go and returns the previous sink; an empty sink shows message boxes.
NoticeSink SetNoticeSink(NoticeSink sink);
