// PNEnhancer: recognising the EXEC SQL BEGIN and END DECLARE SECTION lines.
#include "enhancer/PNEnhancer.h"

namespace pelorn {

namespace {

// Whether the len characters at line[pos] spell word (upper case) in any case
// of their ASCII letters.
bool wordEqualsUpper(const std::string& line, size_t pos, size_t len, const char* word)
{
    size_t k = 0;
    for (; k < len; ++k)
    {
        if (word[k] == '\0')
            return false;
        char ch = line[pos + k];
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
        if (ch != word[k])
            return false;
    }
    return word[k] == '\0';
}

} // namespace

bool PNEnhancer::isBeginDeclareSectionSQL(const std::string& line, size_t index) const
{
    return isDeclareSectionSQL(line, index, "BEGIN");
}

bool PNEnhancer::isEndDeclareSectionSQL(const std::string& line, size_t index) const
{
    return isDeclareSectionSQL(line, index, "END");
}

// Counts DECLARE, SECTION and the keyword given up to a ';', passing over EXEC
// and SQL; any other word means the line is something else.
bool PNEnhancer::isDeclareSectionSQL(const std::string& line, size_t index,
                                     const char* keyword) const
{
    int hits = 0;
    for (size_t i = index; i < line.size(); ++i)
    {
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos)
            return false;
        if (line[i] == ';')
            break;
        if (isCharPotentialHeader(line, i))
        {
            const size_t last = wordLastChar(line, i);
            const size_t len = last - i + 1;
            const bool passedOver = wordEqualsUpper(line, i, len, "EXEC")
                                    || wordEqualsUpper(line, i, len, "SQL");
            if (!passedOver)
            {
                if (!wordEqualsUpper(line, i, len, "DECLARE")
                        && !wordEqualsUpper(line, i, len, "SECTION")
                        && !wordEqualsUpper(line, i, len, keyword))
                    return false;
                ++hits;
            }
            i = last;
        }
    }
    return hits == 3;
}

} // namespace pelorn
