// Where the launcher's condition, DMI and archive code sends the texts it would show in a
// message box. The launcher passes a sink that shows the box (warning or error icon, as the
// function documents); tests pass one that records the texts.
#pragma once

#include <functional>
#include <string>

using TextSink = std::function<void(const std::string& text)>;
