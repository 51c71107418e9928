// The two condition kinds that look at the board itself.
#pragma once

#include <string>

// "MB_NAME": text (upper-cased) against the model. With "<R>" in the text, the model plus
// "<R>" must equal the text ignoring case; otherwise the upper-cased model must contain it.
bool MatchBoardName(const std::string& text, const std::string& model);

// "MB_CONFIG": false when the text names one of VIDEO, AUDIO, SCSI, LAN, LDCM, PROBE that the
// board's configuration text (from [MB_CONFIG]) does not contain; true otherwise.
bool MatchBoardConfig(const std::string& text, const std::string& configText);
