// Positions in a document as the language server protocol counts them: a
// line, where lines end at "\n", "\r\n" or "\r", and a character offset in
// UTF-16 code units within the line. The text itself is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pelorn
{
namespace cli
{

struct Position
{
    size_t line = 0;
    size_t character = 0;
};

// The line starts of a text, for turning positions into byte offsets and
// back. Holds a reference: the text must outlive the index and not change.
class LineIndex
{
public:
    explicit LineIndex(const std::string& text);

    // The byte offset of a position. A line past the last one stands for the
    // end of the text; a character past the end of its line for the line's
    // end (before its line end); one inside a character (the second half of
    // a surrogate pair) for the start of that character.
    size_t offsetOf(const Position& position) const;

    // The position of a byte offset (clamped to the text's size; an offset
    // inside a character counts from that character's start).
    Position positionOf(size_t offset) const;

    size_t lineCount() const { return starts.size(); }
    // The byte offset where the line starts; lines past the last one start
    // at the text's end.
    size_t lineStart(size_t line) const;
    // The byte offset where the line's text ends, before its line end.
    size_t lineEnd(size_t line) const;

private:
    const std::string& text;
    std::vector<size_t> starts;
};

// The number of UTF-16 code units of the UTF-8 bytes [from, to) of text.
size_t utf16Length(const std::string& text, size_t from, size_t to);

}  // namespace cli
}  // namespace pelorn
