// The INI text of the private-profile contract table, shared with readers that must agree
// with the profile on what a section, key and value are.
#pragma once
#include <string>

namespace {

// 3000 characters is longer than each buffer the table reads it with (2048, 260 and 255
// characters), so every read shows the cut.
const std::string kLong(3000, 'L');

// The text has a key before any header and a second "[values]" header with blanks around it. It
// has a key with no "=", a comment line holding "=", a key given twice that differs only in case,
// and an empty section. [Values] ends its lines with CR LF, while [Numbers] and every later line
// use bare LF, so one file mixes both.
const std::string kValues = "orphan=before any section\r\n"
                            "[Values]\r\n"
                            "plain=hello\r\n"
                            "blanks =   spaced out   \r\n"
                            "tabs=\tx\t\r\n"
                            "dq=\"quoted\"\r\n"
                            "sq='single'\r\n"
                            "mixed=\"half'\r\n"
                            "inner=a \"b\" c\r\n"
                            "onlyquote=\"\r\n"
                            "emptyq=\"\"\r\n"
                            "cutq=\"abcdef\"\r\n"
                            "empty=\r\n"
                            "noequals\r\n"
                            "; comment=not a key\r\n"
                            "long=" +
                            kLong +
                            "\r\n"
                            "dup=first\r\n"
                            "DUP=second\r\n"
                            "Case=Mixed\r\n"
                            "\r\n"
                            "  [values]  \r\n"
                            "other=in the second section of that name\r\n"
                            "[Numbers]\n"
                            "dec=42\n"
                            "neg=-7\n"
                            "plus=+5\n"
                            "hex=0x1F\n"
                            "oct=0o17\n"
                            "bin=0b101\n"
                            "lead=12abc\n"
                            "junk=abc\n"
                            "blank=\n"
                            "quoted=\"77\"\n"
                            "big=4294967295\n"
                            "wide=00000000000000000000000000000123\n"
                            "[Empty]\n"
                            "[Flags]\n"
                            "a=1\n"
                            "flag\n"
                            "; note\n"
                            "b=2\n";

} // namespace
