// The driver loop shared by PelornMain, the command-line tool and the fuzz
// target: a fresh formatter, the options text applied to it, then every
// formatted line and every line end handed to a sink as it is produced.
#pragma once

#include <cstddef>
#include <string>

namespace pelorn
{

class PNFormatter;
class PNLineSet;

// The header line of the rejected-options text.
extern const char* const g_optionErrorHeader;

// Receives what formatText produces, in order.
class PNLineSink
{
public:
    virtual ~PNLineSink() = default;

    // Called once, before any line, when at least one option was rejected:
    // the header line and one line per rejected option, each ended by "\n".
    virtual void optionsRejected(const std::string& errorText);
    // Called once after the options are applied and before formatting starts;
    // a caller may adjust the formatter here (its file type, for instance,
    // when getModeManuallySet() is false).
    virtual void configure(PNFormatter& formatter);
    // One formatted line, without a line end.
    virtual void appendLine(const std::string& line) = 0;
    // The line end that separates the line just given from the next one.
    virtual void appendLineEnd(const char* lineEnd) = 0;

    // A sink that only joins the text into one string may name the string
    // here before formatText: the driver then appends every line and line
    // end to it itself, with no call of appendLine or appendLineEnd per line,
    // writing gatherLineEnd, when set, instead of the line end the source
    // chose. It leaves the number of line ends written and whether the last
    // line was empty in the two members after.
    std::string* gatherInto = nullptr;
    const char* gatherLineEnd = nullptr;
    size_t gatheredLineEnds = 0;
    bool gatheredLastLineEmpty = true;
};

// The most output a text of length bytes may give: 64 times its length plus
// 64 MB. Deep nesting indents each line further, so a text of nested blocks
// can grow with the square of its length; its formatting is stopped here.
size_t outputLimit(size_t length);

// Formats the length bytes at sourceText with the options in optionsText.
// No line end follows the last line. Returns false, having stopped, when
// the output would pass outputLimit(length): the sink then holds only a
// part of the text. Allocation failures surface as std::bad_alloc; the
// formatter itself throws nothing else.
//
// Lines inside protected regions keep their bytes. With changeable, only
// its lines may change as well (PNPartialFormat); the sink then receives
// the merged text.
bool formatText(const char* sourceText, size_t length, const std::string& optionsText,
                PNLineSink& sink, const PNLineSet* changeable = nullptr);

}  // namespace pelorn
