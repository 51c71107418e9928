// Text from outside (firmware, registry, CD files) made safe to write as one INI value.
#pragma once

#include <string>

// A control character inside a value would end its line early and let the rest pose as lines
// of their own (a forged section, say), so every byte below 0x20 and 0x7F becomes a blank.
// keepTabs leaves tabs, which cannot break a line, in texts whose INI syntax allows them.
std::string IniValueText(const std::string& text, bool keepTabs);
