// Every fixture case below tests/beautifier/fixtures (sub-folders group them
// by behaviour) runs through the formatter-like driver of
// beautifier_driver.h, whose header documents the options syntax of the
// NAME.opt files.
#include "beautifier_driver.h"
#include "support/fixture_runner.h"

namespace {

const bool registered = [] {
    pelorn::test::registerFixtures("BeautifierFixtures",
                                   std::string(PELORN_TEST_DIR) + "/beautifier/fixtures",
                                   pelorn::test::beautifyText);
    return true;
}();

} // namespace
