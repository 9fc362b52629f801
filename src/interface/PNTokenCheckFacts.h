// The facts of a set of options that the token check needs (PNTokenCheck.h):
// the language and what the options may change beyond white space.
#pragma once

#include <string>

#include "source/PNTokenCheck.h"

namespace pelorn
{

class PNFormatter;

// The facts of a formatter whose options are applied.
PNTokenCheckFacts tokenCheckFacts(const PNFormatter& formatter);

// The facts of an options text, applied as formatText applies it; fileType
// (a FileType value) is the language when the options set no mode.
PNTokenCheckFacts tokenCheckFacts(const std::string& optionsText, int fileType) noexcept;

}  // namespace pelorn
