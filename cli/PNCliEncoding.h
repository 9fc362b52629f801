// Text encodings of the files the tool formats. The formatter works on
// bytes: UTF-8 (its byte-order mark taken off and put back), ASCII and other
// byte encodings pass as they are; UTF-16 with a byte-order mark is converted
// to UTF-8 and back; UTF-32 is refused; text holding NUL bytes is binary.
#pragma once

#include <cstddef>
#include <string>

namespace pelorn
{
namespace cli
{

enum class Encoding
{
    Bytes,
    Utf8Bom,
    Utf16LE,
    Utf16BE
};

enum class DecodeResult
{
    Text,
    Utf32,
    Binary
};

// The text the formatter sees: a range of the raw bytes, or for UTF-16 the
// converted UTF-8.
struct DecodedText
{
    Encoding encoding = Encoding::Bytes;
    std::string converted;
    const char* data = nullptr;
    size_t size = 0;
};

DecodeResult decodeText(const std::string& raw, DecodedText& decoded);

// The bytes written before the formatted text (a byte-order mark) for an
// encoding that keeps the text as UTF-8 bytes.
const char* encodingPrefix(Encoding encoding);

// Converts formatted UTF-8 text back to UTF-16 with its byte-order mark.
// False when the text is not valid UTF-8.
bool encodeUtf16(const std::string& text, Encoding encoding, std::string& out);

}  // namespace cli
}  // namespace pelorn
