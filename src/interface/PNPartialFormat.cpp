// Pairing the lines of a formatted text with the input lines they came
// from, through the characters that are not white space: formatting moves
// only white space, and adds or removes braces, so the two texts hold the
// same sequence of such characters but for those braces.
#include "interface/PNPartialFormat.h"

#include <algorithm>
#include <cstdint>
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
    size_t begin = 0;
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

bool isBrace(char ch)
{
    return ch == '{' || ch == '}';
}

// The characters that are not white space, with the line each is on.
struct Marks
{
    std::vector<char> chars;
    std::vector<uint32_t> lines;
};

Marks marksOf(const char* text, const std::vector<Line>& lines)
{
    Marks marks;
    for (size_t n = 0; n < lines.size(); ++n)
    {
        for (size_t i = lines[n].begin; i < lines[n].end; ++i)
        {
            if (!isBlank(text[i]))
            {
                marks.chars.push_back(text[i]);
                marks.lines.push_back(static_cast<uint32_t>(n));
            }
        }
    }
    return marks;
}

enum class Step : uint8_t
{
    Same,     // one character in both texts
    Added,    // a brace only the output has
    Removed   // a brace only the input has
};

struct Alignment
{
    std::vector<Step> steps;
    std::vector<uint32_t> inLine;   // of each step; unused for Added
    std::vector<uint32_t> outLine;  // of each step; unused for Removed
    std::vector<char> braces;       // the brace of an added or removed step
};

// Walks both sequences together; a brace that only one side holds at a
// place is taken as added or removed. False when any other character
// differs: the texts are then not a formatting of one another.
bool align(const Marks& in, const Marks& out, Alignment& result)
{
    size_t i = 0;
    size_t j = 0;
    const size_t ni = in.chars.size();
    const size_t no = out.chars.size();
    result.steps.reserve(no + 16);
    result.inLine.reserve(no + 16);
    result.outLine.reserve(no + 16);
    while (i < ni || j < no)
    {
        Step step;
        if (i < ni && j < no && in.chars[i] == out.chars[j])
        {
            step = Step::Same;
        }
        else if (j < no && isBrace(out.chars[j])
                 && !(i < ni && isBrace(in.chars[i]) && i + 1 < ni && in.chars[i + 1] == out.chars[j]))
        {
            step = Step::Added;
        }
        else if (i < ni && isBrace(in.chars[i]))
        {
            step = Step::Removed;
        }
        else
        {
            return false;
        }
        result.steps.push_back(step);
        result.inLine.push_back(step == Step::Added ? 0 : in.lines[i]);
        result.outLine.push_back(step == Step::Removed ? 0 : out.lines[j]);
        result.braces.push_back(step == Step::Added ? out.chars[j] : step == Step::Removed ? in.chars[i] : ' ');
        if (step != Step::Added)
            ++i;
        if (step != Step::Removed)
            ++j;
    }
    return true;
}

// A place between lines of both texts: input lines before in, output
// lines before out.
struct Cut
{
    size_t in;
    size_t out;
};

// The cuts in order: at each place between steps, the lines that no step
// touches (blank lines) lie between the lowest and the highest cut there.
std::vector<Cut> cutsOf(const Alignment& a, size_t inLines, size_t outLines)
{
    const size_t steps = a.steps.size();
    // The first line a step at or after each place touches, per text.
    std::vector<size_t> nextIn(steps + 1, inLines);
    std::vector<size_t> nextOut(steps + 1, outLines);
    for (size_t p = steps; p-- > 0;)
    {
        nextIn[p] = a.steps[p] != Step::Added ? a.inLine[p] : nextIn[p + 1];
        nextOut[p] = a.steps[p] != Step::Removed ? a.outLine[p] : nextOut[p + 1];
    }
    std::vector<Cut> cuts;
    size_t lowIn = 0;   // one past the last input line touched so far
    size_t lowOut = 0;
    auto push = [&cuts](size_t in, size_t out) {
        if (cuts.empty() || cuts.back().in != in || cuts.back().out != out)
            cuts.push_back({in, out});
    };
    for (size_t p = 0; p <= steps; ++p)
    {
        if (p > 0)
        {
            if (a.steps[p - 1] != Step::Added)
                lowIn = a.inLine[p - 1] + 1;
            if (a.steps[p - 1] != Step::Removed)
                lowOut = a.outLine[p - 1] + 1;
        }
        if (lowIn <= nextIn[p] && lowOut <= nextOut[p])
        {
            push(lowIn, lowOut);
            push(nextIn[p], nextOut[p]);
        }
    }
    return cuts;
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
    Alignment alignment;
    if (!align(marksOf(input, inLines), marksOf(output, outLines), alignment))
        return std::string(input, inputSize);
    const std::vector<Cut> cuts = cutsOf(alignment, inLines.size(), outLines.size());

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
    for (Step kind : {Step::Added, Step::Removed})
    {
        std::vector<size_t> open;
        for (size_t p = 0; p < alignment.steps.size(); ++p)
        {
            if (alignment.steps[p] != kind)
                continue;
            size_t g = kind == Step::Added ? groupOfOut[alignment.outLine[p]]
                                           : groupOfIn[alignment.inLine[p]];
            withBraces.push_back(g);
            if (alignment.braces[p] == '{')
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
    auto emit = [&merged, lineEnd](const char* text, const Line& line) {
        // A last line without a line end that is no longer last gets one.
        if (!merged.empty() && merged.back() != '\n' && merged.back() != '\r')
            merged += lineEnd;
        merged.append(text + line.begin, line.end - line.begin);
    };
    for (size_t g = 0; g < groups; ++g)
    {
        const Cut& from = cuts[g];
        const Cut& to = cuts[g + 1];
        if (apply[g])
        {
            for (size_t n = from.out; n < to.out; ++n)
                emit(output, outLines[n]);
        }
        else
        {
            for (size_t n = from.in; n < to.in; ++n)
                emit(input, inLines[n]);
        }
    }
    return merged;
}

}  // namespace pelorn
