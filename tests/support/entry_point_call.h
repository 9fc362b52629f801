// One call of PelornMain as the tests make it: the text and options in, the
// formatted text and every reported error out.
#pragma once

#include <string>

namespace pelorn::test {

struct EntryPointResult {
    bool returned = false;  // false when PelornMain gave no text
    std::string text;
    std::string errors;     // "NUMBER: message\n" for each report
};

EntryPointResult callPelornMain(const std::string& text, const std::string& options);

// The formatted text, or "<no result>" when the call returned none.
std::string formatText(const std::string& text, const std::string& options);

}  // namespace pelorn::test
