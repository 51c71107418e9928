/*
 * Decides the two board conditions by substring tests on condition text that the caller has
 * already upper-cased: one against the model name, one against the board's configuration text.
 */
#include "launcher/conditions/board_match.h"

#include "common/ascii_text.h"
#include "common/comment_strip.h"
#include "launcher/conditions/condition_text.h"

bool MatchBoardName(const std::string& text, const std::string& model) {
    if (text.find("<R>") != std::string::npos)
        return EqualsNoCase(model + "<R>", text);
    return ToUpperAscii(model).find(text) != std::string::npos;
}

bool MatchBoardConfig(const std::string& text, const std::string& configText) {
    static const char* const kFeatures[] = {"VIDEO", "AUDIO", "SCSI", "LAN", "LDCM", "PROBE"};
    for (const char* feature : kFeatures) {
        // Empty text names no feature, so it reads true.
        if (text.find(feature) != std::string::npos &&
            configText.find(feature) == std::string::npos)
            return false;
    }
    return true;
}
