// C# interpolated strings ($"...", $@"...", @$"..."): the whole literal, the
// expressions in its holes and the literals inside them included, is one
// literal, which the engines pass through as text.
#pragma once

#include <cstddef>
#include <string>

namespace pelorn {

// The double quote at line[quote] opens an interpolated string: a '$', with
// or without an '@' on either side of it, stands right before it. verbatim
// tells whether the '@' is there.
bool opensInterpolatedString(const std::string& line, size_t quote, bool& verbatim);

// The index just past the quote that closes the interpolated string opened
// at line[quote], or npos when the literal does not end on the line. Braces
// doubled in the text are text; a hole runs from '{' to its matching '}',
// and what follows a ':' at the hole's own level is its format text.
size_t findInterpolatedStringEnd(const std::string& line, size_t quote, bool verbatim);

} // namespace pelorn
