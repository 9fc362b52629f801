// The driver loop: one formatter per text, fed from a line source over the
// text, its lines joined with the line end the source chose.
#include "interface/PNDriver.h"

#include <algorithm>
#include <vector>

#include "formatter/PNFormatter.h"
#include "interface/PNLineSet.h"
#include "interface/PNPartialFormat.h"
#include "interface/PNProtectedRegions.h"
#include "options/PNOptions.h"
#include "source/PNStreamIterator.h"
#include "source/PNTextStream.h"

namespace pelorn
{

const char* const g_optionErrorHeader = "Invalid Pelorn options:";

namespace {

// A line end of one or two characters, appended one by one.
void appendEnd(std::string& out, const char* end)
{
    for (; *end != '\0'; ++end)
        out.push_back(*end);
}

// Whether more bytes after used stay within limit.
bool fits(size_t used, size_t more, size_t limit)
{
    return used <= limit && more <= limit - used;
}

} // namespace

void PNLineSink::optionsRejected(const std::string&) {}

void PNLineSink::configure(PNFormatter&) {}

namespace
{

// Every formatted line and line end appended to out; the line ends written
// and whether the last line was empty are left in the two counters. False,
// having stopped, when out would grow beyond limit.
bool gatherLines(PNFormatter& formatter, PNStreamIterator<PNTextStream>& source,
                 const char* fixedEnd, std::string& out, size_t& ends, bool& lastEmpty,
                 size_t limit)
{
    ends = 0;
    lastEmpty = true;
    // One line buffer for the whole text: its storage is reused. The test
    // for more lines after a line is also the loop's next test.
    std::string line;
    // The next line appended; false when it would not fit.
    auto takeLine = [&] {
        formatter.nextLineInto(line);
        if (!fits(out.size(), line.size(), limit))
            return false;
        out.append(line);
        lastEmpty = line.empty();
        return true;
    };
    bool more = formatter.hasMoreLines();
    while (more)
    {
        if (!takeLine())
            return false;
        more = formatter.hasMoreLines();
        // A last line still ready after the text ended gets its line end too.
        if (more || formatter.getIsLineReady())
        {
            appendEnd(out, fixedEnd != nullptr ? fixedEnd : source.getOutputEOL());
            ++ends;
        }
        if (!more && formatter.getIsLineReady())
        {
            if (!takeLine())
                return false;
            more = formatter.hasMoreLines();
        }
    }
    return true;
}

// A text already joined, handed to the sink as the driver loop would.
void deliver(std::string& text, PNLineSink& sink)
{
    if (std::string* out = sink.gatherInto)
    {
        // Into an empty string the text is handed over, not copied.
        if (out->empty())
            out->swap(text);
        else
            out->append(text);
        const std::string& joined = *out;
        size_t ends = static_cast<size_t>(std::count(joined.begin(), joined.end(), '\n'));
        // A CR ends a line too where no LF follows it.
        for (size_t i = joined.find('\r'); i != std::string::npos; i = joined.find('\r', i + 1))
        {
            if (i + 1 == joined.size() || joined[i + 1] != '\n')
                ++ends;
        }
        sink.gatheredLineEnds = ends;
        sink.gatheredLastLineEmpty = joined.empty() || joined.back() == '\n' || joined.back() == '\r';
        return;
    }
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char* end = nullptr;
        if (text[i] == '\n')
            end = "\n";
        else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            end = "\r\n";
        else if (text[i] == '\r')
            end = "\r";
        else
            continue;
        sink.appendLine(text.substr(begin, i - begin));
        sink.appendLineEnd(end);
        i += end[1] != '\0' ? 1 : 0;
        begin = i + 1;
    }
    sink.appendLine(text.substr(begin));
}

}  // namespace

size_t outputLimit(size_t length)
{
    const size_t base = size_t{64} << 20;
    const size_t most = static_cast<size_t>(-1);
    return length > (most - base) / 64 ? most : 64 * length + base;
}

bool formatText(const char* sourceText, size_t length, const std::string& optionsText,
                PNLineSink& sink, const PNLineSet* changeable)
{
    const size_t limit = outputLimit(length);
    PNFormatter formatter;
    PNOptions options(formatter);
    {
        std::vector<std::string> optionList;
        options.importOptions(optionsText, optionList);
        if (!options.parseOptions(optionList, g_optionErrorHeader))
            sink.optionsRejected(options.getOptionErrors());
    }
    sink.configure(formatter);

    // The text is read in place: no copy of it is made.
    PNTextStream in(sourceText, length);
    PNStreamIterator<PNTextStream> source(&in);
    formatter.init(&source);

    // The whole text is formatted even when only some lines may change, so
    // that the lines after a kept region are indented as if it had been
    // formatted; the kept lines are put back after.
    PNLineSet allowed = unprotectedLines(sourceText, length);
    if (changeable != nullptr)
        allowed = allowed.intersect(*changeable);
    if (!allowed.isEveryLine())
    {
        std::string whole;
        whole.reserve(length + length / 4 + 256);
        size_t ends = 0;
        bool lastEmpty = true;
        if (!gatherLines(formatter, source, sink.gatherLineEnd, whole, ends, lastEmpty, limit))
            return false;
        std::string merged = mergeFormatted(sourceText, length, whole, allowed);
        deliver(merged, sink);
        return true;
    }

    // The line end is asked for each time one is written: it follows the line
    // ends read so far, look-ahead included.
    if (std::string* out = sink.gatherInto)
    {
        return gatherLines(formatter, source, sink.gatherLineEnd, *out, sink.gatheredLineEnds,
                           sink.gatheredLastLineEmpty, limit);
    }
    // The bytes handed over so far, line ends included (two at most each).
    size_t written = 0;
    while (formatter.hasMoreLines())
    {
        std::string line = formatter.nextLine();
        if (!fits(written, line.size(), limit))
            return false;
        written += line.size() + 2;
        sink.appendLine(line);
        if (formatter.hasMoreLines())
        {
            sink.appendLineEnd(source.getOutputEOL());
        }
        else if (formatter.getIsLineReady())
        {
            sink.appendLineEnd(source.getOutputEOL());
            line = formatter.nextLine();
            if (!fits(written, line.size(), limit))
                return false;
            sink.appendLine(line);
        }
    }
    return true;
}

}  // namespace pelorn
