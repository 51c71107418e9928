#include "installer/engine/number_text.h"

#include "installer/catalogue/profile_integer.h"

#include <string_view>

// The same conversion as the INI reading, but texts that reached the records through other
// paths (a state file edited by hand) may still carry blanks around the number.
bool TextToInteger(const std::string& text, int32_t& value) {
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
        view.remove_suffix(1);
    return ParseProfileInteger(view, value);
}
