// The in-place text stream: seeking within the text and reading a line at a
// time from the buffer.
#include "source/PNTextStream.h"

#include <cstring>

namespace pelorn {

PNTextBuffer::PNTextBuffer(const char* text, size_t length)
{
    // The get area is only read, never written through.
    char* begin = const_cast<char*>(text);
    setg(begin, begin, begin + length);
}

char PNTextBuffer::readLine(std::string& target)
{
    const char* p = gptr();
    const char* const end = egptr();
    // The first LF, then the first CR before it: two vector searches instead
    // of a test per byte.
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* q = lf != nullptr ? static_cast<const char*>(lf) : end;
    const void* cr = std::memchr(p, '\r', static_cast<size_t>(q - p));
    if (cr != nullptr)
        q = static_cast<const char*>(cr);
    target.append(p, static_cast<size_t>(q - p));
    if (q == end)
    {
        setg(eback(), const_cast<char*>(end), egptr());
        return 0;
    }
    setg(eback(), const_cast<char*>(q + 1), egptr());
    return *q;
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
