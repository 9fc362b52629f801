// The edits that turn a document's text into its formatted text: one for
// each run of changed lines the tool's line diff finds, with positions in
// the protocol's terms.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PNCliLspPositions.h"

namespace pelorn
{
namespace cli
{

struct TextEdit
{
    Position start;
    Position end;
    std::string newText;
};

// The edits, in order and not overlapping; none when the texts are equal.
std::vector<TextEdit> editsBetween(const std::string& before, const std::string& after);

}  // namespace cli
}  // namespace pelorn
