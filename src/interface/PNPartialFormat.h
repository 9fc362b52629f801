// Formatting only some lines of a text. The whole text is formatted, so
// the engine reads every line as code; then the formatted lines are paired
// with the input lines they came from, and a group of lines keeps its
// formatted form only when every input line of the group may change. A
// group is the smallest run of input lines and output lines that no token
// crosses: a line joined to the next, a line split in two and a brace moved
// to another line each make one group of all the lines they touch, so such
// a change is made whole or not at all. Lines outside the set keep their
// input bytes, line ends included.
#pragma once

#include <cstddef>
#include <string>

#include "interface/PNLineSet.h"

namespace pelorn
{

// The text that keeps, from formatted (the whole of input formatted), only
// the changes to lines in changeable. Should the two texts differ by more
// than white space and added or removed braces, the input is returned
// unchanged.
std::string mergeFormatted(const char* input, size_t inputSize, const std::string& formatted,
                           const PNLineSet& changeable);

}  // namespace pelorn
