/*
 * Tests the fixture runner with a small upper-casing formatter instead of the real one. The
 * fixture folder is used twice: its cases are registered as tests of their own during static
 * initialization, and one test loads them directly to check ids, order and contents. The remaining
 * tests call the comparison, the two-pass check and the directive reader on literal texts.
 */
#include "support/fixture_runner.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace pelorn::test;

namespace {

// A stand-in formatter: upper-cases the text and appends the value of a
// "suffix=" option, which makes a second pass differ.
std::string upper(const std::string& text, const std::string& options) {
    std::string out;
    for (char c : text)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto pos = options.find("\nsuffix=");
    if (pos != std::string::npos) {
        // 8 is the length of "\nsuffix=". As the search includes the line end, the option is not
        // found on the first line of the options.
        size_t b = pos + 8;
        std::string suffix = options.substr(b, options.find('\n', b) - b);
        // Inserts before the last character, taken to be the line end, so the text must not be
        // empty.
        out.insert(out.size() - 1, suffix);
    }
    return out;
}

const std::string kDir = PELORN_TEST_DIR "/support/fixtures";

// The comma expression exists to run the registration before main, which is early enough for
// RUN_ALL_TESTS.
const bool registered = (registerFixtures("SupportFixtures", kDir, upper), true);

}  // namespace

TEST(FixtureRunner, FindsCasesInSubfoldersInOrderWithRawBytes) {
    auto cases = loadFixtures(kDir);
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(cases[0].id, "lineends/crlf");
    EXPECT_EQ(cases[0].input, "a\r\nb\r\n");
    EXPECT_EQ(cases[0].options, "");
    EXPECT_TRUE(cases[0].checkStable);
    EXPECT_EQ(cases[1].id, "upper/plain");
    EXPECT_EQ(cases[2].id, "upper/suffix");
    EXPECT_FALSE(cases[2].checkStable);
}

TEST(FixtureRunner, ReportsFirstDifferingLine) {
    EXPECT_EQ(describeDifference("a\nb\n", "a\nb\n"), "");
    std::string d = describeDifference("a\nb\nc\n", "a\nB\nc\n");
    EXPECT_NE(d.find("line 2"), std::string::npos) << d;
    EXPECT_NE(d.find("\"b\\n\""), std::string::npos) << d;
    // A line end difference alone is a difference.
    d = describeDifference("a\n", "a\r\n");
    EXPECT_NE(d.find("line 1"), std::string::npos) << d;
    d = describeDifference("a\n", "a\nb");
    EXPECT_NE(d.find("line 2"), std::string::npos) << d;
    EXPECT_NE(d.find("(end of text)"), std::string::npos) << d;
}

TEST(FixtureRunner, SecondPassMustLeaveExpectedUnchanged) {
    // The first pass turns "q\n" into "Q!\n" as expected; the second appends again and gives
    // "Q!!\n".
    FixtureCase c{"x", "q\n", "\nsuffix=!\n", "Q!\n", true};
    std::string failure = runFixture(c, upper);
    EXPECT_NE(failure.find("again"), std::string::npos) << failure;
    c.checkStable = false;
    EXPECT_EQ(runFixture(c, upper), "");
    c.expected = "Q?\n";
    EXPECT_NE(runFixture(c, upper).find("differs"), std::string::npos);
}

TEST(FixtureRunner, DirectivesAreHashBangLines) {
    auto d = fixtureDirectives("style=allman\n#! once\r\n# plain comment\n#!extern-line=3\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0], "once");
    EXPECT_EQ(d[1], "extern-line=3");
}
