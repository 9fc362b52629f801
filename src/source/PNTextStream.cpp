// The in-place text stream: seeking within the text. Reading a line
// (readLine) is with the line source that calls it, in PNStreamIterator.cpp.
#include "source/PNTextStream.h"

namespace pelorn {

PNTextBuffer::PNTextBuffer(const char* text, size_t length)
{
    // The get area is only read, never written through.
    char* begin = const_cast<char*>(text);
    setg(begin, begin, begin + length);
}

PNTextBuffer::pos_type PNTextBuffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                             std::ios_base::openmode which)
{
    if ((which & std::ios_base::in) == 0)
        return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios_base::cur)
        base = gptr() - eback();
    else if (dir == std::ios_base::end)
        base = egptr() - eback();
    const off_type target = base + off;
    if (target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

PNTextBuffer::pos_type PNTextBuffer::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}

PNTextStream::PNTextStream(const char* text, size_t length)
    : std::istream(nullptr), buffer(text, length)
{
    rdbuf(&buffer);
}

} // namespace pelorn
