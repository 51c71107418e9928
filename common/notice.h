// How pure logic of both programs hands a text to whoever tells the user: a callback. The
// launcher connects it to its message sink, the installer to its notice box, tests to a
// recorder. An empty callback drops the text.
#pragma once

#include <functional>
#include <string>

using NoticeFn = std::function<void(const std::string& text)>;
