// Keys set in an INI text as the private-profile write function sets them in a file, and read
// back by the in-memory reader.
#include "common/memory_private_profile.h"
#include "common/private_profile_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An existing key's line is rewritten as "name=value", with the name as given and no blanks, while
// every other line keeps its bytes. A new key goes after the section's last entry and before its
// blank lines. A missing section is appended, and an unterminated last line first gets its end.
// The text's own line ends, bare LF or bare CR, are followed. Only the first of a doubled key
// changes, a key set twice in one call keeps its last value, and ";a=1" never matches "a".
TEST(ProfileText, SetsKeysInPlaceOrAfterTheSectionsLastEntry) {
    const struct {
        const char* name;
        const char* section;
        std::string text;
        ProfileKeyValues keys;
        std::string expected;
    } cases[] = {
        {"an existing key keeps its place, other lines their bytes",
         "S",
         "; c\r\n[A]\r\nk = 1\r\n[S]\r\n x = old \r\ny=2\r\n",
         {{"X", "new"}},
         "; c\r\n[A]\r\nk = 1\r\n[S]\r\nX=new\r\ny=2\r\n"},
        {"a new key follows the last entry, before blank lines",
         "S",
         "[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n",
         {{"c", "3"}},
         "[S]\r\na=1\r\nc=3\r\n\r\n[T]\r\nb=2\r\n"},
        {"the section is found without regard to case or blanks around its line",
         "SETUP_ITEM",
         "  [setup_item]  \r\na=1\r\n",
         {{"a", "2"}},
         "  [setup_item]  \r\na=2\r\n"},
        {"blanks inside the brackets are no part of the name",
         "SETUP_ITEM",
         "[ SETUP_ITEM ]\r\na=1\r\n",
         {{"a", "2"}},
         "[ SETUP_ITEM ]\r\na=2\r\n"},
        {"a missing section is added at the end",
         "S",
         "[T]\r\nb=2",
         {{"a", "1"}, {"c", ""}},
         "[T]\r\nb=2\r\n[S]\r\na=1\r\nc=\r\n"},
        {"the last line without its end", "S", "[S]\r\na=1", {{"b", "2"}}, "[S]\r\na=1\r\nb=2\r\n"},
        {"bare line feeds stay bare", "S", "[S]\na=1\n", {{"b", "2"}}, "[S]\na=1\nb=2\n"},
        {"only the first of a doubled key is replaced; a key given twice ends with its last value",
         "S",
         "[S]\r\na=1\r\na=2\r\n",
         {{"a", "x"}, {"n", "1"}, {"n", "2"}},
         "[S]\r\na=x\r\na=2\r\nn=2\r\n"},
        {"carriage returns alone end lines, as the reader reads them",
         "S",
         "[T]\rs=1\r[S]\ra=1\r",
         {{"a", "2"}, {"b", "3"}},
         "[T]\rs=1\r[S]\ra=2\rb=3\r"},
        {"comment lines are never keys",
         "S",
         "[S]\r\n;a=1\r\n",
         {{"a", "2"}},
         "[S]\r\n;a=1\r\na=2\r\n"},
        {"an empty text", "S", "", {{"a", "1"}}, "[S]\r\na=1\r\n"},
    };
    for (const auto& c : cases) {
        // Each failure is reported under its case's name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, SetProfileKeys(c.text, c.section, c.keys));
    }
}

// A full CD's state file is far beyond the 64 KB that Windows 98/ME write through the profile
// function; here nothing limits it, and the reader finds every key.
TEST(ProfileText, LargeFileReadsBackEveryKey) {
    std::string text = "[PLATFORM]\r\nSpecified OS=WNT_5.1P\r\n[SETUP_ITEM]\r\n";
    ProfileKeyValues keys;
    // Each item adds about 225 bytes: "(n)Title=", 200 x's, CR LF and "(n)Done=0\r\n". 400 items
    // make about 90,000 bytes, past the 65,536 checked below.
    for (int n = 1; n <= 400; ++n) {
        const std::string prefix = "(" + std::to_string(n) + ")";
        text += prefix + "Title=" + std::string(200, 'x') + "\r\n" + prefix + "Done=0\r\n";
        // Odd items get "1" and even items "2". The Done keys replace existing lines, and the
        // OldVersion keys are 400 new entries added to the same section.
        keys.push_back({prefix + "Done", n % 2 ? "1" : "2"});
        keys.push_back({prefix + "OldVersion", "1." + std::to_string(n)});
    }
    ASSERT_GT(text.size(), 64u * 1024);
    const std::string saved = SetProfileKeys(text, "SETUP_ITEM", keys);
    MemoryIniFile file(saved);
    for (const auto& [key, value] : keys)
        EXPECT_EQ(value, file.View().ReadString("SETUP_ITEM", key)) << key;
    // The section before the one written keeps its value.
    EXPECT_EQ("WNT_5.1P", file.View().ReadString("PLATFORM", "Specified OS"));
}

} // namespace
