/*
 * Collects the checker's findings, drops repeats, prints them sorted by file and line, and turns
 * them into an exit status.
 */
#include "tools/ovcheck/diagnostics.h"

#include <algorithm>
#include <tuple>

void Report::Add(const std::string& file, int line, Severity severity, const std::string& message,
                 const std::string& hint) {
    // A repeat has the same file, line and message; severity and hint are not compared, and the
    // first finding is kept.
    for (const Diagnostic& d : items_) {
        if (d.file == file && d.line == line && d.message == message)
            return; // the same fault met again (another OS tag or language)
    }
    items_.push_back(Diagnostic{file, line, severity, message, hint});
}

std::string Report::Text() const {
    std::vector<Diagnostic> sorted = items_;
    // The stable sort keeps findings on the same file and line in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    std::string text;
    for (const Diagnostic& d : sorted) {
        text += d.file;
        if (d.line > 0)
            text += ":" + std::to_string(d.line);
        text += d.severity == Severity::Error ? ": error: " : ": warning: ";
        text += d.message + "\n";
        if (!d.hint.empty())
            text += "    hint: " + d.hint + "\n";
    }
    return text;
}

int Report::ExitCode() const {
    int code = 0;
    for (const Diagnostic& d : items_)
        code = std::max(code, d.severity == Severity::Error ? 2 : 1);
    return code;
}
