// Byte-order marks, the binary test and UTF-16 conversion.
#include "PNCliEncoding.h"

#include <cstring>

namespace pelorn
{
namespace cli
{

namespace
{

// The length is passed in because some marks hold NUL bytes, where strlen would stop early. The
// size test comes first, so short or empty input is never read past its end.
bool startsWith(const std::string& raw, const char* mark, size_t length)
{
    return raw.size() >= length && memcmp(raw.data(), mark, length) == 0;
}

// Does not check its input: the caller must rule out surrogates and codes above 0x10FFFF, as
// utf16ToUtf8 does. For example, 0x20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80)
    {
        out += static_cast<char>(code);
    }
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendUnit(std::string& out, unsigned long unit, bool bigEndian)
{
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// Converts UTF-16 units (after the mark) to UTF-8; false on an odd length or
// a lone surrogate.
bool utf16ToUtf8(const unsigned char* p, size_t length, bool bigEndian, std::string& out)
{
    if (length % 2 != 0)
        return false;
    // Only a first guess: a two-byte unit from 0x800 up becomes three bytes, and the string then
    // grows.
    out.reserve(length);
    for (size_t i = 0; i < length; i += 2)
    {
        unsigned long unit = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            // A pair takes the four bytes i to i + 3, so a high surrogate at the very end fails
            // here before its partner is read.
            if (i + 3 >= length)
                return false;
            i += 2;
            unsigned long low = bigEndian ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits, offset by 0x10000: D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, unit);
    }
    return true;
}

}  // namespace

DecodeResult decodeText(const std::string& raw, DecodedText& decoded)
{
    // UTF-32's marks first: FF FE 00 00 also begins with UTF-16's FF FE.
    if (startsWith(raw, "\xFF\xFE\0\0", 4) || startsWith(raw, "\0\0\xFE\xFF", 4))
        return DecodeResult::Utf32;

    if (startsWith(raw, "\xFF\xFE", 2) || startsWith(raw, "\xFE\xFF", 2))
    {
        bool bigEndian = raw[0] == '\xFE';
        decoded.encoding = bigEndian ? Encoding::Utf16BE : Encoding::Utf16LE;
        const unsigned char* units = reinterpret_cast<const unsigned char*>(raw.data()) + 2;
        if (!utf16ToUtf8(units, raw.size() - 2, bigEndian, decoded.converted))
            return DecodeResult::Binary;
        // The range points into decoded itself here, but into raw in the branches below, so raw
        // must outlive decoded and stay unchanged.
        decoded.data = decoded.converted.data();
        decoded.size = decoded.converted.size();
    }
    else if (startsWith(raw, "\xEF\xBB\xBF", 3))
    {
        decoded.encoding = Encoding::Utf8Bom;
        decoded.data = raw.data() + 3;
        decoded.size = raw.size() - 3;
    }
    else
    {
        decoded.encoding = Encoding::Bytes;
        decoded.data = raw.data();
        decoded.size = raw.size();
    }

    // This covers converted text too: a UTF-16 unit of zero has become a NUL byte by now.
    if (memchr(decoded.data, '\0', decoded.size) != nullptr)
        return DecodeResult::Binary;
    return DecodeResult::Text;
}

const char* encodingPrefix(Encoding encoding)
{
    return encoding == Encoding::Utf8Bom ? "\xEF\xBB\xBF" : "";
}

// Any encoding other than Utf16BE is written little-endian. On failure out keeps the part
// converted so far, so the caller must drop it.
bool encodeUtf16(const std::string& text, Encoding encoding, std::string& out)
{
    bool bigEndian = encoding == Encoding::Utf16BE;
    out.clear();
    // An upper bound: one byte becomes at most two, four become a surrogate pair of four, and the
    // mark adds two.
    out.reserve(text.size() * 2 + 2);
    appendUnit(out, 0xFEFF, bigEndian);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;)
    {
        unsigned long code;
        size_t extra;
        unsigned char lead = p[i];
        if (lead < 0x80)
        {
            code = lead;
            extra = 0;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            code = lead & 0x1F;
            extra = 1;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            code = lead & 0x0F;
            extra = 2;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            code = lead & 0x07;
            extra = 3;
        }
        else
        {
            return false;
        }
        // i + extra is the sequence's last byte, so a sequence cut off by the end of the text is
        // refused before it is read.
        if (i + extra >= n)
            return false;
        for (size_t k = 1; k <= extra; ++k)
        {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = code << 6 | (p[i + k] & 0x3F);
        }
        i += extra + 1;
        if (code >= 0x10000)
        {
            // Four bytes can hold values up to 0x1FFFFF, but a surrogate pair reaches only
            // 0x10FFFF.
            if (code > 0x10FFFF)
                return false;
            code -= 0x10000;
            // The reverse of the joining in utf16ToUtf8: 0x1F600 leaves 0xF600, which splits into
            // D83D and DE00.
            appendUnit(out, 0xD800 + (code >> 10), bigEndian);
            appendUnit(out, 0xDC00 + (code & 0x3FF), bigEndian);
        }
        else
        {
            // A surrogate value written alone would be read back as half of a pair.
            if (code >= 0xD800 && code <= 0xDFFF)
                return false;
            appendUnit(out, code, bigEndian);
        }
    }
    return true;
}

}  // namespace cli
}  // namespace pelorn
