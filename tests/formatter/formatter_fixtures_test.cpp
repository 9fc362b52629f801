// End-to-end formatting cases: every case below tests/formatter/fixtures is
// formatted through PelornMain, the library's entry point.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "interface/pelorn.h"
#include "support/fixture_runner.h"

namespace
{

// The errors reported by the call in progress; a fixture must format without any.
thread_local std::string reportedErrors;

void collectError(int errorNumber, const char* message)
{
	reportedErrors += std::to_string(errorNumber) + ": " + (message ? message : "") + "\n";
}

char* allocate(unsigned long length)
{
	return static_cast<char*>(std::malloc(length));
}

std::string formatThroughEntryPoint(const std::string& text, const std::string& options)
{
	reportedErrors.clear();
	char* result = PelornMain(text.c_str(), options.c_str(), collectError, allocate);
	EXPECT_EQ(reportedErrors, "") << "options:\n" << options;
	if (result == nullptr)
	{
		ADD_FAILURE() << "PelornMain returned no text";
		return std::string();
	}
	std::string formatted(result);
	std::free(result);
	return formatted;
}

const bool registered =
    (pelorn::test::registerFixtures("FormatterFixtures", PELORN_TEST_DIR "/formatter/fixtures",
                                    formatThroughEntryPoint),
     true);

}  // namespace
