// The CD's own names for this machine: [OS_Language_Tag] of the source INI maps the OS tag to
// an OS label and the language ID to a language name; a FORCE entry overrides both.
#pragma once

#include "launcher/messages/message_sink.h"
#include "common/private_profile.h"

#include <string>

namespace vorlupe {

constexpr const char* kOsLanguageSection = "OS_Language_Tag";
constexpr std::size_t kOsTagChars = 50;
constexpr std::size_t kLanguageChars = 50;
constexpr std::size_t kOsLabelChars = 50;

struct OsLanguage {
    std::string osTag;
    std::string language;
};

// Both are derived again each time (the setup INI writer asks a second time), so a faulty
// FORCE entry is reported each time too.
OsLanguage DetermineOsLanguage(const PrivateProfile& profile, const std::string& sourceIni,
                               const std::string& detectedOsTag, const std::string& languageId,
                               MessageSink& messages);

// The comment-stripped label of osTag in [OS_Language_Tag]; empty: the OS is not supported.
std::string ReadOsLabel(const PrivateProfile& profile, const std::string& sourceIni,
                        const std::string& osTag);

} // namespace vorlupe
