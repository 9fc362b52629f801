// Formatting an open document for the language server: the document's text
// through the same formatting as the tool's, with the options for its path,
// and the reply's edits from the difference.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "PNCliLspDocuments.h"
#include "PNCliLspEdits.h"
#include "PNCliLspOptions.h"

namespace pelorn
{
namespace cli
{

struct LineRange
{
    size_t first = 0;
    size_t last = 0;  // inclusive
};

// The edits that format the document, or, with lines, only those lines of
// it (the rest of the text still sets their indentation). False when it
// cannot be formatted (an options file cannot be used, the text is too
// large, or the token check refuses the result); error then says why, in a
// sentence for the user, and no edit is given.
bool formatDocument(const Document& document, DocumentOptions& options, const LineRange* lines,
                    std::vector<TextEdit>& edits, std::string& error);

}  // namespace cli
}  // namespace pelorn
