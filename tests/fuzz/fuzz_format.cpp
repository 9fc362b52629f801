// libFuzzer target: the driver fed an options text and a source text cut
// from the fuzzer's input, then the token check over the source and the
// output, and over the source and itself (which must compare equal). The
// first two bytes choose option lines from a table (one bit each); the
// third says whether the next line of the input is added as a raw options
// text as well, its next two bits choose the
// language, and its high nibble, when not zero, lets only some lines change
// (runs of lines of that length taken and left in turn); the rest is the
// source.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "interface/PNDriver.h"
#include "interface/PNLineSet.h"
#include "interface/PNTokenCheckFacts.h"
#include "source/PNTokenCheck.h"

namespace {

const char* const kOptionLines[16] = {
    "style=allman", "style=gnu", "brackets=attach", "brackets=run-in", "pad-oper", "pad-paren",
    "align-pointer=name", "max-code-length=50", "break-after-logical", "add-brackets", "break-blocks=all",
    "delete-empty-lines", "indent=force-tab=8", "indent-switches\nindent-cases", "indent-preprocessor",
    "keep-one-line-blocks\nkeep-one-line-statements",
};

// Gathers the output for the token check, with the facts of the options.
class GatherSink : public pelorn::PNLineSink {
public:
    GatherSink() { gatherInto = &text; }
    void configure(pelorn::PNFormatter& formatter) override { facts = pelorn::tokenCheckFacts(formatter); }
    void appendLine(const std::string& line) override { text += line; }
    void appendLineEnd(const char* lineEnd) override { text += lineEnd; }
    std::string text;
    pelorn::PNTokenCheckFacts facts;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    unsigned mask = data[0] | (data[1] << 8);
    std::string options;
    for (int bit = 0; bit < 16; ++bit)
        if (mask & (1u << bit))
            options.append(kOptionLines[bit]).append("\n");
    size_t at = 3;
    if (data[2] & 1) {
        while (at < size && data[at] != '\n')
            options.push_back(static_cast<char>(data[at++]));
        if (at < size)
            ++at;
    }
    // The language from the third byte's next bits.
    static const char* const kModes[4] = {"", "mode=c\n", "mode=java\n", "mode=cs\n"};
    options.append(kModes[(data[2] >> 1) & 3]);
    GatherSink sink;
    const char* const source = reinterpret_cast<const char*>(data + at);
    try {
        pelorn::PNLineSet lines;
        const size_t run = data[2] >> 4;
        if (run != 0) {
            for (size_t first = 1; first <= size; first += 2 * run)
                lines.add(first, first + run - 1);
        }
        pelorn::formatText(source, size - at, options, sink, run != 0 ? &lines : nullptr);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The token check reads any bytes; a text always holds its own tokens.
    pelorn::checkTokens(source, size - at, sink.text.data(), sink.text.size(), sink.facts);
    if (!pelorn::checkTokens(source, size - at, source, size - at, sink.facts).ok)
        __builtin_trap();
    return 0;
}
