// Every message box of the launcher goes through one sink: the program shows boxes captioned
// "Support CD Setup Program", tests record the texts instead.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorlupe {

enum class MessageIcon { Error, Warning };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text, MessageIcon icon) = 0;
};

class RecordingSink : public MessageSink {
public:
    void Show(const std::string& text, MessageIcon icon) override {
        shown.emplace_back(text, icon);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : shown)
            texts.push_back(m.first);
        return texts;
    }
    std::vector<std::pair<std::string, MessageIcon>> shown;
};

} // namespace vorlupe
