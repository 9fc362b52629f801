// Fixture cases: input text, options text and expected output, compared byte
// for byte.
//
// A case is three files side by side in a fixture folder (sub-folders group
// cases):
//     NAME.in    the input text
//     NAME.opt   the options text (optional; absent means no options)
//     NAME.out   the expected output
// Files are read as raw bytes, so CR and CR LF line ends stay as written
// (.gitattributes marks them -text).
//
// Every case is formatted once and compared with NAME.out; then NAME.out is
// formatted again with the same options and must come back unchanged. A line
// "#! once" in NAME.opt turns the second check off for a case whose output is
// not a fixed point by design. Lines beginning with "#!" are comments to the
// options reader; other "#!" lines carry inputs for special runners (see
// fixtureDirectives).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pelorn::test {

struct FixtureCase {
    std::string id;        // path below the fixture folder, without extension
    std::string input;
    std::string options;
    std::string expected;
    bool checkStable = true;
};

// Formats a text with an options text; the runner does not care how.
using FormatFn = std::function<std::string(const std::string& text, const std::string& options)>;

std::string readFile(const std::string& path);

// All cases below dir (recursively), ordered by id.
std::vector<FixtureCase> loadFixtures(const std::string& dir);

// The "#!" lines of an options text, without the "#!" and surrounding blanks.
std::vector<std::string> fixtureDirectives(const std::string& options);

// Empty when equal; otherwise a description naming the first differing line
// with both versions, line ends shown as \r and \n.
std::string describeDifference(const std::string& expected, const std::string& actual);

// Runs one case: the empty string on success, otherwise what went wrong.
std::string runFixture(const FixtureCase& fixture, const FormatFn& format);

// Registers one GoogleTest test per case below dir in the test suite named.
// Call it from a static initializer or before RUN_ALL_TESTS. A folder with no
// cases registers a failing test, so a mistyped path cannot pass silently.
void registerFixtures(const std::string& suite, const std::string& dir, FormatFn format);

}  // namespace pelorn::test
