// Translation and printing of the tool's messages.
#include "PNCliMessages.h"

#include <clocale>
#include <cstdio>
#include <memory>

#include "localization/PNLocalizer.h"

namespace pelorn
{
namespace cli
{

namespace
{

// Built on the first call and kept until exit; later calls return the same object.
PNLocalizer& localizer()
{
    static std::unique_ptr<PNLocalizer> instance(new PNLocalizer());
    return *instance;
}

void writeAll(FILE* stream, const std::string& text)
{
    if (!text.empty())
        fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

void prepareMessages()
{
    localizer();
}

std::string message(const char* key, std::initializer_list<std::string> args)
{
    const char* translated = localizer().settext(key);
    // The translation lives in a shared buffer until the next one: copy it at
    // once, filling the placeholders as we go.
    std::string result;
    // Arguments are taken in order, whether the placeholder says %s or %d, and inserted text is
    // not scanned again. Placeholders beyond the last argument stay as written; surplus arguments
    // are dropped.
    const std::string* next = args.begin();
    for (const char* p = translated; *p != '\0'; ++p)
    {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd') && next != args.end())
        {
            result += *next++;
            ++p;
        }
        else
        {
            result += *p;
        }
    }
    return result;
}

void printOut(const std::string& text)
{
    writeAll(stdout, text);
}

void printErr(const std::string& text)
{
    // Pushes out buffered normal output first, so that when both streams go to the same place the
    // error follows the lines printed before it.
    fflush(stdout);
    writeAll(stderr, text);
}

void printFatal(const std::string& lines)
{
    printErr(lines + message("\nPelorn has terminated") + "\n");
}

std::string groupThousands(size_t count)
{
    std::string separator = ",";
    const lconv* conv = localeconv();
    // In the plain C locale the separator is an empty string, and the comma stays.
    if (conv != nullptr && conv->thousands_sep != nullptr && conv->thousands_sep[0] != '\0')
        separator = conv->thousands_sep;

    std::string digits = std::to_string(count);
    std::string result;
    // The first group takes the odd digits: 1234567 has seven, so lead is 1 and "1" is followed by
    // "234" and "567". With 123456 the remainder is 0, which becomes a full group of 3.
    size_t lead = digits.size() % 3;
    if (lead == 0)
        lead = 3;
    result.append(digits, 0, lead);
    for (size_t i = lead; i < digits.size(); i += 3)
    {
        result += separator;
        result.append(digits, i, 3);
    }
    return result;
}

std::string elapsedText(double seconds)
{
    if (seconds < 60.0)
    {
        char number[32];
        snprintf(number, sizeof number, seconds < 10.0 ? "%.3f" : "%.1f", seconds);
        return number + message(" seconds   ");
    }
    // The fraction is dropped: 125.7 becomes 125, shown as 2 min 5 sec.
    long whole = static_cast<long>(seconds);
    return message("%d min %d sec   ", {std::to_string(whole / 60), std::to_string(whole % 60)});
}

}  // namespace cli
}  // namespace pelorn
