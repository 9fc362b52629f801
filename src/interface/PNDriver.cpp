// The driver loop: one formatter per text, fed from a line source over the
// text, its lines joined with the line end the source chose.
#include "interface/PNDriver.h"

#include <vector>

#include "formatter/PNFormatter.h"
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

size_t outputLimit(size_t length)
{
    const size_t base = size_t{64} << 20;
    const size_t most = static_cast<size_t>(-1);
    return length > (most - base) / 64 ? most : 64 * length + base;
}

bool formatText(const char* sourceText, size_t length, const std::string& optionsText,
                PNLineSink& sink)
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

    // The line end is asked for each time one is written: it follows the line
    // ends read so far, look-ahead included.
    if (std::string* out = sink.gatherInto)
    {
        // The same calls of the formatter as below, the text joined here.
        const char* const fixedEnd = sink.gatherLineEnd;
        size_t ends = 0;
        bool lastEmpty = true;
        // One line buffer for the whole text: its storage is reused. The
        // test for more lines after a line is also the loop's next test.
        std::string line;
        bool more = formatter.hasMoreLines();
        while (more)
        {
            formatter.nextLineInto(line);
            if (!fits(out->size(), line.size(), limit))
                return false;
            out->append(line);
            lastEmpty = line.empty();
            more = formatter.hasMoreLines();
            if (more)
            {
                appendEnd(*out, fixedEnd != nullptr ? fixedEnd : source.getOutputEOL());
                ++ends;
            }
            else if (formatter.getIsLineReady())
            {
                appendEnd(*out, fixedEnd != nullptr ? fixedEnd : source.getOutputEOL());
                ++ends;
                formatter.nextLineInto(line);
                if (!fits(out->size(), line.size(), limit))
                    return false;
                out->append(line);
                lastEmpty = line.empty();
                more = formatter.hasMoreLines();
            }
        }
        sink.gatheredLineEnds = ends;
        sink.gatheredLastLineEmpty = lastEmpty;
        return true;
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
