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

} // namespace

void PNLineSink::optionsRejected(const std::string&) {}

void PNLineSink::configure(PNFormatter&) {}

void formatText(const char* sourceText, size_t length, const std::string& optionsText,
                PNLineSink& sink)
{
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
                out->append(line);
                lastEmpty = line.empty();
                more = formatter.hasMoreLines();
            }
        }
        sink.gatheredLineEnds = ends;
        sink.gatheredLastLineEmpty = lastEmpty;
        return;
    }
    while (formatter.hasMoreLines())
    {
        sink.appendLine(formatter.nextLine());
        if (formatter.hasMoreLines())
        {
            sink.appendLineEnd(source.getOutputEOL());
        }
        else if (formatter.getIsLineReady())
        {
            sink.appendLineEnd(source.getOutputEOL());
            sink.appendLine(formatter.nextLine());
        }
    }
}

}  // namespace pelorn
