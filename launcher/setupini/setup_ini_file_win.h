// Puts the setup INI on disk whole: the text goes into a temporary file beside it, which then
// replaces the old file in one step, so no bytes of an older or foreign file survive.
#pragma once

#include "launcher/messages/message_sink.h"

#include <functional>
#include <string>

namespace vorlupe {

// Opens the temporary file first (failure: "CreateSetupIniFile: Can't Create <path>"), then
// calls build for the text and its completeness, writes it and moves it over path. A text that
// is not complete is still put in place, as far as it got. True when a complete text is on disk.
bool WriteSetupIniFile(const std::string& path, const std::function<bool(std::string* text)>& build,
                       MessageSink& messages);

} // namespace vorlupe
