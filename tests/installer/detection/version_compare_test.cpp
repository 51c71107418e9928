/*
 * Checks two text helpers through parameter tables, one gtest case per table row named after the
 * row. IsVersionNewer compares dot-separated fields as numbers, ignoring letters, spaces and
 * signs. SplitText cuts text at a delimiter and trims the parts. Each table states the expected
 * answer, so a new rule is added as one more row.
 */
#include "installer/detection/version_compare.h"

#include <gtest/gtest.h>

namespace {

// One comparison: whether Candidate counts as newer than Reference, under a unique Name that
// becomes the test name.
struct NewerCase {
    const char* Name;
    const char* Candidate;
    const char* Reference;
    bool Newer;
};

// The rows expect that a field that cannot be read as a number, because it is empty, has no digits
// or is above 2147483647, makes the candidate newer when the comparison reaches it. This holds on
// either side. A decision in an earlier field wins first: "1.beta" against "2.0" is false. Letters
// between digits are skipped, so "2a3" reads as 23 and beats 22.
const NewerCase kNewerCases[] = {
    {"EqualIsNotNewer", "1.2.3", "1.2.3", false},
    {"HigherLastField", "1.2.4", "1.2.3", true},
    {"LowerLastField", "1.2.3", "1.2.4", false},
    {"FirstDifferenceDecides", "2.0", "1.99", true},
    {"FirstDifferenceDecidesLower", "1.99", "2.0", false},
    {"LongerWithEqualFieldsIsNewer", "1.0.0", "1.0", true},
    {"ShorterWithEqualFieldsIsNot", "1.0", "1.0.0", false},
    {"LeadingZerosIgnored", "1.0", "1.00", false},
    {"LeadingZerosIgnoredReverse", "1.007", "1.7", false},
    {"NumericNotTextual", "1.10", "1.9", true},
    {"NumericNotTextualReverse", "1.9", "1.10", false},
    {"LettersIgnored", "V2.01", "2.1", false},
    {"LettersIgnoredReverse", "2.1", "V2.01", false},
    {"DigitsAcrossLetters", "1.2a3", "1.22", true},
    {"DigitsAcrossLettersEqual", "1.2a3", "1.23", false},
    {"SlashDateIsOneField", "2007/05/01", "20070501", false},
    {"SlashDateAgainstDotted", "2007/05/01", "2008.1", true},
    {"EmptyCandidateNeverNewer", "", "1.0", false},
    {"BothEmpty", "", "", false},
    {"AnythingNewerThanEmpty", "beta", "", true},
    {"WordFieldInCandidate", "1.beta", "1.5", true},
    {"WordFieldInReference", "1.5", "1.beta", true},
    {"OverflowInCandidate", "99999999999", "1", true},
    {"OverflowInReference", "1", "99999999999", true},
    {"LargestNumberConverts", "2147483647", "2147483646", true},
    {"LargestNumberEqual", "2147483647", "2147483647", false},
    {"JustAboveLargest", "1", "2147483648", true},
    {"ManyLeadingZerosFit", "1.000000000000000000002", "1.1", true},
    {"UnreachedBadFieldIgnored", "2.beta", "1.0", true},
    {"UnreachedBadFieldIgnoredLower", "1.beta", "2.0", false},
    {"ExtraBadFieldBeyondCommon", "1.0.x", "1.0", true},
    {"EmptyFieldFails", "1..2", "1.0.2", true},
    {"TrailingDotGivesEmptyField", "1.", "1.0", true},
    {"SpacesIgnored", " 1 . 2 ", "1.2", false},
    {"MinusSignIgnored", "-3", "3", false},
    {"DriverVersionOlder", "6.0.6000.16386", "6.1.7600.16385", false},
    {"DriverVersionNewer", "6.1.7601.0", "6.1.7600.16385", true},
};

// A fixture with no state of its own; it only carries the NewerCase parameter.
class IsVersionNewerTest : public testing::TestWithParam<NewerCase> {};

TEST_P(IsVersionNewerTest, ComparesFieldByField) {
    const NewerCase& c = GetParam();
    // Streams both strings so a failure names the versions, not just the row.
    EXPECT_EQ(c.Newer, IsVersionNewer(c.Candidate, c.Reference))
        << c.Candidate << " vs " << c.Reference;
}

INSTANTIATE_TEST_SUITE_P(Versions, IsVersionNewerTest, testing::ValuesIn(kNewerCases),
                         [](const testing::TestParamInfo<NewerCase>& info) {
                             // gtest builds the test name from Name, so every Name must be unique
                             // and use only letters, digits or underscores.
                             return std::string(info.param.Name);
                         });

// One split: Parts is the exact vector SplitText must return for Text cut at Delimiter.
struct SplitCase {
    const char* Name;
    const char* Text;
    const char* Delimiter;
    std::vector<std::string> Parts;
};

// The rows expect one empty part for empty text, the whole text for an empty delimiter, and empty
// parts around leading, trailing or adjacent delimiters. Only the last part keeps its spaces and
// control characters. "\x01" is closed before "c " because "\x01c" would be read as a single hex
// escape.
const SplitCase kSplitCases[] = {
    {"Fields", "1.2.3", ".", {"1", "2", "3"}},
    {"NoDelimiterInText", "123", ".", {"123"}},
    {"TrailingDelimiterGivesEmptyLast", "1.2.", ".", {"1", "2", ""}},
    {"LeadingDelimiterGivesEmptyFirst", ".5", ".", {"", "5"}},
    {"EmptyText", "", ".", {""}},
    {"EmptyDelimiter", "1.2", "", {"1.2"}},
    {"TrimsAllButTheLast",
     " a \t. b .\x01"
     "c ",
     ".",
     {"a", "b",
      "\x01"
      "c "}},
    {"LongDelimiter", "a, b, c", ", ", {"a", "b", "c"}},
    {"AdjacentDelimiters", "a..b", ".", {"a", "", "b"}},
};

class SplitTextTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, SplitsAndTrims) {
    EXPECT_EQ(GetParam().Parts, SplitText(GetParam().Text, GetParam().Delimiter));
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitTextTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
