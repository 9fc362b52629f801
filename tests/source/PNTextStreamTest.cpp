// The driver reads its text in place through PNTextStream: the line source
// over it must give exactly what it gives over a string stream (lines, line
// ends, look-ahead runs and their reset), for any bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "source/PNStreamIterator.h"
#include "source/PNTextStream.h"

namespace pelorn {
namespace {

// A trace of a fixed walk: read a line, look ahead two lines, reset, read on.
template<typename Stream>
std::vector<std::string> walk(Stream& in)
{
    PNStreamIterator<Stream> it(&in);
    std::vector<std::string> trace;
    for (int step = 0; step < 64 && it.hasMoreLines(); ++step)
    {
        trace.push_back("line:" + it.nextLine(step % 3 == 0));
        trace.push_back(std::string("eol:") + it.getOutputEOL());
        if (step % 2 == 0 && it.hasMoreLines())
        {
            trace.push_back("peek:" + it.peekNextLine());
            if (it.hasMoreLines())
                trace.push_back("peek:" + it.peekNextLine());
            it.peekReset();
        }
        trace.push_back(it.hasMoreLines() ? "more" : "end");
    }
    return trace;
}

TEST(PNTextStreamTest, SameLinesLineEndsAndLookAheadAsAStringStream)
{
    // Lines of every length up to 80, ended by each kind in turn: line ends
    // at every place within the blocks of 16 and 32 bytes a scan takes at
    // once, and in the bytes after the last whole block.
    std::string staircase;
    for (int n = 0; n < 80; ++n)
        staircase += std::string(static_cast<size_t>(n), static_cast<char>('a' + n % 26))
                     + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\n" : "\r");
    const std::vector<std::string> texts = {
        staircase,
        staircase.substr(0, staircase.size() - 1) + "z",
        "",
        "a",
        "a\n",
        "a\r\nb\r\n\r\nc",
        "x\ry\rz\r",
        "mixed\n\r\nends\r\rand\n\nmore\n\r",
        std::string("nul\0byte\nand\0\0\n", 16),
        "\xff\xfe high bytes \x80\n\x90\r\n",
        std::string(100000, 'l') + "\n" + std::string(3, '\n'),
    };
    for (const std::string& text : texts)
    {
        std::istringstream plain(text);
        PNTextStream inPlace(text.data(), text.size());
        EXPECT_EQ(walk(plain), walk(inPlace)) << "text of " << text.size() << " bytes";
    }
}

}  // namespace
}  // namespace pelorn
