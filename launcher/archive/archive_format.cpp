/*
 * Writes archive records into an in-memory string and checks archive names before unpacking. A
 * name is split at backslashes, and a component is rejected when it is empty, a dot name, holds a
 * refused character or a colon, ends in a dot or blank, or names a Windows device. A name passes
 * only when every one of its components passes.
 */
#include "launcher/archive/archive_format.h"

namespace {

// Writes the low byte first: 260 (0x104) becomes 04 01 00 00.
void AppendLength(std::string& archive, size_t length) {
    uint32_t value = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        archive.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool IsDeviceName(const std::string& component) {
    // Windows opens these devices whatever the folder and extension.
    std::string base = component.substr(0, component.find('.'));
    // Trailing blanks are dropped, so "CON " is caught like "CON".
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    for (char& c : base) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL" || base == "CONIN$" ||
        base == "CONOUT$")
        return true;
    // A four-character base with a COM or LPT prefix and one digit, such as "com1" once
    // upper-cased, is taken as a port.
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0)) {
        // Windows also takes the superscript digits of code page 1252 (¹ ² ³) as port numbers.
        unsigned char digit = static_cast<unsigned char>(base[3]);
        return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    }
    return false;
}

bool IsSafeComponent(const std::string& component) {
    if (component.empty() || component == "." || component == "..")
        return false;
    // Bytes below 0x20 and the characters Windows refuses are rejected; the colon also rules out
    // drive letters and streams, and the slash keeps backslash the only separator.
    for (unsigned char c : component) {
        if (c < 0x20 || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            return false;
    }
    // Windows drops trailing dots and blanks, so "..." or ".. " would mean "..".
    if (component.back() == '.' || component.back() == ' ')
        return false;
    return !IsDeviceName(component);
}

} // namespace

void AppendDirectoryRecord(std::string& archive, const std::string& name) {
    archive.push_back(kArchiveDirectoryTag);
    AppendLength(archive, name.size());
    archive += name;
}

void AppendFileRecord(std::string& archive, const std::string& name, const std::string& content) {
    archive.push_back(kArchiveFileTag);
    AppendLength(archive, name.size());
    archive += name;
    AppendLength(archive, content.size());
    archive += content;
}

bool IsSafeArchiveName(const std::string& name) {
    if (name.empty() || name.size() > kMaxArchiveNameLength)
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = name.find('\\', start);
        // substr with npos takes the rest of the name; a leading, trailing or doubled backslash
        // yields an empty component, which is refused.
        if (!IsSafeComponent(name.substr(start, end == std::string::npos ? end : end - start)))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}
