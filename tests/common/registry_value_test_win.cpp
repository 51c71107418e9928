// The one registry reader: values of every length and type, read whole and seen as text or a
// number the way the programs' callers rely on.
#include "common/registry_value_win.h"
#include "tests/support/test_registry_win.h"

#include <gtest/gtest.h>

namespace {

// Everything is stored under HKEY_CURRENT_USER, and TearDown deletes the whole OvTest tree after
// each test.
const char kKey[] = "Software\\OvTest\\RegistryValue";

struct ValueCase {
    const char* name;
    DWORD type;
    std::string bytes;
    bool isText;
    bool isNumber;
    std::string text;
};

// The DWORD's bytes in memory order, as a raw REG_DWORD value holds them.
std::string Bytes(DWORD number) {
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
}

class RegistryValueTest : public ::testing::Test {
protected:
    void TearDown() override { testreg::DeleteTree(HKEY_CURRENT_USER, "Software", "OvTest"); }
    // Writes the bytes with exactly the given length and type, so the test can make text values
    // without a NUL and numbers of the wrong size. It then returns the key freshly opened.
    RegKey Store(const std::string& name, DWORD type, const std::string& bytes) {
        EXPECT_TRUE(testreg::SetRaw(HKEY_CURRENT_USER, kKey, name, type, bytes.data(),
                                    static_cast<DWORD>(bytes.size())));
        return testreg::OpenKey(HKEY_CURRENT_USER, kKey);
    }
};

TEST_F(RegistryValueTest, ReadsEveryValueWholeAndByItsType) {
    const std::string longText(1000, 'v');
    // Text lengths count the NUL where one is stored. The 1000-character value is longer than one
    // short query. A value with no NUL still reads whole, reading stops at the first NUL, and
    // REG_EXPAND_SZ text is returned unexpanded. A REG_DWORD counts as a number only at four
    // bytes, so the two-byte one is neither a number nor text.
    const ValueCase cases[] = {
        {"short text", REG_SZ, std::string("8.1.2", 6), true, false, "8.1.2"},
        {"longer than one short query", REG_SZ, longText + '\0', true, false, longText},
        {"stored without its NUL", REG_SZ, "abc", true, false, "abc"},
        {"ends at the first NUL", REG_SZ, std::string("ab\0cd", 6), true, false, "ab"},
        {"expandable, not expanded", REG_EXPAND_SZ, std::string("%WINDIR%", 9), true, false,
         "%WINDIR%"},
        {"number", REG_DWORD, Bytes(0xFFFFFFFE), false, true, ""},
        {"number of two bytes", REG_DWORD, "\x01\x02", false, false, ""},
        {"binary", REG_BINARY, "\x01\x02\x03", false, false, ""},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        RegKey key = Store(c.name, c.type, c.bytes);
        const RegistryValue value = ReadRegistryValue(key.get(), c.name);
        EXPECT_TRUE(value.Exists);
        EXPECT_EQ(value.Type, c.type);
        EXPECT_EQ(value.IsText(), c.isText);
        EXPECT_EQ(value.IsNumber(), c.isNumber);
        if (c.isText) {
            EXPECT_EQ(value.Text(), c.text);
        }
        if (c.isNumber) {
            // The four-byte REG_DWORD, 0xFFFFFFFE, is the only number case, so its value is fixed
            // here.
            EXPECT_EQ(value.Number(), 0xFFFFFFFEu);
        }
    }
}

TEST_F(RegistryValueTest, MissingValueAndKeyAreTold) {
    RegKey key = Store("there", REG_SZ, std::string("x", 2));
    EXPECT_FALSE(ReadRegistryValue(key.get(), "not there").Exists);
    // The status starts as success, so the check below shows that the failed open wrote
    // ERROR_FILE_NOT_FOUND.
    LONG status = ERROR_SUCCESS;
    EXPECT_FALSE(
        OpenRegistryKey(HKEY_CURRENT_USER, std::string(kKey) + "\\Gone", KEY_READ, &status));
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryValueTest, TextValueKeepsToItsSizeLimit) {
    // An empty value name is the key's default value.
    Store("", REG_SZ, std::string("0409", 5)); // the key's default value
    Store("fits", REG_SZ, std::string(19, 'f') + '\0');
    Store("too long", REG_SZ, std::string(20, 'l') + '\0');
    Store("number", REG_DWORD, Bytes(1));
    std::string text = "untouched";
    // With a limit of 20, nineteen characters plus the NUL fit, while twenty plus the NUL do not.
    EXPECT_TRUE(ReadRegistryTextValue(HKEY_CURRENT_USER, kKey, "", 20, text));
    EXPECT_EQ(text, "0409");
    EXPECT_TRUE(ReadRegistryTextValue(HKEY_CURRENT_USER, kKey, "fits", 20, text));
    EXPECT_EQ(text, std::string(19, 'f'));
    // The reset lets the checks below show that the three failures, from a value too long, a
    // REG_DWORD and a missing value, each leave the output string unchanged.
    text = "untouched";
    EXPECT_FALSE(ReadRegistryTextValue(HKEY_CURRENT_USER, kKey, "too long", 20, text));
    EXPECT_FALSE(ReadRegistryTextValue(HKEY_CURRENT_USER, kKey, "number", 20, text));
    EXPECT_FALSE(ReadRegistryTextValue(HKEY_CURRENT_USER, kKey, "missing", 20, text));
    EXPECT_EQ(text, "untouched");
}

} // namespace
