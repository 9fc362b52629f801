// Finding the protection markers: a scan of the text that knows comments,
// string and character literals (raw and verbatim ones too) and digit
// separators, so that a marker inside a literal does nothing.
#include "interface/PNProtectedRegions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace pelorn
{

namespace
{

enum class Marker
{
    None,
    Off,
    On
};

bool isNameChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The text of a comment, without its opener and closer: blanks, then
// "pelorn off" or "clang-format off" (or "on"), then nothing but blanks or
// a ':' and a reason.
Marker markerIn(std::string_view body)
{
    size_t i = body.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos)
        return Marker::None;
    body.remove_prefix(i);
    for (std::string_view tool : {std::string_view("pelorn "), std::string_view("clang-format ")})
    {
        if (body.substr(0, tool.size()) != tool)
            continue;
        std::string_view rest = body.substr(tool.size());
        for (auto [word, marker] : {std::pair<std::string_view, Marker>{"off", Marker::Off},
                                    std::pair<std::string_view, Marker>{"on", Marker::On}})
        {
            if (rest.substr(0, word.size()) != word)
                continue;
            std::string_view tail = rest.substr(word.size());
            size_t next = tail.find_first_not_of(" \t\r\n");
            if (next == std::string_view::npos || tail[next] == ':')
                return marker;
        }
    }
    return Marker::None;
}

class Scanner
{
public:
    Scanner(const char* textArg, size_t sizeArg) : text(textArg), size(sizeArg) {}

    PNLineSet run()
    {
        PNLineSet lines = PNLineSet::everyLine();
        size_t regionStart = 0;  // the line of the open region's marker, or 0
        while (at < size)
        {
            char ch = text[at];
            Marker marker = Marker::None;
            size_t markerLine = line;
            if (ch == '/' && at + 1 < size && text[at + 1] == '/')
                marker = lineComment();
            else if (ch == '/' && at + 1 < size && text[at + 1] == '*')
                marker = blockComment();
            else if (ch == '"')
                stringLiteral();
            else if (ch == '\'')
                characterLiteral();
            else
                plainText();
            if (marker == Marker::Off && regionStart == 0)
            {
                regionStart = markerLine;
            }
            else if (marker == Marker::On && regionStart != 0)
            {
                lines.remove(regionStart, line);
                regionStart = 0;
            }
        }
        if (regionStart != 0)
            lines.remove(regionStart, PNLineSet::endOfText);
        return lines;
    }

private:
    const char* text;
    size_t size;
    size_t at = 0;
    size_t line = 1;

    // One character, counting the line ends (LF, CR LF or CR alone).
    void step()
    {
        char ch = text[at++];
        if (ch == '\n' || (ch == '\r' && (at >= size || text[at] != '\n')))
            ++line;
    }

    // Code up to the next character that may begin a comment or a literal,
    // or end a line.
    void plainText()
    {
        step();
        while (at < size)
        {
            char ch = text[at];
            if (ch == '/' || ch == '"' || ch == '\'' || ch == '\n' || ch == '\r')
                return;
            ++at;
        }
    }

    bool atLineEnd() const { return text[at] == '\n' || text[at] == '\r'; }

    Marker lineComment()
    {
        at += 2;
        size_t begin = at;
        while (at < size && !atLineEnd())
            ++at;
        return markerIn(std::string_view(text + begin, at - begin));
    }

    Marker blockComment()
    {
        at += 2;
        size_t begin = at;
        while (at < size && !(text[at] == '*' && at + 1 < size && text[at + 1] == '/'))
            step();
        size_t end = at;
        if (at < size)
            at += 2;
        return markerIn(std::string_view(text + begin, end - begin));
    }

    // The name or number that ends just before the current character.
    std::string_view wordBefore() const
    {
        size_t begin = at;
        while (begin > 0 && (isNameChar(text[begin - 1]) || text[begin - 1] == '.' || text[begin - 1] == '\''))
            --begin;
        return std::string_view(text + begin, at - begin);
    }

    // Skips to the closing quote on the same line; a backslash escapes the
    // next character, a line end included.
    void quoted(char quote)
    {
        ++at;
        while (at < size && text[at] != quote && !atLineEnd())
        {
            if (text[at] == '\\' && at + 1 < size)
                ++at;
            step();
        }
        if (at < size && text[at] == quote)
            ++at;
    }

    // Skips to the end marker, or to the end of the text.
    void until(std::string_view end)
    {
        while (at < size && std::string_view(text + at, std::min(end.size(), size - at)) != end)
            step();
        at = std::min(size, at + end.size());
    }

    void stringLiteral()
    {
        std::string_view before = wordBefore();
        char last = before.empty() ? '\0' : before.back();
        if (size - at >= 3 && text[at + 1] == '"' && text[at + 2] == '"')
        {
            // A text block (Java) or raw string (C#): three quotes or more
            // open it, as many close it.
            size_t quotes = 0;
            while (at < size && text[at] == '"')
            {
                ++quotes;
                ++at;
            }
            until(std::string(quotes, '"'));
            return;
        }
        if (last == 'R' && (before.size() == 1 || before == "LR" || before == "uR" || before == "UR"
                            || before == "u8R"))
        {
            // C++ raw string: R"delimiter( ... )delimiter"
            size_t open = at + 1;
            size_t paren = open;
            while (paren < size && paren - open <= 16 && text[paren] != '(' && !isspace(static_cast<unsigned char>(text[paren])))
                ++paren;
            if (paren < size && text[paren] == '(')
            {
                std::string end = ")" + std::string(text + open, paren - open) + "\"";
                at = paren + 1;
                until(end);
                return;
            }
        }
        if (at > 0 && text[at - 1] == '@')
        {
            // C# verbatim string: "" stands for a quote; line ends belong to it.
            ++at;
            while (at < size)
            {
                if (text[at] == '"')
                {
                    if (at + 1 < size && text[at + 1] == '"')
                    {
                        at += 2;
                        continue;
                    }
                    ++at;
                    return;
                }
                step();
            }
            return;
        }
        quoted('"');
    }

    void characterLiteral()
    {
        // A quote inside a number separates digits (1'000'000).
        std::string_view before = wordBefore();
        if (!before.empty() && isDigit(before.front()))
        {
            ++at;
            return;
        }
        quoted('\'');
    }
};

}  // namespace

PNLineSet unprotectedLines(const char* text, size_t size)
{
    // Most texts hold no marker at all: they are not scanned.
    static const char pelornOff[] = "pelorn off";
    static const char clangFormatOff[] = "clang-format off";
    if (memmem(text, size, pelornOff, sizeof pelornOff - 1) == nullptr
        && memmem(text, size, clangFormatOff, sizeof clangFormatOff - 1) == nullptr)
        return PNLineSet::everyLine();
    return Scanner(text, size).run();
}

}  // namespace pelorn
