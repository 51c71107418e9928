// The checker's findings, printed compiler style: "file:line: error|warning: message", then
// an indented hint of the fix.
#pragma once
#include <string>
#include <vector>

enum class Severity { Warning, Error };

struct Diagnostic {
    std::string file; // as shown: relative to the CD root, "/" separated
    int line = 0;     // 0: the file as a whole
    Severity severity = Severity::Error;
    std::string message;
    std::string hint;
};

class Report {
public:
    void Add(const std::string& file, int line, Severity severity, const std::string& message,
             const std::string& hint = {});
    void Error(const std::string& file, int line, const std::string& message,
               const std::string& hint = {}) {
        Add(file, line, Severity::Error, message, hint);
    }
    void Warning(const std::string& file, int line, const std::string& message,
                 const std::string& hint = {}) {
        Add(file, line, Severity::Warning, message, hint);
    }
    const std::vector<Diagnostic>& Items() const { return items_; }
    // Sorted by file and line; one line per finding, its hint on the next.
    std::string Text() const;
    // 0 clean, 1 warnings only, 2 errors.
    int ExitCode() const;

private:
    std::vector<Diagnostic> items_;
};
