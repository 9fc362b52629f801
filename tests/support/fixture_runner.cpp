/*
 * Turns folders of fixture files into GoogleTest tests. Registration loads every case into memory,
 * sorted by id, and gives each one a test object that holds its own copy of the case and of the
 * format function. When that test runs, it formats the input, compares the result with the
 * expected text and, unless the case opts out, formats the expected text once more. A failure
 * travels as a plain string, empty for success, so the checks can also be used outside a
 * registered test.
 */
#include "support/fixture_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace pelorn::test {

std::string readFile(const std::string& path) {
    // Binary mode keeps CR LF from being turned into LF on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    // Inserting an empty file sets the fail bit of out, but str() still gives the empty string, so
    // empty files read correctly.
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> fixtureDirectives(const std::string& options) {
    std::vector<std::string> result;
    std::istringstream in(options);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at LF only, so an options file with CR LF ends leaves a CR on each line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 2, "#!") != 0)
            continue;
        size_t b = line.find_first_not_of(" \t", 2);
        size_t e = line.find_last_not_of(" \t");
        // For "#! once", b is 3 and e is 6, which gives the 4 characters "once". A line with
        // nothing but blanks after "#!" gives an empty directive.
        result.push_back(b == std::string::npos ? std::string() : line.substr(b, e - b + 1));
    }
    return result;
}

std::vector<FixtureCase> loadFixtures(const std::string& dir) {
    std::vector<FixtureCase> cases;
    // A missing folder counts as one without cases; registerFixtures turns that into a failing
    // test.
    if (!fs::is_directory(dir))
        return cases;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".in")
            continue;
        fs::path base = entry.path();
        base.replace_extension();
        FixtureCase c;
        // The generic form uses forward slashes on every platform, so ids and their order do not
        // depend on where the tests run.
        c.id = fs::relative(base, dir).generic_string();
        c.input = readFile(entry.path().string());
        fs::path opt = base;
        // The ending is appended, not replaced: for "a.b.in" the base is "a.b", and
        // replace_extension would look for "a.opt" instead of "a.b.opt".
        opt += ".opt";
        if (fs::exists(opt))
            c.options = readFile(opt.string());
        fs::path out = base;
        out += ".out";
        // Unlike the options, the expected output must exist: readFile throws when it is absent.
        c.expected = readFile(out.string());
        for (const auto& d : fixtureDirectives(c.options))
            if (d == "once")
                c.checkStable = false;
        cases.push_back(std::move(c));
    }
    // Directory iteration has no specified order, so sorting is what makes the order of the tests
    // repeatable.
    std::sort(cases.begin(), cases.end(),
              [](const FixtureCase& a, const FixtureCase& b) { return a.id < b.id; });
    return cases;
}

namespace {

std::string visible(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\t')
            r += "\\t";
        else
            r += c;
    }
    return r;
}

// Splits after each line end (LF, CR, CR LF), keeping the line ends.
std::vector<std::string> splitKeepingEnds(const std::string& s) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Stepping onto the LF of a CR LF pair makes the pair one line end: "a\r\nb" splits into
        // "a\r\n" and "b".
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
            ++i;
        if (s[i] == '\n' || s[i] == '\r') {
            lines.push_back(s.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    // A last line without a line end is kept too, so the pieces always join up to the whole text.
    if (start < s.size())
        lines.push_back(s.substr(start));
    return lines;
}

}  // namespace

std::string describeDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual)
        return std::string();
    auto e = splitKeepingEnds(expected);
    auto a = splitKeepingEnds(actual);
    size_t i = 0;
    // As the pieces join up to the texts and the texts differ, this stops at a differing line or
    // where the shorter text ends.
    while (i < e.size() && i < a.size() && e[i] == a[i])
        ++i;
    std::ostringstream msg;
    msg << "first difference at line " << i + 1 << "\n";
    msg << "  expected: " << (i < e.size() ? "\"" + visible(e[i]) + "\"" : "(end of text)") << "\n";
    msg << "  actual:   " << (i < a.size() ? "\"" + visible(a[i]) + "\"" : "(end of text)") << "\n";
    msg << "--- whole actual output ---\n" << visible(actual) << "\n";
    return msg.str();
}

std::string runFixture(const FixtureCase& fixture, const FormatFn& format) {
    std::string first = format(fixture.input, fixture.options);
    std::string diff = describeDifference(fixture.expected, first);
    if (!diff.empty())
        return fixture.id + ": output differs from " + fixture.id + ".out, " + diff;
    if (fixture.checkStable) {
        // At this point the first output equals the expected text, so this is a second pass over
        // the formatter's own output.
        std::string second = format(fixture.expected, fixture.options);
        diff = describeDifference(fixture.expected, second);
        if (!diff.empty())
            return fixture.id + ": formatting the expected output again changes it, " + diff;
    }
    return std::string();
}

namespace {

class FixtureTest : public ::testing::Test {
public:
    FixtureTest(FixtureCase c, FormatFn f) : fixture(std::move(c)), format(std::move(f)) {}
    void TestBody() override {
        std::string failure = runFixture(fixture, format);
        EXPECT_TRUE(failure.empty()) << failure;
    }

private:
    FixtureCase fixture;
    FormatFn format;
};

// Replaces everything but letters and digits, as test names should be plain identifiers:
// "upper/plain" becomes "upper_plain". The unchanged id is registered as the test's value
// parameter.
std::string testName(const std::string& id) {
    std::string name;
    for (char c : id)
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

}  // namespace

void registerFixtures(const std::string& suite, const std::string& dir, FormatFn format) {
    auto cases = loadFixtures(dir);
    if (cases.empty()) {
        ::testing::RegisterTest(suite.c_str(), "NoFixturesFound", nullptr, nullptr, __FILE__, __LINE__,
                                [dir]() -> ::testing::Test* {
                                    struct Missing : ::testing::Test {
                                        std::string d;
                                        explicit Missing(std::string p) : d(std::move(p)) {}
                                        void TestBody() override { FAIL() << "no fixture cases in " << d; }
                                    };
                                    // GoogleTest takes ownership of the object a factory returns
                                    // and deletes it after the test.
                                    return new Missing(dir);
                                });
        return;
    }
    // The factories run long after this function has returned, so they capture the case and the
    // formatter by value.
    for (auto& c : cases) {
        std::string name = testName(c.id);
        ::testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, c.id.c_str(), __FILE__, __LINE__,
                                [c, format]() -> ::testing::Test* { return new FixtureTest(c, format); });
    }
}

}  // namespace pelorn::test
