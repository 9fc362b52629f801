// The in-place text stream: seeking within the text and reading a line at a
// time from the buffer.
#include "source/PNTextStream.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelorn {

PNTextBuffer::PNTextBuffer(const char* text, size_t length)
{
    // The get area is only read, never written through.
    char* begin = const_cast<char*>(text);
    setg(begin, begin, begin + length);
}

namespace {

// The first CR or LF in [p, end), or end: sixteen bytes tested for both at
// once, instead of a search for LF and a second one for CR before it.
const char* findLineEnd(const char* p, const char* const end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16)
    {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr)));
        if (hits != 0)
            return p + __builtin_ctz(static_cast<unsigned>(hits));
        p += 16;
    }
    while (p < end && *p != '\n' && *p != '\r')
        ++p;
    return p;
#else
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* q = lf != nullptr ? static_cast<const char*>(lf) : end;
    const void* cr = std::memchr(p, '\r', static_cast<size_t>(q - p));
    return cr != nullptr ? static_cast<const char*>(cr) : q;
#endif
}

} // namespace

char PNTextBuffer::readLine(std::string& target)
{
    const char* p = gptr();
    const char* const end = egptr();
    const char* q = findLineEnd(p, end);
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
