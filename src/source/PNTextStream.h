// PNTextStream: an input stream over text the caller keeps alive, read in
// place without a copy. The line source reads its lines straight from the
// stream's buffer (readLine), instead of one character at a time.
#ifndef PELORN_SOURCE_PNTEXTSTREAM_H
#define PELORN_SOURCE_PNTEXTSTREAM_H

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>

namespace pelorn {

// The first CR or LF in [p, end), or end (PNStreamIterator.cpp, where the
// line source's reads take it inline).
const char* findTextLineEnd(const char* p, const char* end);

// The buffer: the whole text is its get area, so reading never refills it.
class PNTextBuffer : public std::streambuf
{
public:
    PNTextBuffer(const char* text, size_t length);

    // Appends the text up to the next CR or LF (which it takes and returns)
    // or up to the end (returning 0) to target.
    char readLine(std::string& target)
    {
        const char* p = gptr();
        const char* const end = egptr();
        const char* q = findTextLineEnd(p, end);
        target.append(p, static_cast<size_t>(q - p));
        if (q == end)
        {
            setg(eback(), const_cast<char*>(end), egptr());
            return 0;
        }
        setg(eback(), const_cast<char*>(q + 1), egptr());
        return *q;
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};

class PNTextStream : public std::istream
{
public:
    PNTextStream(const char* text, size_t length);
    PNTextStream(const PNTextStream&) = delete;
    PNTextStream& operator=(const PNTextStream&) = delete;

    PNTextBuffer* textBuffer() { return &buffer; }

private:
    PNTextBuffer buffer;
};

} // namespace pelorn

#endif
