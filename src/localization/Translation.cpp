// Translation: the message table, its lookups and the conversion of a
// translation to the locale's multi-byte encoding.
#include "localization/Translation.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace pelorn {

namespace {

// The conversion notices are written at most once for the whole process.
bool conversionNoticeWritten = false;

// Both notices share the flag, so whichever comes first silences the other.
void writeConversionNotice(const char* message)
{
    if (conversionNoticeWritten)
        return;
    conversionNoticeWritten = true;
    std::fprintf(stderr, "\n%s\n\n", message);
}

} // namespace

Translation::~Translation() = default;

void Translation::addPair(const std::string& english, const std::wstring& translated)
{
    translationVector.emplace_back(english, translated);
}

size_t Translation::getTranslationVectorSize() const
{
    return translationVector.size();
}

// Unlike translate, this neither converts the text nor falls back to English; a miss clears the
// output and returns false.
bool Translation::getWideTranslation(const std::string& english, std::wstring& translated) const
{
    for (const auto& entry : translationVector)
    {
        if (entry.first == english)
        {
            translated = entry.second;
            return true;
        }
    }
    translated.clear();
    return false;
}

// The argument must not be the string returned by an earlier call, because that string is cleared
// before the search.
std::string& Translation::translate(const std::string& english) const
{
    static std::string result;
    result.clear();
    for (const auto& entry : translationVector)
    {
        if (entry.first == english)
        {
            result = convertToMultiByte(entry.second);
            break;
        }
    }
    // Still empty means that no key matched or that the conversion failed.
    if (result.empty())
        result = english;
    return result;
}

std::string Translation::convertToMultiByte(const std::wstring& text) const
{
    // A null destination only measures. L"Répertoire  %s\n" has 15 characters but takes 16 bytes
    // in UTF-8, so 17 are allocated below.
    const size_t length = std::wcstombs(nullptr, text.c_str(), 0);
    if (length == static_cast<size_t>(-1))
    {
        writeConversionNotice("Cannot convert to multi-byte string, reverting to English");
        return std::string();
    }
    // With nothrow, a failed allocation gives a null pointer to test instead of an exception.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[length + 1]);
    if (!buffer)
    {
        writeConversionNotice("Bad memory alloc for multi-byte string, reverting to English");
        return std::string();
    }
    // The extra byte takes the terminator, which the returned string leaves out of its length.
    std::wcstombs(buffer.get(), text.c_str(), length + 1);
    return std::string(buffer.get(), length);
}

} // namespace pelorn
