/*
 * Line sources that return lines by value get working storing reads here, through virtual calls.
 */
#include "source/PNSourceIterator.h"

namespace pelorn {

PNSourceIterator::~PNSourceIterator() = default;

void PNSourceIterator::nextLineInto(std::string& line, bool skippedEmptyLine)
{
    line = nextLine(skippedEmptyLine);
}

void PNSourceIterator::peekNextLineInto(std::string& line)
{
    line = peekNextLine();
}

} // namespace pelorn
