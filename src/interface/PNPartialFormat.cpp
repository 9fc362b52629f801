// Pairing the lines of a formatted text with the input lines they came
// from, through the characters that are not white space: formatting moves
// only white space, and adds or removes braces, so the two texts hold the
// same sequence of such characters but for those braces.
#include "interface/PNPartialFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pelorn
{

namespace
{

struct Line
{
    size_t begin = 0;
    size_t end = 0;  // after its line end, if it has one
};

std::vector<Line> splitLines(const char* text, size_t size)
{
    std::vector<Line> lines;
    lines.reserve(size / 32 + 16);
    size_t begin = 0;
    if (memchr(text, '\r', size) == nullptr)
    {
        // Line feeds alone, found by the library's search.
        while (const void* found = memchr(text + begin, '\n', size - begin))
        {
            size_t end = static_cast<size_t>(static_cast<const char*>(found) - text) + 1;
            lines.push_back({begin, end});
            begin = end;
        }
        if (begin < size)
            lines.push_back({begin, size});
        return lines;
    }
    for (size_t i = 0; i < size; ++i)
    {
        char ch = text[i];
        if (ch != '\n' && ch != '\r')
            continue;
        if (ch == '\r' && i + 1 < size && text[i + 1] == '\n')
            ++i;
        lines.push_back({begin, i + 1});
        begin = i + 1;
    }
    if (begin < size)
        lines.push_back({begin, size});
    return lines;
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// Whether any of the eight bytes of word is byte.
bool holdsByte(uint64_t word, unsigned char byte)
{
    const uint64_t ones = 0x0101010101010101ull;
    uint64_t x = word ^ (ones * byte);
    return ((x - ones) & ~x & (ones << 7)) != 0;
}

bool isBrace(char ch)
{
    return ch == '{' || ch == '}';
}

// One text read by its characters that are not white space, with the line
// (from 0) each is on.
class Cursor
{
public:
    Cursor(const char* textArg, size_t sizeArg, size_t linesArg) : text(textArg), size(sizeArg), lines(linesArg)
    {
        skipBlanks();
    }

    bool done() const { return at == size; }
    char current() const { return text[at]; }
    // The line of the current character; the number of lines at the end.
    size_t line() const { return at == size ? lines : row; }

    // The character after the current one, or '\0' at the end.
    char following() const
    {
        for (size_t i = at + 1; i < size; ++i)
        {
            if (!isBlank(text[i]))
                return text[i];
        }
        return '\0';
    }

    void next()
    {
        ++at;
        skipBlanks();
    }

    // Takes the bytes both texts hold alike from here up to the next line
    // end or difference (at least the current character, which both hold).
    // Those bytes are all on this line in each text, so no place between
    // them is a cut.
    static void takeCommonRun(Cursor& a, Cursor& b)
    {
        size_t i = a.at + 1;
        size_t j = b.at + 1;
        // Eight bytes at a time while they are alike and hold no line end.
        while (i + 8 <= a.size && j + 8 <= b.size)
        {
            uint64_t x;
            uint64_t y;
            memcpy(&x, a.text + i, 8);
            memcpy(&y, b.text + j, 8);
            if (x != y || holdsByte(x, '\n') || holdsByte(x, '\r'))
                break;
            i += 8;
            j += 8;
        }
        while (i < a.size && j < b.size && a.text[i] == b.text[j] && a.text[i] != '\n' && a.text[i] != '\r')
        {
            ++i;
            ++j;
        }
        a.at = i;
        b.at = j;
        a.skipBlanks();
        b.skipBlanks();
    }

private:
    const char* text;
    size_t size;
    size_t lines;
    size_t at = 0;
    size_t row = 0;

    void skipBlanks()
    {
        while (at < size && isBlank(text[at]))
        {
            char ch = text[at++];
            if (ch == '\n' || (ch == '\r' && (at == size || text[at] != '\n')))
                ++row;
        }
    }
};

// A brace only one text holds, and the line it is on in that text.
struct BraceEdit
{
    bool added;  // in the output only; else in the input only
    char brace;
    size_t line;
};

// A place between lines of both texts: input lines before in, output
// lines before out.
struct Cut
{
    size_t in;
    size_t out;
};

// Walks both texts together, one character that is not white space at a
// time; a brace that only one side holds at a place is taken as added or
// removed. Between two characters, the lines that no character is on
// (blank lines) lie between the lowest and the highest cut there. False
// when any other character differs: the texts are then not a formatting
// of one another.
bool alignTexts(const char* input, size_t inputSize, size_t inLines, const char* output, size_t outputSize,
                size_t outLines, std::vector<Cut>& cuts, std::vector<BraceEdit>& edits)
{
    Cursor in(input, inputSize, inLines);
    Cursor out(output, outputSize, outLines);
    size_t lowIn = 0;   // one past the last input line a character was on
    size_t lowOut = 0;
    // After a brace put in or taken out, the lowest cut on the other text
    // may lie before the last one taken; the cut is then moved up to it,
    // which is still a cut there, so that the cuts only ever go forward.
    auto push = [&cuts](size_t a, size_t b) {
        if (!cuts.empty())
        {
            a = std::max(a, cuts.back().in);
            b = std::max(b, cuts.back().out);
        }
        if (cuts.empty() || cuts.back().in != a || cuts.back().out != b)
            cuts.push_back({a, b});
    };
    while (true)
    {
        const size_t nextIn = in.line();
        const size_t nextOut = out.line();
        if (lowIn <= nextIn && lowOut <= nextOut)
        {
            push(lowIn, lowOut);
            push(nextIn, nextOut);
        }
        if (in.done() && out.done())
            return true;
        if (!in.done() && !out.done() && in.current() == out.current())
        {
            lowIn = nextIn + 1;
            lowOut = nextOut + 1;
            Cursor::takeCommonRun(in, out);
        }
        else if (!out.done() && isBrace(out.current())
                 && !(!in.done() && isBrace(in.current()) && in.following() == out.current()))
        {
            edits.push_back({true, out.current(), nextOut});
            lowOut = nextOut + 1;
            out.next();
        }
        else if (!in.done() && isBrace(in.current()))
        {
            edits.push_back({false, in.current(), nextIn});
            lowIn = nextIn + 1;
            in.next();
        }
        else
        {
            return false;
        }
    }
}

// The first line end of a text, or null.
const char* firstLineEnd(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        if (text[i] == '\n')
            return "\n";
        if (text[i] == '\r')
            return i + 1 < size && text[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return nullptr;
}

}  // namespace

std::string mergeFormatted(const char* input, size_t inputSize, const std::string& formatted,
                           const PNLineSet& changeable)
{
    if (changeable.isEveryLine())
        return formatted;
    if (changeable.empty())
        return std::string(input, inputSize);
    const char* output = formatted.data();
    const std::vector<Line> inLines = splitLines(input, inputSize);
    const std::vector<Line> outLines = splitLines(output, formatted.size());
    std::vector<Cut> cuts;
    std::vector<BraceEdit> edits;
    if (!alignTexts(input, inputSize, inLines.size(), output, formatted.size(), outLines.size(), cuts, edits))
        return std::string(input, inputSize);

    // Whether each group (between two cuts) takes its formatted lines: all
    // its input lines may change; a group of output lines alone (a blank
    // line or a brace put in) needs the input lines on both sides of it.
    const size_t groups = cuts.empty() ? 0 : cuts.size() - 1;
    std::vector<char> apply(groups, 0);
    std::vector<size_t> groupOfIn(inLines.size(), 0);
    std::vector<size_t> groupOfOut(outLines.size(), 0);
    for (size_t g = 0; g < groups; ++g)
    {
        const Cut& from = cuts[g];
        const Cut& to = cuts[g + 1];
        for (size_t n = from.in; n < to.in; ++n)
            groupOfIn[n] = g;
        for (size_t n = from.out; n < to.out; ++n)
            groupOfOut[n] = g;
        if (to.in > from.in)
        {
            apply[g] = changeable.containsAll(from.in + 1, to.in);
        }
        else
        {
            size_t first = from.in > 0 ? from.in : 1;
            size_t last = std::min(from.in + 1, inLines.size());
            apply[g] = changeable.containsAll(first, last);
        }
    }

    // A brace added (or removed) is made only with its partner: the added
    // braces nest among themselves, and so do the removed ones. Should they
    // not, all groups with such braces go together.
    std::vector<std::pair<size_t, size_t>> partners;
    std::vector<size_t> withBraces;
    bool nested = true;
    for (bool added : {true, false})
    {
        std::vector<size_t> open;
        for (const BraceEdit& edit : edits)
        {
            if (edit.added != added)
                continue;
            size_t g = added ? groupOfOut[edit.line] : groupOfIn[edit.line];
            withBraces.push_back(g);
            if (edit.brace == '{')
            {
                open.push_back(g);
            }
            else if (open.empty())
            {
                nested = false;
            }
            else
            {
                partners.emplace_back(open.back(), g);
                open.pop_back();
            }
        }
        nested = nested && open.empty();
    }
    for (bool again = true; again;)
    {
        again = false;
        for (const auto& pair : partners)
        {
            if (apply[pair.first] != apply[pair.second])
            {
                apply[pair.first] = apply[pair.second] = 0;
                again = true;
            }
        }
        if (!nested)
        {
            bool all = true;
            for (size_t g : withBraces)
                all = all && apply[g];
            for (size_t g : withBraces)
            {
                again = again || (!all && apply[g]);
                apply[g] = apply[g] && all;
            }
        }
    }

    std::string merged;
    merged.reserve(formatted.size() + inputSize / 8 + 16);
    const char* lineEnd = firstLineEnd(output, formatted.size());
    if (lineEnd == nullptr)
        lineEnd = firstLineEnd(input, inputSize);
    if (lineEnd == nullptr)
        lineEnd = "\n";
    // Lines are copied in runs: consecutive lines of one text at once.
    const char* runText = nullptr;
    size_t runBegin = 0;
    size_t runEnd = 0;
    auto flush = [&]() {
        if (runText == nullptr || runEnd == runBegin)
            return;
        // A last line without a line end that is no longer last gets one.
        if (!merged.empty() && merged.back() != '\n' && merged.back() != '\r')
            merged += lineEnd;
        merged.append(runText + runBegin, runEnd - runBegin);
        runText = nullptr;
    };
    auto emit = [&](const char* text, const std::vector<Line>& lines, size_t from, size_t to) {
        if (from == to)
            return;
        if (runText != text || runEnd != lines[from].begin || (runEnd > 0 && text[runEnd - 1] != '\n' && text[runEnd - 1] != '\r'))
        {
            flush();
            runText = text;
            runBegin = lines[from].begin;
        }
        runEnd = lines[to - 1].end;
    };
    for (size_t g = 0; g < groups; ++g)
    {
        const Cut& from = cuts[g];
        const Cut& to = cuts[g + 1];
        if (apply[g])
            emit(output, outLines, from.out, to.out);
        else
            emit(input, inLines, from.in, to.in);
    }
    flush();
    return merged;
}

}  // namespace pelorn
