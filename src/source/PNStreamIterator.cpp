// Line splitting, line-end counting and look-ahead of the stream line source.
//
// Characters are taken straight from the stream buffer; the stream's
// end-of-file state is kept as the line source's "no more lines" signal:
// it is set when a read or a look-ahead peek reaches the end of the text and
// cleared again where a final line end leaves one more (empty) line to hand out.
#include "source/PNStreamIterator.h"

#include "source/PNTextStream.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelorn {

namespace {

const char CR = '\r';
const char LF = '\n';


} // namespace

template<typename T>
PNStreamIterator<T>::PNStreamIterator(T* in)
    : inStream(in),
      inState(in),
      eolCountCrLf(0),
      eolCountLf(0),
      eolCountCr(0),
      outputEol{LF, '\0', '\0'},
      peekStart(0),
      peekRunOpen(false)
{
    buffer.reserve(200);
}

template<typename T>
PNStreamIterator<T>::~PNStreamIterator() = default;

template<typename T>
bool PNStreamIterator<T>::hasMoreLines() const
{
    return !inState->eof();
}

// Reads up to the next CR or LF (not stored) or the end of the text into
// target. Returns the line-end character, or 0 when the end was reached, in
// which case the stream's end-of-file state is set.
template<typename S>
static char readLineInto(S* stream, std::string& target)
{
    typedef typename S::traits_type Traits;
    auto* sb = stream->rdbuf();
    if (sb == nullptr)
    {
        stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
        return 0;
    }
    for (;;)
    {
        typename Traits::int_type c = sb->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof()))
        {
            stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
            return 0;
        }
        char ch = Traits::to_char_type(c);
        if (ch == CR || ch == LF)
            return ch;
        target.push_back(ch);
    }
}

// The first CR or LF in [p, end), or end: sixteen bytes tested for both at
// once, instead of a search for LF and a second one for CR before it, and
// two such blocks per step while 32 bytes remain (most lines end within the
// first 32 bytes, or just after them).
const char* findTextLineEnd(const char* p, const char* const end)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 32)
    {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(
                                  _mm_or_si128(_mm_cmpeq_epi8(low, lf), _mm_cmpeq_epi8(low, cr))))
                              | (static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
                                     _mm_cmpeq_epi8(high, lf), _mm_cmpeq_epi8(high, cr))))
                                 << 16);
        if (hits != 0)
            return p + __builtin_ctz(hits);
        p += 32;
    }
    // Fewer than 32 bytes are left: at most one block of sixteen.
    if (end - p >= 16)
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

// The same for the in-place text stream, which hands out the line at once.
// Taken inline: it is most of the work of reading a line.
__attribute__((always_inline)) static inline char readLineInto(PNTextStream* stream,
                                                             std::string& target)
{
    const char eol = stream->textBuffer()->readLine(target);
    if (eol == 0)
        stream->setstate(std::ios_base::eofbit | std::ios_base::failbit);
    return eol;
}

template<typename T>
std::string PNStreamIterator<T>::nextLine(bool skippedEmptyLine)
{
    nextLineInto(buffer, skippedEmptyLine);
    return buffer;
}

template<typename T>
void PNStreamIterator<T>::nextLineInto(std::string& line, bool /*skippedEmptyLine*/)
{
    typedef typename T::traits_type Traits;
    line.clear();
    if (!inState->good())
    {
        // Past the end: only empty lines remain.
        inStream->setstate(std::ios_base::eofbit);
        return;
    }
    const char eol = readLineInto(inStream, line);
    if (eol == 0)
        return;

    auto* sb = inStream->rdbuf();
    typename Traits::int_type next = sb->sgetc();
    if (Traits::eq_int_type(next, Traits::eof()))
    {
        // The line end closes the text. It is not counted, and the stream
        // stays readable for the empty line after it. While nothing has been
        // counted, the output line end follows the kind just read.
        inStream->clear();
        if (eolCountCrLf == 0 && eolCountLf == 0 && eolCountCr == 0)
            setOutputEol(eol == CR ? "\r" : "\n");
        return;
    }
    const char nextCh = Traits::to_char_type(next);
    const char other = (eol == CR) ? LF : CR;
    // A kind that is chosen stays chosen when its own count rises: the
    // choice is made again only when another kind was counted. (Before the
    // first count the choice is LF, which one LF keeps.)
    if (nextCh == other)
    {
        sb->sbumpc();
        ++eolCountCrLf;
        if (outputEol[1] != LF)
            chooseOutputEol();
    }
    else if (eol == CR)
    {
        ++eolCountCr;
        if (outputEol[0] != CR || outputEol[1] != '\0')
            chooseOutputEol();
    }
    else
    {
        ++eolCountLf;
        if (outputEol[0] != LF)
            chooseOutputEol();
    }
}

template<typename T>
std::string PNStreamIterator<T>::peekNextLine()
{
    std::string nextLineText;
    peekNextLineInto(nextLineText);
    return nextLineText;
}

template<typename T>
void PNStreamIterator<T>::peekNextLineInto(std::string& nextLineText)
{
    typedef typename T::traits_type Traits;
    nextLineText.clear();
    if (!inState->good())
    {
        inStream->setstate(std::ios_base::eofbit);
        return;
    }
    auto* sb = inStream->rdbuf();
    if (!peekRunOpen && sb != nullptr)
    {
        peekStart = sb->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        peekRunOpen = true;
    }
    const char eol = readLineInto(inStream, nextLineText);
    if (eol == 0)
        return;

    typename Traits::int_type next = sb->sgetc();
    if (Traits::eq_int_type(next, Traits::eof()))
    {
        // Look-ahead leaves the end-of-file state set until peekReset.
        inStream->setstate(std::ios_base::eofbit);
        return;
    }
    const char nextCh = Traits::to_char_type(next);
    if ((nextCh == CR || nextCh == LF) && nextCh != eol)
        sb->sbumpc();
}

// Without an open run there is nothing to return to: the reading position
// and an end-of-file state set by nextLine stay as they are.
template<typename T>
void PNStreamIterator<T>::peekReset()
{
    if (!peekRunOpen)
        return;
    inStream->clear();
    inStream->seekg(peekStart);
    peekStart = 0;
    peekRunOpen = false;
}

// Chooses the output line end from the counts: CR LF when it is met at least
// as often as each single kind, else LF when it is met at least as often as
// CR, else CR. With nothing counted yet the current choice stays.
template<typename T>
void PNStreamIterator<T>::chooseOutputEol()
{
    if (eolCountCrLf == 0 && eolCountLf == 0 && eolCountCr == 0)
        return;
    if (eolCountCrLf >= eolCountLf && eolCountCrLf >= eolCountCr)
        setOutputEol("\r\n");
    else if (eolCountLf >= eolCountCr)
        setOutputEol("\n");
    else
        setOutputEol("\r");
}

template<typename T>
void PNStreamIterator<T>::setOutputEol(const char* eol)
{
    outputEol[0] = eol[0];
    outputEol[1] = (eol[0] != '\0') ? eol[1] : '\0';
    outputEol[2] = '\0';
}

template class PNStreamIterator<std::istringstream>;
template class PNStreamIterator<PNTextStream>;

} // namespace pelorn
