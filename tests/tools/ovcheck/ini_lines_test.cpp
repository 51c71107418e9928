// The line reader must see the same sections, keys and values as the private-profile reader,
// over the text of the profile's contract table.
#include "tools/ovcheck/ini_lines.h"

#include "common/memory_private_profile.h"
#include "tests/common/private_profile_contract_text.h"

#include <gtest/gtest.h>

namespace {

constexpr char kPath[] = "C:\\contract.ini";

TEST(IniLines, AgreesWithProfileOnContractText) {
    MemoryPrivateProfile profile;
    profile.AddFile(kPath, kValues);
    const IniLines lines(kValues);
    for (const IniLineSection& section : lines.Sections()) {
        // The first section of a name is the one read; its listing must match entry by entry.
        if (lines.Find(section.name) != &section)
            continue;
        bool truncated = false;
        std::vector<std::string> listed;
        std::vector<std::string> keyNames;
        for (const IniLineEntry& e : section.entries) {
            if (e.IsComment())
                continue;
            listed.push_back(e.hasValue ? e.name + "=" + e.value : e.name);
            if (e.hasValue)
                keyNames.push_back(e.name);
        }
        EXPECT_EQ(profile.ReadSection(kPath, section.name, 1u << 20, &truncated), listed)
            << "[" << section.name << "]";
        EXPECT_EQ(profile.ReadKeyNames(kPath, section.name), keyNames)
            << "[" << section.name << "]";
        for (const IniLineEntry& e : section.entries) {
            const IniLineEntry* found = lines.Entry(section.name, e.name);
            ASSERT_NE(found, nullptr) << e.name;
            const std::string value =
                profile.ReadString(kPath, section.name, e.name, "\x01", 1u << 20);
            EXPECT_EQ(value == "\x01", !found->hasValue) << e.name;
        }
    }
}

// The same lines under every line end the reader knows: a carriage return alone ends a line
// too, and "\r\n" ends one line, not two.
TEST(IniLines, LinesOfKeysAndSections) {
    const std::string text = "; head|[A]|x=1||[ b ]|X = 2|x=3|[a]|y=4|";
    for (const char* end : {"\r\n", "\n", "\r"}) {
        std::string withEnds;
        for (char c : text)
            withEnds += c == '|' ? std::string(end) : std::string(1, c);
        const IniLines lines(withEnds);
        SCOPED_TRACE(end[1] ? "CRLF" : end[0] == '\n' ? "LF" : "CR");
        EXPECT_EQ(lines.LineOf("a", "X"), 3);
        EXPECT_EQ(lines.LineOf("B", "x"), 6) << "first key of a name wins; blanks in brackets";
        EXPECT_EQ(lines.LineOf("A", "y"), 2) << "a later section of the same name is never read";
        EXPECT_EQ(lines.LineOf("none", "x"), 0);
    }
}

} // namespace
