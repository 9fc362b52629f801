// Positions in UTF-16 code units over UTF-8 text, and the protocol's line ends.
#include <gtest/gtest.h>

#include "PNCliLspPositions.h"

namespace pelorn
{
namespace cli
{
namespace
{

struct OffsetCase
{
    const char* text;
    size_t line;
    size_t character;
    size_t offset;
};

// "\xC3\xA9" is e-acute (2 bytes, 1 unit), "\xE2\x82\xAC" the euro sign
// (3 bytes, 1 unit), "\xF0\x9F\x98\x80" a face beyond the basic plane
// (4 bytes, 2 units).
const OffsetCase g_offsets[] = {
    {"abc\ndef\n", 0, 0, 0},
    {"abc\ndef\n", 1, 2, 6},
    {"abc\ndef\n", 2, 0, 8},            // the empty line after the last line end
    {"abc\ndef\n", 7, 3, 8},            // past the last line: the end of the text
    {"abc\ndef\n", 0, 99, 3},           // past the line's end: before its line end
    {"ab\r\ncd", 0, 5, 2},              // CR LF is one line end
    {"ab\r\ncd", 1, 1, 5},
    {"ab\rcd\ref", 2, 1, 7},            // a lone CR ends a line too
    {"\xC3\xA9x\n", 0, 1, 2},
    {"\xE2\x82\xAC=1\n", 0, 2, 4},
    {"\xF0\x9F\x98\x80y", 0, 2, 4},     // after the pair
    {"\xF0\x9F\x98\x80y", 0, 3, 5},
    {"\xF0\x9F\x98\x80y", 0, 1, 0},     // inside the pair: its start
    {"a\xC3\xA9\xF0\x9F\x98\x80" "b\n", 0, 4, 7},
    {"", 0, 0, 0},
    {"", 3, 3, 0},
};

TEST(LspPositions, OffsetOfPosition)
{
    for (const OffsetCase& c : g_offsets)
    {
        std::string text = c.text;
        LineIndex index(text);
        Position position;
        position.line = c.line;
        position.character = c.character;
        EXPECT_EQ(index.offsetOf(position), c.offset) << text << " at " << c.line << ":" << c.character;
    }
}

struct PositionCase
{
    const char* text;
    size_t offset;
    size_t line;
    size_t character;
};

const PositionCase g_positions[] = {
    {"abc\ndef\n", 0, 0, 0},
    {"abc\ndef\n", 4, 1, 0},
    {"abc\ndef\n", 8, 2, 0},
    {"abc\ndef\n", 100, 2, 0},  // clamped to the end
    {"ab\r\ncd", 4, 1, 0},
    {"ab\rcd", 3, 1, 0},
    {"\xC3\xA9\xC3\xA9x", 4, 0, 2},
    {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80z", 8, 0, 4},
    {"\xF0\x9F\x98\x80z", 2, 0, 0},  // inside a character: its start
    {"x\n\xE2\x82\xAC\xE2\x82\xAC\n", 8, 1, 2},
};

TEST(LspPositions, PositionOfOffset)
{
    for (const PositionCase& c : g_positions)
    {
        std::string text = c.text;
        LineIndex index(text);
        Position position = index.positionOf(c.offset);
        EXPECT_EQ(position.line, c.line) << text << " at " << c.offset;
        EXPECT_EQ(position.character, c.character) << text << " at " << c.offset;
    }
}

TEST(LspPositions, EveryCharacterStartRoundTrips)
{
    std::string text = "int \xC3\xA9t\xC3\xA9 = 1; // \xF0\x9F\x98\x80\r\n\tx\xE2\x82\xAC;\rend";
    LineIndex index(text);
    for (size_t offset = 0; offset <= text.size(); ++offset)
    {
        if (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            continue;
        if (offset > 0 && text[offset - 1] == '\r' && offset < text.size() && text[offset] == '\n')
            continue;  // between CR and LF is no position of its own
        EXPECT_EQ(index.offsetOf(index.positionOf(offset)), offset) << offset;
    }
    EXPECT_EQ(index.lineCount(), 3u);
    EXPECT_EQ(utf16Length(text, 0, text.size()), text.size() - 6);  // two e-acutes, the face, the euro sign
}

}  // namespace
}  // namespace cli
}  // namespace pelorn
