// Protected regions: the lines from a comment "pelorn off" (or
// "clang-format off") to the next "pelorn on" (or "clang-format on"), or to
// the end of the text, which formatting leaves as they are.
#pragma once

#include <cstddef>

#include "interface/PNLineSet.h"

namespace pelorn
{

// The lines of text that lie outside every protected region, the marker
// lines being inside. Every line when the text has no marker.
PNLineSet unprotectedLines(const char* text, size_t size);

}  // namespace pelorn
