// End-to-end formatting cases: every case below tests/formatter/fixtures is
// formatted through PelornMain, the library's entry point.

#include <string>

#include <gtest/gtest.h>

#include "support/entry_point_call.h"
#include "support/fixture_runner.h"

namespace
{

std::string formatThroughEntryPoint(const std::string& text, const std::string& options)
{
	const pelorn::test::EntryPointResult result = pelorn::test::callPelornMain(text, options);
	// A fixture must format without any report.
	EXPECT_EQ(result.errors, "") << "options:\n" << options;
	EXPECT_TRUE(result.returned) << "PelornMain returned no text";
	return result.text;
}

const bool registered =
    (pelorn::test::registerFixtures("FormatterFixtures", PELORN_TEST_DIR "/formatter/fixtures",
                                    formatThroughEntryPoint),
     true);

}  // namespace
