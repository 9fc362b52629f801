// PNEnhancer: following switch statements and their braces, so that the lines
// of a case that opens its own brace block are unindented by one level for
// each braced case that encloses them.
#include "enhancer/PNEnhancer.h"

#include "vocabulary/PNResource.h"

namespace pelorn {

// A nested switch inherits the unindent of its surroundings.
void PNEnhancer::enterSwitch()
{
    ++openSwitchCount;
    enclosingSwitches.push_back(activeSwitch);
    activeSwitch.braceDepth = 0;
    activeSwitch.caseBraceOpen = false;
}

size_t PNEnhancer::processSwitchBlock(std::string& line, size_t index)
{
    size_t i = index;
    const bool wordBegins = isCharPotentialHeader(line, i);
    const char ch = line[i];

    if (ch == '{')
    {
        ++activeSwitch.braceDepth;
        if (carried.awaitingCaseBrace)
        {
            activeSwitch.caseBraceOpen = true;
            ++activeSwitch.caseUnindentLevels;
            carried.awaitingCaseBrace = false;
        }
        return i;
    }
    carried.awaitingCaseBrace = false;

    if (ch == '}')
    {
        --activeSwitch.braceDepth;
        if (activeSwitch.braceDepth != 0)
            return i;

        // The brace closes the switch. When it begins its line it lines up
        // with the switch keyword, so it takes the unindent of the enclosing
        // switch; after other text it takes the unindent inside.
        int levels = activeSwitch.caseUnindentLevels;
        if (!enclosingSwitches.empty() && line.find_first_not_of(" \t") == i)
            levels = enclosingSwitches.back().caseUnindentLevels;
        if (unindentAllowedThisLine)
        {
            if (levels > 0)
            {
                // Only leading white space changes, so the brace moves by the
                // change of the line's length (in force-tab mode that is not
                // the number of columns removed).
                const size_t before = line.size();
                unindentLine(line, levels);
                i = i + line.size() - before;
                blockMarksValid = false;
            }
            unindentAllowedThisLine = false;
        }

        --openSwitchCount;
        if (!enclosingSwitches.empty())
        {
            activeSwitch = enclosingSwitches.back();
            enclosingSwitches.pop_back();
        }
        return i;
    }

    if (wordBegins
            && (findKeyword(line, static_cast<int>(i), PNResource::PN_CASE)
                || (findKeyword(line, static_cast<int>(i), PNResource::PN_DEFAULT)
                    && isDefaultLabel(line, i, i + PNResource::PN_DEFAULT.length()))))
    {
        // A new case ends the braced block of the previous one.
        if (activeSwitch.caseBraceOpen)
        {
            activeSwitch.caseBraceOpen = false;
            --activeSwitch.caseUnindentLevels;
        }
        i = findCaseColon(line, i);
        if (i < line.size())
        {
            ++i;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
        }
        if (i < line.size() && line[i] == '{')
        {
            ++activeSwitch.braceDepth;
            // A block that goes on past this line is unindented from the next line.
            if (!isOneLineBlockReached(line, static_cast<int>(i)))
                carried.pendingCaseUnindent = true;
            return i;
        }
        // The next significant character decides whether a braced case begins;
        // the character after the label is handled normally next.
        carried.awaitingCaseBrace = true;
        return i - 1;
    }

    if (wordBegins)
        return wordLastChar(line, i);
    return i;
}

size_t PNEnhancer::findCaseColon(const std::string& line, size_t labelStart) const
{
    bool number = false;
    size_t separatorAt = std::string::npos;
    int parens = 0;
    for (size_t i = labelStart; i < line.size(); ++i)
    {
        const char ch = line[i];
        if (ch == '"' || ch == '\'')
        {
            if (ch == '\'' && isDigitSeparator(line, i, number))
            {
                separatorAt = i;
                continue;
            }
            LiteralShape shape;
            i = openLiteral(line, i, shape);
            const size_t end = findLiteralEnd(line, i + 1, ch, shape);
            if (end == std::string::npos)
                break;
            i = end;
            continue;
        }
        if (ch == ':')
        {
            if (i + 1 < line.size() && line[i + 1] == ':')
            {
                ++i;    // the scope operator
                continue;
            }
            return i;
        }
        // A Java arrow case ends its label at the arrow outside parentheses
        // (a guard may hold a lambda): the arrow's last character stands for
        // the colon.
        if (ch == '(')
            ++parens;
        else if (ch == ')')
            --parens;
        else if (ch == '-' && parens == 0 && isJavaStyle() && i + 1 < line.size() && line[i + 1] == '>')
            return i + 1;
        if (isLegalNameChar(ch) && (i == 0 || !isLegalNameChar(line[i - 1]))
                && (separatorAt == std::string::npos || separatorAt + 1 != i))
            number = isDigit(ch);
    }
    return line.size();
}

// One walk from a brace answers for every brace it meets: a later question on
// the same line about a brace inside the walked block needs no new walk, so
// several case braces on one line cost one pass.
bool PNEnhancer::isOneLineBlockReached(const std::string& line, int braceIndex)
{
    if (braceIndex < 0 || static_cast<size_t>(braceIndex) >= line.size())
        return false;
    const size_t brace = static_cast<size_t>(braceIndex);
    const bool recording = &line == scannedLine;
    if (recording && blockMarksValid && brace >= blockFrom
            && brace - blockFrom < blockMarks.size() && blockMarks[brace - blockFrom] != 0)
        return blockMarks[brace - blockFrom] == 2;

    blockFrom = brace;
    blockMarks.assign(1, 1);
    blockMarksValid = recording;
    openBraces.clear();
    openBraces.push_back(brace);

    bool number = false;
    size_t separatorAt = std::string::npos;
    for (size_t i = brace + 1; i < line.size(); ++i)
    {
        const char ch = line[i];
        if (ch == '\\')
        {
            ++i;
            continue;
        }
        if (ch == '"' || ch == '\'')
        {
            if (ch == '\'' && isDigitSeparator(line, i, number))
            {
                separatorAt = i;
                continue;
            }
            LiteralShape shape;
            i = openLiteral(line, i, shape);
            const size_t end = findLiteralEnd(line, i + 1, ch, shape);
            if (end == std::string::npos)
                return false;
            i = end;
            continue;
        }
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (ch == '/' && next == '/')
            return false;
        if (ch == '/' && next == '*')
        {
            const size_t close = findCommentClose(line, i + 2);
            if (close == std::string::npos)
                return false;
            i = close + 1;
            continue;
        }
        if (ch == '{')
        {
            openBraces.push_back(i);
            if (blockMarks.size() <= i - blockFrom)
                blockMarks.resize(i - blockFrom + 1, 0);
            blockMarks[i - blockFrom] = 1;
        }
        else if (ch == '}')
        {
            blockMarks[openBraces.back() - blockFrom] = 2;
            openBraces.pop_back();
            if (openBraces.empty())
                return true;
        }
        else if (isLegalNameChar(ch) && !isLegalNameChar(line[i - 1])
                 && (separatorAt == std::string::npos || separatorAt + 1 != i))
        {
            number = isDigit(ch);
        }
    }
    return false;
}

} // namespace pelorn
