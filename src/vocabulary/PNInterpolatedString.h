// C# interpolated strings ($"...", $@"...", @$"..."): the whole literal, the
// expressions in its holes and the literals inside them included, is one
// literal, which the engines pass through as text. It may span lines (the
// text of a verbatim one, or an expression in a hole), so the reading can
// stop at a line's end and go on with the next line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelorn {

// The double quote at line[quote] opens an interpolated string: a '$', with
// or without an '@' on either side of it, stands right before it. verbatim
// tells whether the '@' is there.
bool opensInterpolatedString(const std::string& line, size_t quote, bool& verbatim);

class PNInterpolatedString
{
public:
    // Begins a literal whose opening quote has been read.
    void open(bool verbatim);
    // Reads on from line[from]: the index just past the quote that closes the
    // literal, or npos when it goes on past the line (it stays open). Braces
    // doubled in the text are text; a hole runs from '{' to its matching
    // '}', and what follows a ':' at the hole's own level is its format text.
    size_t findEnd(const std::string& line, size_t from);
    bool isOpen() const { return !levels.empty(); }
    void clear();

private:
    // One open interpolated string: the outermost, or one nested in a hole.
    struct Level
    {
        bool verbatim;
        bool inHole;
        bool inFormat;   // the format text after ':' in a hole
        int depth;       // parentheses, brackets and braces open in the hole
    };
    std::vector<Level> levels;
    // What is open in the innermost hole: 0 (code), '"' or '\'' (a plain
    // literal), '@' (a verbatim string) or '*' (a block comment).
    char nested = 0;
};

// The end of the interpolated string opened at line[quote] when it ends on
// the line, else npos.
size_t findInterpolatedStringEnd(const std::string& line, size_t quote, bool verbatim);

} // namespace pelorn
