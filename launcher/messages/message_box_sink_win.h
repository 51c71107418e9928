// The launcher's real message boxes, all captioned "Support CD Setup Program".
#pragma once

#include "launcher/messages/message_sink.h"

namespace vorlupe {

constexpr const char* kMessageCaption = "Support CD Setup Program";

class MessageBoxSink : public MessageSink {
public:
    void Show(const std::string& text, MessageIcon icon) override;
};

} // namespace vorlupe
