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
            if (e.comment)
                continue;
            listed.push_back(e.hasValue ? e.key + "=" + e.value : e.key);
            if (e.hasValue)
                keyNames.push_back(e.key);
        }
        EXPECT_EQ(profile.ReadSection(kPath, section.name, 1u << 20, &truncated), listed)
            << "[" << section.name << "]";
        EXPECT_EQ(profile.ReadKeyNames(kPath, section.name), keyNames)
            << "[" << section.name << "]";
        for (const IniLineEntry& e : section.entries) {
            const IniLineEntry* found = lines.Entry(section.name, e.key);
            ASSERT_NE(found, nullptr) << e.key;
            const std::string value =
                profile.ReadString(kPath, section.name, e.key, "\x01", 1u << 20);
            EXPECT_EQ(value == "\x01", !found->hasValue) << e.key;
        }
    }
}

TEST(IniLines, LinesOfKeysAndSections) {
    const IniLines lines("; head\r\n[A]\r\nx=1\r\n\r\n[b]\r\nX = 2\r\nx=3\r\n[a]\r\ny=4\r\n");
    EXPECT_EQ(lines.LineOf("a", "X"), 3);
    EXPECT_EQ(lines.LineOf("B", "x"), 6) << "first key of a name wins";
    EXPECT_EQ(lines.LineOf("A", "y"), 2) << "a later section of the same name is never read";
    EXPECT_EQ(lines.LineOf("none", "x"), 0);
}

} // namespace
