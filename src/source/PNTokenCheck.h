// PNTokenCheck: proves that a formatted text holds the same program as its
// source. Formatting may change only the white space between tokens, so the
// check walks the source and the formatted text side by side, token by token
// (PNTokenLexer), and stops at the first token that differs:
//
// - code tokens must match one for one and byte for byte; a line end inside
//   a multi-line literal matches any other line end;
// - comments form a sequence of their own (a comment may move past code, as
//   when a brace is attached behind a line comment), compared with each run
//   of white space taken as one blank and the white space at their end
//   ignored;
// - the end of a directive line is a token, so a line joined to a directive
//   or a directive split in two is seen;
// - with closeTemplates, "> >" may become ">>" (never the reverse); with
//   bracesMayChange, braces may be added or removed as "{" ... "}" pairs
//   around statements, outside directive lines.
//
// Both texts are read in place and nothing is gathered: the memory used is
// the length of the longest token, whatever the length of the texts.
#ifndef PELORN_SOURCE_PNTOKENCHECK_H
#define PELORN_SOURCE_PNTOKENCHECK_H

#include <cstddef>
#include <string>

namespace pelorn {

// What the options allow beyond white space.
struct PNTokenCheckFacts
{
    int fileType = 0;              // a FileType value: C and C++, Java or C#
    bool closeTemplates = false;   // close-templates: "> >" may become ">>"
    bool bracesMayChange = false;  // add-brackets, add-one-line-brackets
};

// The first difference found, or ok.
struct PNTokenCheckResult
{
    bool ok = true;
    size_t line = 0;      // the line of the source it was found on, from 1
    std::string message;  // "\"&&\" became \"& &\"", "\"x\" was lost",
                          // "\"x\" was added"
};

// Compares the source text with the formatted text. Never throws; it
// allocates no more than a few short strings.
PNTokenCheckResult checkTokens(const char* source, size_t sourceLength,
                               const char* formatted, size_t formattedLength,
                               const PNTokenCheckFacts& facts) noexcept;

} // namespace pelorn

#endif
