// Continuation alignment: the columns that the lines of an unfinished
// statement are aligned to (under the text after an open parenthesis,
// bracket or initializer brace, after an assignment or return, under a stream
// operator, under the first declared name after a comma), and the limits that
// keep them from running too far right.
//
// Positions may be computed one before the start of the line (a "<<" that
// begins a line aligns with the position before it), so the arithmetic here
// is signed; charAt answers for such positions with a character that matches
// no test.
#include "beautifier/PNBeautifier.h"

#include <cstring>

namespace pelorn {

namespace {

// The character at pos, or '\0' when pos lies outside the line.
char charAt(const std::string& line, int pos)
{
    if (pos < 0 || pos >= static_cast<int>(line.length()))
        return '\0';
    return line[static_cast<size_t>(pos)];
}

bool isBlankOrTab(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool isAsciiAlnum(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// When the double quote at q opens a C++ raw string (R, LR, uR, UR or u8R
// directly before it, then a delimiter of up to 16 characters and '('), the
// delimiter's length; otherwise -1.
int rawStringDelimiterLength(const std::string& line, int q)
{
    int wordStart = q;
    while (wordStart > 0)
    {
        const char before = line[static_cast<size_t>(wordStart - 1)];
        if (!isAsciiAlnum(before) && before != '_' && before != '.')
            break;
        --wordStart;
    }
    const size_t start = static_cast<size_t>(wordStart);
    const size_t prefixLength = static_cast<size_t>(q - wordStart);
    const bool rawPrefix = (prefixLength == 1 && line[start] == 'R')
                           || (prefixLength == 2
                               && (PNBase::isPairAt(line, start, 'L', 'R')
                                   || PNBase::isPairAt(line, start, 'u', 'R')
                                   || PNBase::isPairAt(line, start, 'U', 'R')))
                           || (prefixLength == 3 && line.compare(start, 3, "u8R") == 0);
    if (!rawPrefix)
        return -1;
    for (int d = 0; d <= 16; ++d)
    {
        const char ch = charAt(line, q + 1 + d);
        if (ch == '(')
            return d;
        if (ch == '\0' || ch == ' ' || ch == '\t' || ch == ')' || ch == '\\' || ch == '"')
            return -1;
    }
    return -1;
}

} // namespace

int PNBeautifier::getNextProgramCharDistance(const std::string& line, int i) const
{
    const int remaining = static_cast<int>(line.length()) - i;
    bool inComment = false;
    for (int d = 1; d < remaining; ++d)
    {
        const char ch = charAt(line, i + d);
        if (inComment)
        {
            if (ch == '*' && charAt(line, i + d + 1) == '/')
            {
                inComment = false;
                ++d;
            }
            continue;
        }
        if (isBlankOrTab(ch))
            continue;
        if (ch != '/')
            return d;
        const char next = charAt(line, i + d + 1);
        if (next == '/')
            return remaining;
        if (next == '*')
        {
            inComment = true;
            ++d;
        }
        // A '/' that opens no comment is passed over.
    }
    return remaining;
}

void PNBeautifier::registerInStatementIndent(const std::string& line, int i, int spaceTabCount,
                                             int tabIncrementIn, int minIndent,
                                             bool updateParenStack)
{
    const int remaining = static_cast<int>(line.length()) - i;
    const int distance = getNextProgramCharDistance(line, i);

    if (distance == remaining)
    {
        // Nothing follows the opener: one indent more than the alignment so far.
        const int previous = continuationIndents.empty() ? spaceTabCount
                                                         : continuationIndents.back();
        int column = indentWidth + previous;
        if (column > maxContinuationIndent && charAt(line, i) != '{')
            column = 2 * indentWidth + spaceTabCount;
        continuationIndents.push_back(column);
        if (updateParenStack)
            parenColumns.push_back(previous);
        return;
    }

    if (updateParenStack)
        parenColumns.push_back(i + spaceTabCount - runInIndentChars);

    int tabs = tabIncrementIn;
    for (int j = i + 1; j <= i + distance - 1; ++j)
    {
        if (charAt(line, j) == '\t')
            tabs += convertTabToSpaces(j, tabs);
    }

    int column = i + distance + spaceTabCount + tabs;
    if (i > 0 && charAt(line, 0) == '{')
        column -= indentWidth;
    if (column < minIndent)
        column = minIndent + spaceTabCount;
    if (column > maxContinuationIndent && !(prevNonNameChar == '=' && curNonNameChar == '{'))
        column = 2 * indentWidth + spaceTabCount;
    if (!continuationIndents.empty() && column < continuationIndents.back())
        column = continuationIndents.back();
    if (isInNonInStatementArray && !braceIsBlock.empty() && braceIsBlock.back())
        column = 0;
    continuationIndents.push_back(column);
}

int PNBeautifier::getInStatementIndentAssign(const std::string& line, size_t currPos) const
{
    if (currPos == 0)
        return 0;
    size_t end = std::min(currPos, line.length());
    size_t last = std::string::npos;
    while (end > 0)
    {
        --end;
        if (!isWhiteSpace(line[end]))
        {
            last = end;
            break;
        }
    }
    if (last == std::string::npos || !isLegalNameChar(line[last]))
        return 0;
    size_t start = last;
    while (start > 0 && line[start] != '.' && isLegalNameChar(line[start - 1])
           && line[start - 1] != '.')
        --start;
    return static_cast<int>(start);
}

int PNBeautifier::getInStatementIndentComma(const std::string& line, size_t currPos) const
{
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || !isLegalNameChar(line[first]))
        return 0;
    size_t p = first;
    while (p < currPos && p < line.length() && isLegalNameChar(line[p]))
        ++p;
    ++p;
    if (p >= currPos || p <= 3)
        return 0;
    const size_t name = line.find_first_not_of(" \t", p);
    if (name == std::string::npos || name >= currPos)
        return 0;
    return static_cast<int>(name);
}

// Scans the text after index as statementEndsWithComma reads it: block
// comments, literals (C++ raw strings without escapes, and no digit
// separators taken for quotes), backslashes that skip the next character,
// and the parenthesis count, up to a "//" or a block comment that ends the
// line. For every position the scan reads as plain code, it records the
// count so far and whether a scan starting after that position would run on
// exactly as this one does.
void PNBeautifier::scanForCommaEnd(CommaScan& scan, const std::string& line, int index) const
{
    const int length = static_cast<int>(line.length());
    scan.start = index;
    scan.parensAfter.assign(line.length(), 0);
    scan.plainAfter.assign(line.length(), 0);

    bool inComment = false;
    char quoteChar = '\0';      // the quote that opened the literal being read
    int rawDelimiterStart = -1; // delimiter of the C++ raw string being read
    int rawDelimiterLength = 0;
    int parens = 0;
    int stop = length;
    bool inWord = false;        // the previous character belongs to a word
    bool wordIsNumber = false;  // and that word began with a digit

    for (int j = index + 1; j < length; ++j)
    {
        const char ch = line[static_cast<size_t>(j)];
        if (rawDelimiterStart >= 0)
        {
            // A raw string has no escapes and ends only at ")delimiter\"".
            if (ch == ')' && charAt(line, j + 1 + rawDelimiterLength) == '"'
                && line.compare(static_cast<size_t>(j + 1), static_cast<size_t>(rawDelimiterLength),
                                line, static_cast<size_t>(rawDelimiterStart),
                                static_cast<size_t>(rawDelimiterLength)) == 0)
            {
                j += rawDelimiterLength + 1;
                rawDelimiterStart = -1;
            }
            continue;
        }
        if (ch == '\\')
        {
            ++j;
            inWord = false;
            continue;
        }
        if (inComment)
        {
            if (ch == '*' && charAt(line, j + 1) == '/')
            {
                inComment = false;
                ++j;
            }
            continue;
        }
        if (quoteChar != '\0')
        {
            if (ch == quoteChar)
                quoteChar = '\0';
            continue;
        }
        if (ch == '/' && charAt(line, j + 1) == '/')
        {
            stop = j;
            break;
        }
        if (ch == '/' && charAt(line, j + 1) == '*')
        {
            if (isLineEndComment(line, j))
            {
                stop = j;
                break;
            }
            inComment = true;
            inWord = false;
            ++j;
            continue;
        }
        if (ch == '\'' && isCStyle() && inWord && wordIsNumber && isAsciiAlnum(charAt(line, j - 1))
            && isAsciiAlnum(charAt(line, j + 1)))
            continue;   // a digit separator (1'000), not a character literal
        if (ch == '"' || ch == '\'')
        {
            const int delimiter = ch == '"' && isCStyle() ? rawStringDelimiterLength(line, j) : -1;
            if (delimiter >= 0)
            {
                rawDelimiterStart = j + 1;
                rawDelimiterLength = delimiter;
                j += delimiter + 1;     // to the '(' of the opener
            }
            else
            {
                quoteChar = ch;
            }
            inWord = false;
            continue;
        }
        if (isLegalNameChar(ch))
        {
            if (!inWord)
                wordIsNumber = isDigit(ch);
            inWord = true;
            // The rest of the run would each come here with nothing else
            // to do: it is passed at once.
            while (j + 1 < length && isLegalNameChar(line[static_cast<size_t>(j + 1)]))
                ++j;
            continue;
        }
        inWord = false;
        if (ch == '(')
            ++parens;
        else if (ch == ')')
            --parens;
        scan.parensAfter[static_cast<size_t>(j)] = parens;
        scan.plainAfter[static_cast<size_t>(j)] = 1;
    }

    scan.stop = stop;
    scan.parens = parens;
    scan.endsInside = inComment || quoteChar != '\0' || rawDelimiterStart >= 0;
    scan.lastNonBlank = -1;
    for (int j = stop - 1; j > index; --j)
    {
        if (!isBlankOrTab(line[static_cast<size_t>(j)]))
        {
            scan.lastNonBlank = j;
            break;
        }
    }
}

bool PNBeautifier::statementEndsWithComma(const std::string& line, int index) const
{
    if (index < 0 || index + 1 >= static_cast<int>(line.length()))
        return false;
    if (!commaScan)
        commaScan.reset(new CommaScan);
    CommaScan& scan = *commaScan;

    // A scan made from an earlier position of the same line runs on after
    // index exactly as a new one would, when it read index as plain code (the
    // answer depends on nothing else). The scan kept is always of the line
    // being parsed: parseCurrentLine drops it at each line start.
    const bool reuse = scan.start >= 0 && index > scan.start && index < scan.stop
                       && scan.plainAfter[static_cast<size_t>(index)] != 0;
    if (!reuse)
    {
        // Without a '/' after index no comment ends the scan early, so it
        // would stop at the line's end and look at the line's last
        // non-blank: one other than a ',' gives false whatever the scan
        // reads before it.
        const char* text = line.data();
        const size_t from = static_cast<size_t>(index) + 1;
        size_t last = line.length();
        while (last > from && isBlankOrTab(text[last - 1]))
            --last;
        if (last == from
                || (text[last - 1] != ',' && std::memchr(text + from, '/', line.length() - from) == nullptr))
            return false;
        scanForCommaEnd(scan, line, index);
    }

    if (scan.endsInside)
        return false;
    const int parens = reuse ? scan.parens - scan.parensAfter[static_cast<size_t>(index)] : scan.parens;
    if (parens > 0)
        return false;
    return scan.lastNonBlank > index && line[static_cast<size_t>(scan.lastNonBlank)] == ',';
}

void PNBeautifier::parseOperator(const std::string& line, size_t& i)
{
    // findOperator with the kept indexes (i is inside the line).
    const std::string* assignment = assignmentOperatorTable == nullptr ? nullptr
            : findOperatorAt(line, i, assignmentOperatorTable, keptIndex(KEPT_ASSIGNMENT, assignmentOperatorTable));
    const std::string* other = nonAssignmentOperatorTable == nullptr ? nullptr
            : findOperatorAt(line, i, nonAssignmentOperatorTable, keptIndex(KEPT_NON_ASSIGNMENT, nonAssignmentOperatorTable));

    // A lambda's arrow (=>, and Java's ->) makes the next brace a block;
    // Java's arrow may end an arrow case's label instead.
    if (other == &PN_ARROW)
    {
        if (inCaseLabel && endArrowCaseLabel(i))
            return;
        if (isJavaStyle())
            nextBraceIsBlock = true;
    }
    else if (other == &PN_LAMBDA)
    {
        nextBraceIsBlock = true;
        if (inSwitchExpressionArms())
            armArrowSeen = true;
        if (continuesMemberBody(line, i))
        {
            // A member whose body follows on the next line: one level in.
            ++i;
            registerInStatementIndent(line, static_cast<int>(i), extraSpaces, tabIncrement, 0, false);
            statementContinues = true;
            return;
        }
    }
    if (inTemplateArgs && other == &PN_GR_GR)
        other = nullptr;    // two template argument lists closing, not a shift
    if (assignment != nullptr && other != nullptr)
    {
        if (other->length() > assignment->length())
            assignment = nullptr;
        else
            other = nullptr;
    }

    if (assignment != nullptr)
    {
        nextBraceIsBlock = false;
        i += assignment->length() - 1;
        if (afterOperatorKeyword || inTemplateArgs || isInNonInStatementArray)
            return;
        const int last = static_cast<int>(i);
        if (assignment == &PN_ASSIGN && (prevNonBlankChar != ']' || isIndexInitializerEntry(line))
            && statementEndsWithComma(line, last))
        {
            // A declaration list: the next line aligns under the name assigned.
            if (!assignmentAlignedOnLine)
            {
                assignmentAlignedOnLine = true;
                continuationIndents.push_back(extraSpaces + getInStatementIndentAssign(line, i)
                                              + tabIncrement);
            }
        }
        else
        {
            if (last == 0 && extraSpaces == 0)
                extraSpaces += indentWidth;
            registerInStatementIndent(line, last, extraSpaces, tabIncrement, 0, false);
        }
        statementContinues = true;
        return;
    }

    if (other != nullptr)
    {
        i += other->length() - 1;
        if (!afterOperatorKeyword && continuationIndents.empty() && isCStyle()
            && (other == &PN_GR_GR || other == &PN_LS_LS))
        {
            const int last = static_cast<int>(i);
            if (last < 2 && extraSpaces == 0)
                extraSpaces += 2 * indentWidth;
            // Aligns the continuation lines with the operator itself.
            registerInStatementIndent(line, last - static_cast<int>(other->length()), extraSpaces,
                                      tabIncrement, 0, false);
        }
    }
}

void PNBeautifier::registerCommaAlignment(const std::string& line, size_t i)
{
    if (inSwitchExpressionArms())
    {
        // The comma ends an arm: the next one stands where the first did.
        armPending = true;
        armArrowSeen = false;
        return;
    }
    if (parenNesting != 0 || statementContinues || isInNonInStatementArray)
        return;
    // Only a comma that ends the line's code counts.
    const size_t next = findNonBlank(line, i + 1);
    if (next != std::string::npos && !isPairAt(line, next, '/', '/')
        && !isPairAt(line, next, '/', '*'))
        return;

    if (!inClassHeader)
    {
        continuationIndents.push_back(extraSpaces + getInStatementIndentComma(line, i)
                                      + tabIncrement);
        statementContinues = true;
        return;
    }
    // An initializer list written on lines that begin with ':'.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != ':')
        return;
    const size_t name = line.find_first_not_of(" \t", first + 1);
    if (name == std::string::npos)
        return;
    continuationIndents.push_back(extraSpaces + static_cast<int>(name) + tabIncrement);
    statementContinues = true;
}

} // namespace pelorn
