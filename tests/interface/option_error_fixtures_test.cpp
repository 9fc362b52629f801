// End-to-end cases with rejected options: NAME.in formatted with NAME.opt
// through PelornMain must give NAME.out, and the error handler must have
// received exactly the reports in NAME.err (one "number: message" per
// report). The expected output, formatted again, stays unchanged and reports
// the same errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "interface/pelorn.h"
#include "support/fixture_runner.h"

namespace {

thread_local std::string reports;

void collectReport(int errorNumber, const char* message)
{
    reports += std::to_string(errorNumber) + ": " + message;
}

char* allocate(unsigned long length)
{
    return static_cast<char*>(std::malloc(length));
}

std::string format(const std::string& text, const std::string& options)
{
    reports.clear();
    char* result = PelornMain(text.c_str(), options.c_str(), collectReport, allocate);
    if (result == nullptr)
        return "<no text>";
    std::string formatted(result);
    std::free(result);
    return formatted;
}

TEST(OptionErrorFixtures, FormatWithTheAcceptedOptionsAndReportTheRest)
{
    const std::string dir = PELORN_TEST_DIR "/interface/fixtures/option-errors";
    const auto fixtures = pelorn::test::loadFixtures(dir);
    ASSERT_FALSE(fixtures.empty()) << dir;
    for (const auto& fixture : fixtures)
    {
        SCOPED_TRACE(fixture.id);
        const std::string expectedReports = pelorn::test::readFile(dir + "/" + fixture.id + ".err");
        ASSERT_FALSE(expectedReports.empty());

        EXPECT_EQ(pelorn::test::describeDifference(fixture.expected, format(fixture.input, fixture.options)), "");
        EXPECT_EQ(reports, expectedReports);
        EXPECT_EQ(pelorn::test::describeDifference(fixture.expected, format(fixture.expected, fixture.options)), "");
        EXPECT_EQ(reports, expectedReports);
    }
}

}  // namespace
