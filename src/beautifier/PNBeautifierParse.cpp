// parseCurrentLine: the character scanner of the indentation engine. It reads
// one prepared line and keeps the structure up to date: literals and
// comments, parentheses and brackets, block and initializer braces,
// statement ends and template argument lists. Words and colons are handled
// in PNBeautifierHeaders.cpp, continuation columns in
// PNBeautifierContinuation.cpp.
#include "beautifier/PNBeautifier.h"

#include <algorithm>
#include <iterator>

// The punctuation step of plain code runs at nearly every character that is
// not a name character or a blank, and the comment, parenthesis and
// statement end steps at every comment opener, parenthesis and ';': inlined
// into the scanner they cost no call, and the scanner's position and
// character stay in registers.
#if defined(__GNUC__) || defined(__clang__)
#define PN_SCANNER_STEP inline __attribute__((always_inline))
#else
#define PN_SCANNER_STEP inline
#endif

namespace pelorn {

int PNBeautifier::adjustIndentCountForBreakElseIfComments() const
{
    if (closedHeaderRuns.empty())
        return 0;
    int count = 0;
    for (const std::string* header : closedHeaderRuns.back())
    {
        if (*header == "else")
            count++;
    }
    return count;
}

namespace {

// Not a tab (which the blank step counts), a backslash or a quote.
inline bool isPlainLiteralChar(char ch)
{
    return ch != '\t' && ch != '\\' && ch != '"' && ch != '\'';
}

} // namespace

void PNBeautifier::parseCurrentLine(const std::string& line)
{
    tabIncrement = 0;
    lineRestIgnored = false;
    escapePending = false;
    braceClosedOnLine = false;
    caseSeenOnLine = false;
    afterOperatorKeyword = false;
    assignmentAlignedOnLine = false;
    staticPendingAtLineStart = pendingStaticHeader != nullptr;
    numberEnd = std::string::npos;
    // A comma scan belongs to the line it was made on.
    if (commaScan)
        commaScan->start = -1;

    // 1. Embedded SQL is not parsed at all.
    if (isInExecSQLLine)
        return;

    const size_t len = line.length();
    const size_t firstNonBlank = findNonBlank(line);
    char prevCh = ' ';
    size_t i = 0;

    // A line that begins inside a raw literal: nothing before its terminator
    // is code.
    if (inRawLiteral)
    {
        size_t end = findRawLiteralEnd(line, 0);
        if (end == std::string::npos)
            return;
        inRawLiteral = false;
        statementContinues = true;
        prevCh = '"';
        i = end + 1;
    }

    // Read through locals: the line does not change while it is scanned.
    const char* const text = line.data();
    const bool directiveLine = len > 0 && text[0] == '#';
    const bool cStyle = isCStyle();
    for (; i < len; i++)
    {
        char ch = text[i];

        // 2. White space.
        if (ch == ' ' || ch == '\t')
        {
            if (ch == '\t')
                tabIncrement += convertTabToSpaces(static_cast<int>(i), tabIncrement);
            prevCh = ch;
            continue;
        }

        // Plain code: no literal, comment, directive, pending static or
        // header just pushed. Steps 3 to 10 and the header half of 12 then
        // pass every character but quotes, backslashes and comment openers.
        // Neither the blank step nor the two plain paths below change those
        // flags, so a run of plain code is read in one loop that tests them
        // once; the first character either path leaves goes on to the steps
        // in order.
        if (!inQuote && !lineRestIgnored && !inBlockComment && pendingStaticHeader == nullptr
                && !headerJustSeen && !directiveLine)
        {
            bool stepsInOrder = false;
            // The position and character live in locals of this loop whose
            // address is never taken, so that they can stay in registers;
            // only the punctuation step, which may move them, gets copies.
            size_t at = i;
            char c = ch;
            const bool* const isName = nameBytes();
            for (;;)
            {
                if (c == ' ' || c == '\t')
                {
                    if (c == '\t')
                        tabIncrement += convertTabToSpaces(static_cast<int>(at), tabIncrement);
                }
                else if (isName[static_cast<unsigned char>(c)])
                {
                    // A word that begins no keyword: of the steps only the
                    // character tracking (11, 12) and the number and word
                    // skip (21) act on it.
                    // isCharPotentialHeader, the character at i being one.
                    if (!keywordStarts || (at > 0 && isName[static_cast<unsigned char>(text[at - 1])]))
                    {
                        stepsInOrder = true;
                        break;
                    }
                    const size_t end = nameRunEnd(text, len, at, isName);
                    if (mayBeKeyword(line, at, end))
                    {
                        stepsInOrder = true;
                        break;
                    }
                    prevNonBlankChar = curNonBlankChar;
                    curNonBlankChar = c;
                    precedingHeader = nullptr;
                    if (isDigit(c))
                        numberEnd = end;
                    else if (c == 'r' && end - at == 8 && isCStyle())
                        noteRequiresExpression(line, at);
                    at = end - 1;
                }
                else
                {
                    size_t movedAt = at;
                    char movedChar = c;
                    if (!plainPunctuation(line, movedAt, movedChar, firstNonBlank))
                    {
                        stepsInOrder = true;
                        break;
                    }
                    at = movedAt;
                    c = movedChar;
                }
                prevCh = c;
                if (++at >= len)
                    break;
                c = text[at];
            }
            i = at;
            ch = c;
            if (!stepsInOrder)
                break;
        }

        // 3.-5. Escapes and literals: outside a literal only a backslash or
        // a quote can change anything.
        if (inQuote || ch == '\\' || ch == '"' || ch == '\'')
        {
            // Inside a literal with no escape pending, a run of characters
            // that are neither a tab, a backslash nor a quote is only literal
            // text: each would be consumed here (a blank by the step above)
            // with no other effect than becoming prevCh.
            if (inQuote && !escapePending && isPlainLiteralChar(ch))
            {
                size_t end = i + 1;
                while (end < len && isPlainLiteralChar(text[end]))
                    end++;
                i = end - 1;
                prevCh = text[i];
                continue;
            }
            if (parseLiteral(line, i, ch, prevCh))
            {
                prevCh = ch;
                continue;
            }
        }

        // 6. Comments: every opener and end begins with '/' or '*'.
        if ((ch == '/' || ch == '*') && parseComment(line, i, firstNonBlank))
        {
            prevCh = ch;
            continue;
        }

        // 7. Directives indented like code are not parsed beyond the '#';
        // a raw literal they leave open still makes the next lines literal
        // text.
        if (directiveLine && isIndentedPreprocessor(line, i))
        {
            lineRestIgnored = true;
            trackRawLiteralOnDirective(line, false);
        }

        // 8. The rest of a line comment.
        if (lineRestIgnored)
        {
            i = len - 1;
            prevCh = ch;
            continue;
        }

        // 9. Inside a block comment: on to the position before its end.
        if (inBlockComment)
        {
            if (!lineBeginsWithBlockComment && elseHeaderFollowsComment && !closedHeaderRuns.empty())
                levelCount += adjustIndentCountForBreakElseIfComments();
            size_t close = findCommentClose(line, i + 1);
            i = close == std::string::npos ? len - 1 : close - 1;
            prevCh = ch;
            continue;
        }

        // 10. A pending static or synchronized becomes a header here.
        if (pendingStaticHeader != nullptr)
        {
            const std::string* pending = pendingStaticHeader;
            if ((pending == &PN_STATIC && ch == '{') || (pending == &PN_SYNCHRONIZED && ch == '('))
            {
                headerJustSeen = true;
                openHeaders.push_back(pending);
                inHeaderParens = pending == &PN_SYNCHRONIZED;
                statementContinues = false;
                if (staticPendingAtLineStart && ch == '{' && !(blockIndentOn && pending == &PN_STATIC))
                {
                    levelCount++;
                    staticBlockIndented = true;
                }
                staticPendingAtLineStart = false;
            }
            pendingStaticHeader = nullptr;
        }

        // 11. Character tracking.
        prevNonBlankChar = curNonBlankChar;
        curNonBlankChar = ch;
        if (!isLegalNameChar(ch) && ch != ',' && ch != ';')
        {
            prevNonNameChar = curNonNameChar;
            curNonNameChar = ch;
        }

        // 12. The header pushed at the previous position precedes this one.
        if (headerJustSeen)
        {
            headerJustSeen = false;
            precedingHeader = openHeaders.empty() ? nullptr : openHeaders.back();
        }
        else
            precedingHeader = nullptr;

        // 13. Template argument lists: the closing '>' ends the template head.
        if (cStyle && inTemplateArgs && (ch == '<' || ch == '>')
                && !(ch == '>' && i + 1 < len && text[i + 1] == '='))
        {
            if (ch == '<')
                templateNesting++;
            else if (--templateNesting <= 0)
            {
                ch = ';';
                inTemplateArgs = false;
                templateNesting = 0;
            }
        }

        // 14. Parentheses and square brackets.
        if (ch == '(' || ch == '[')
        {
            parseOpenParen(line, i, ch);
            prevCh = ch;
            continue;
        }
        if (ch == ')' || ch == ']')
        {
            parseCloseParen(i);
            if (ch == ']')
                noteLambdaIntroducer(line, i);
            prevCh = ch;
            continue;
        }

        // 15. Opening brace.
        if (ch == '{')
        {
            parseOpeningBrace(line, i, firstNonBlank);
            prevCh = ch;
            continue;
        }

        // 16. Header keywords; a word that begins like none of them is only
        // skipped below.
        const bool wordStart = isCharPotentialHeader(line, i);
        const bool mayBeKeyword = wordStart && mayBeginKeyword(line, i);
        if (mayBeKeyword && parseHeaderWord(line, i))
        {
            prevCh = ch;
            continue;
        }

        // 17. Conditional expressions and colons.
        if (ch == '?')
            inQuestion = isCStyle() ? inQuestion + 1 : 1;
        if (ch == ':' && parseColon(line, i, ch))
        {
            prevCh = ch;
            continue;
        }

        // 18. A separator trims the alignment columns of the statement.
        if ((ch == ';' || (ch == ',' && parenNesting > 0)) && !continuationMarks.empty())
        {
            size_t keep = static_cast<size_t>(continuationMarks.back() > 0 ? continuationMarks.back() : 0)
                    + (parenNesting > 0 ? 1 : 0);
            while (continuationIndents.size() > keep)
                continuationIndents.pop_back();
        }
        if (ch == ',' && parenNesting == 0)
            registerCommaAlignment(line, i);

        // 19. Statement end.
        if ((ch == ';' && parenNesting == 0) || ch == '}')
        {
            parseStatementEnd(i, ch);
            prevCh = ch;
            continue;
        }

        // 20. Operators.
        if (!wordStart)
        {
            if (isCharPotentialOperator(ch))
                parseOperator(line, i);
            prevCh = ch;
            continue;
        }

        // 21. A word that started no header. A word that begins with a digit
        // is a number; a digit separator may follow it.
        if (isDigit(ch))
        {
            size_t end = i;
            while (end < len && isLegalNameChar(line[end]))
                end++;
            numberEnd = end;
        }
        if (ch == 'r' && isCStyle())
            noteRequiresExpression(line, i);
        if (mayBeKeyword)
            parseWordWithoutHeader(line, i);
        else
            skipRestOfWord(line, i);
        prevCh = ch;
    }
}

// Steps 11 to 20 for a character that is not a name character, in plain code
// (see parseCurrentLine): the steps before them pass it, and it starts no
// word. Returns false, having done nothing, for the characters whose earlier
// steps may act (quotes, a backslash, a comment opener, a template bracket)
// and for the colon, which the steps in order handle.
PN_SCANNER_STEP bool PNBeautifier::plainPunctuation(const std::string& line, size_t& i, char& ch, size_t firstNonBlank)
{
    // 11. and 12., the character tracking, where ',' and ';' do not count
    // as non-name characters.
    const auto track = [this](char c, bool nonName) {
        prevNonBlankChar = curNonBlankChar;
        curNonBlankChar = c;
        if (nonName)
        {
            prevNonNameChar = curNonNameChar;
            curNonNameChar = c;
        }
        precedingHeader = nullptr;
    };

    // One dispatch on the character: the refusals first, then the steps.
    switch (ch)
    {
    case '\\':
    case '"':
    case '\'':
    case ':':
        return false;
    case '/':
        // line[i + 1] is the terminating null after the last character.
        if (line[i + 1] == '/' || line[i + 1] == '*')
            return false;
        track(ch, true);
        break;
    case '<':
    case '>':
        if (inTemplateArgs && isCStyle())
            return false;
        track(ch, true);
        break;
    case '(':
    case '[':
        track(ch, true);
        parseOpenParen(line, i, ch);
        return true;
    case ')':
        track(ch, true);
        parseCloseParen(i);
        return true;
    case ']':
        track(ch, true);
        parseCloseParen(i);
        noteLambdaIntroducer(line, i);
        return true;
    case '{':
        track(ch, true);
        parseOpeningBrace(line, i, firstNonBlank);
        return true;
    case ';':
    case ',':
        track(ch, false);
        // 18. and 19.; neither is an operator character.
        if ((ch == ';' || parenNesting > 0) && !continuationMarks.empty())
        {
            size_t keep = static_cast<size_t>(continuationMarks.back() > 0 ? continuationMarks.back() : 0)
                    + (parenNesting > 0 ? 1 : 0);
            while (continuationIndents.size() > keep)
                continuationIndents.pop_back();
        }
        if (ch == ',')
        {
            if (parenNesting == 0)
                registerCommaAlignment(line, i);
        }
        else if (parenNesting == 0)
            parseStatementEnd(i, ch);
        return true;
    case '}':
        track(ch, true);
        parseStatementEnd(i, ch);
        return true;
    case '?':
        track(ch, true);
        inQuestion = isCStyle() ? inQuestion + 1 : 1;
        break;
    default:
        track(ch, true);
        break;
    }
    // 20.
    if (isCharPotentialOperator(ch))
        parseOperator(line, i);
    return true;
}

// The arrow of a Java arrow case ends its label as the label's colon does:
// a statement ends there. Out of the scanner's line, as labels are few.
bool PNBeautifier::endArrowCaseLabel(size_t& i)
{
    if (!isJavaStyle() || parenNesting != 0)
        return false;
    ++i;
    inCaseLabel = false;
    armOutdentOnLine = caseSeenOnLine;
    curNonBlankChar = ';';
    char ch = ';';
    parseStatementEnd(i, ch);
    return true;
}

// Steps 3 to 5: escapes inside a literal, the quotes that open and close
// literals, and everything inside a literal.
bool PNBeautifier::parseLiteral(const std::string& line, size_t& i, char& ch, char prevCh)
{
    const size_t len = line.length();
    if (inQuote && !inVerbatimQuote)
    {
        if (escapePending)
        {
            escapePending = false;
            return true;
        }
        if (ch == '\\' && i + 1 < len && line[i + 1] == '\\')
        {
            i++;
            return true;
        }
        if (ch == '\\')
        {
            if (peekNextChar(line, static_cast<int>(i)) == ' ')
                quoteContinues = true;
            else
                escapePending = true;
            return true;
        }
    }
    else if (ch == '\\' && (inDefineBody || findNonBlank(line, i + 1) == std::string::npos))
        return true;    // a splice of lines is white space

    if (!inBlockComment && !lineRestIgnored && (ch == '"' || ch == '\''))
    {
        if (!inQuote)
        {
            if (ch == '\'' && isDigitSeparator(line, i, numberEnd))
            {
                // 1'000 or 0xffe0'0000: the digits after the separator
                // continue the number.
                size_t end = i + 1;
                while (end < len && isLegalNameChar(line[end]))
                    end++;
                numberEnd = end;
                i = end - 1;
                return true;
            }
            const bool verbatim = isSharpStyle()
                    && (prevCh == '@' || (i >= 2 && line[i - 1] == '$' && line[i - 2] == '@'));
            bool interpolatedVerbatim = false;
            if (ch == '"' && isSharpStyle() && (verbatim || findRawLiteralOpener(line, i) == std::string::npos)
                    && opensInterpolatedString(line, i, interpolatedVerbatim))
            {
                // An interpolated string is one literal, the expressions in
                // its holes included; it may span lines, like a raw one.
                interpolation.open(interpolatedVerbatim);
                const size_t end = interpolation.findEnd(line, i + 1);
                if (end == std::string::npos)
                {
                    inRawLiteral = true;
                    i = len - 1;
                }
                else
                {
                    statementContinues = true;
                    i = end - 1;
                }
                return true;
            }
            if (ch == '"' && !verbatim)
            {
                size_t openerEnd = findRawLiteralOpener(line, i);
                if (openerEnd != std::string::npos)
                {
                    size_t end = findRawLiteralEnd(line, openerEnd + 1);
                    if (end == std::string::npos)
                    {
                        inRawLiteral = true;
                        i = len - 1;
                    }
                    else
                    {
                        statementContinues = true;
                        i = end;
                    }
                    return true;
                }
            }
            openQuoteChar = ch;
            inQuote = true;
            if (verbatim)
                inVerbatimQuote = true;
        }
        else if (inVerbatimQuote && ch == '"')
        {
            if (i + 1 < len && line[i + 1] == '"')
            {
                i++;
                return true;
            }
            inQuote = false;
            inVerbatimQuote = false;
            // The closing quote goes on with the steps after the literals.
            return false;
        }
        else if (ch == openQuoteChar)
        {
            inQuote = false;
            statementContinues = true;
            return true;
        }
    }
    return inQuote;
}

// Step 6: the openers and the end of comments.
PN_SCANNER_STEP bool PNBeautifier::parseComment(const std::string& line, size_t& i, size_t firstNonBlank)
{
    if (!inBlockComment && !lineRestIgnored)
    {
        if (isPairAt(line, i, '/', '/'))
        {
            if (elseHeaderFollowsComment && lineBeginsWithLineComment && !closedHeaderRuns.empty())
                levelCount += adjustIndentCountForBreakElseIfComments();
            lineRestIgnored = true;
            const size_t last = findLastNonBlank(line);
            lineCommentContinues = isCStyle() && line[last] == '\\';
            i++;
            return true;
        }
        if (isPairAt(line, i, '/', '*'))
        {
            if (elseHeaderFollowsComment && lineBeginsWithBlockComment && !closedHeaderRuns.empty())
                levelCount += adjustIndentCountForBreakElseIfComments();
            inBlockComment = true;
            i++;
            if (!lineBeginsWithBlockComment)
                trailingCommentOpen = true;
            return true;
        }
        return false;
    }
    if (isPairAt(line, i, '*', '/'))
    {
        if (i == firstNonBlank && elseHeaderFollowsComment && !lineBeginsWithBlockComment
                && !closedHeaderRuns.empty())
            levelCount += adjustIndentCountForBreakElseIfComments();
        inBlockComment = false;
        trailingCommentOpen = false;
        i++;
        return true;
    }
    return false;
}

// Step 14 at '(' or '['.
PN_SCANNER_STEP void PNBeautifier::parseOpenParen(const std::string& line, size_t i, char ch)
{
    afterOperatorKeyword = false;
    // A '(' after "struct name" shows that struct named a type; one after
    // '<' or ',' is a template argument of a class head.
    if (ch == '(' && (inClassHeader || classHeaderIndented) && !openHeaders.empty()
            && openHeaders.back() == &PN_STRUCT && prevNonBlankChar != '<' && prevNonBlankChar != ','
            && !isInsideAngles(line, i))
    {
        openHeaders.pop_back();
        inClassHeader = false;
        if (classHeaderIndented)
        {
            levelCount -= classInitializerLevels + 1;
            classHeaderIndented = false;
        }
        if (levelCount < 0)
            levelCount = 0;
    }
    if (parenNesting == 0)
    {
        parenSavedStatementContinues.push_back(statementContinues);
        statementContinues = true;
    }
    parenNesting++;
    continuationMarks.push_back(static_cast<int>(continuationIndents.size()));
    registerInStatementIndent(line, static_cast<int>(i), extraSpaces, tabIncrement,
                              precedingHeader != nullptr ? minConditionalWidth : 0, true);
}

// Step 14 at ')' or ']'.
PN_SCANNER_STEP void PNBeautifier::parseCloseParen(size_t i)
{
    nextBraceIsBlock = false;
    parenNesting--;
    if (parenNesting == 0)
    {
        if (!parenSavedStatementContinues.empty())
        {
            statementContinues = parenSavedStatementContinues.back();
            parenSavedStatementContinues.pop_back();
        }
        inAsmStatement = false;
        inHeaderParens = false;
    }
    if (!continuationMarks.empty())
    {
        popLastInStatementIndent();
        if (!parenColumns.empty())
        {
            int column = parenColumns.back();
            parenColumns.pop_back();
            // A line that starts with the closer takes its opener's column.
            if (i == 0)
                extraSpaces = column;
        }
    }
}

// Step 15 at '{'.
void PNBeautifier::parseOpeningBrace(const std::string& line, size_t i, size_t firstNonBlank)
{
    bool isBlock = (prevNonBlankChar == '{' && !braceIsBlock.empty() && braceIsBlock.back())
            || prevNonBlankChar == '}' || prevNonBlankChar == ')' || prevNonBlankChar == ';'
            || peekNextChar(line, static_cast<int>(i)) == '{'
            || nextBraceIsBlock || inClassHeader || isInNonInStatementArray || isSharpAccessor
            || isSharpDelegateOrUnchecked || isInExtern || isFunctionBodyBrace
            || getNextWord(line, i) == "new"
            || (inDefineBody && (prevNonBlankChar == '(' || isLegalNameChar(prevNonBlankChar)))
            || isCompactConstructorBrace();
    // A member's braces in an initializer list (x{ a }, base<T>{ a }) hold its
    // arguments, as its parentheses would; the list goes on after them.
    const bool memberBraces = inClassHeader && inInitializerList
            && (isLegalNameChar(prevNonBlankChar) || prevNonBlankChar == '>');
    if (memberBraces)
        isBlock = false;
    isFunctionBodyBrace = false;
    const bool opensRecordBody = recordHeadSeen;
    recordHeadSeen = false;
    const bool opensSwitchExpression = switchExpressionPending;
    switchExpressionPending = false;
    armSwitchBraceAwaited = false;
    // A brace in an arm's pattern ({ Length: 0 } => 1) is part of the arm,
    // aligned as an initializer's.
    if (inSwitchExpressionArms() && !armArrowSeen && !opensSwitchExpression)
    {
        isBlock = false;
        nextBraceIsBlock = false;
    }

    if (inClassHeader && !memberBraces)
    {
        if (!continuationIndents.empty())
            continuationIndents.pop_back();
        statementContinues = false;
        if (lineBeginsWithOpenBrace)
            extraSpaces = 0;
        inClassHeader = false;
        inInitializerList = false;
    }

    // The brace of an extern "C" inside a C++ guard: its contents lose a
    // level until the brace that closes it.
    if (isCStyle() && externCState == 2)
    {
        externCState = 3;
        externCBraceDepth = static_cast<int>(braceIsBlock.size());
    }

    if (!isBlock && precedingHeader != nullptr && nonParenHeaderTable != nullptr
            && indexOf(*nonParenHeaderTable, precedingHeader) != -1)
        isBlock = true;

    braceIsBlock.push_back(isBlock);

    if (!isBlock)
    {
        // An initializer brace aligns like a parenthesis.
        continuationMarks.push_back(static_cast<int>(continuationIndents.size()));
        registerInStatementIndent(line, static_cast<int>(i), extraSpaces, tabIncrement, 0, true);
        parenNesting++;
        if (i == 0)
            braceLineAdjustable = false;
        return;
    }

    blocksOpenedOnLine++;

    if (classHeaderIndented)
    {
        classHeaderIndented = false;
        if (i == firstNonBlank)
        {
            levelCount -= classInitializerLevels;
            if (!openHeaders.empty() && openHeaders.back() == &PN_CLASS)
            {
                size_t next = i + static_cast<size_t>(getNextProgramCharDistance(line, static_cast<int>(i)));
                if (next < line.length() && line[next] == '}')
                    levelCount--;
            }
        }
    }

    if (bracketIndentOn && !namespaceIndentOn && !openHeaders.empty()
            && openHeaders.back() == &PN_NAMESPACE)
    {
        braceLineAdjustable = false;
        levelCount--;
    }

    if (!openHeaders.empty() && openHeaders.back() == &PN_STRUCT && isInStructAccessModified)
        openHeaders.replaceBack(&PN_CLASS);

    savedParenNesting.push_back(parenNesting);
    savedStatementContinues.push_back(statementContinues);
    openExpressionBlock(i == firstNonBlank);

    if (!continuationIndents.empty())
    {
        // popLastInStatementIndent never removes the bottom mark, which is 0,
        // so this ends; the check guards against marks that stop shrinking.
        while (!continuationIndents.empty())
        {
            size_t before = continuationIndents.size() + continuationMarks.size();
            popLastInStatementIndent();
            if (continuationIndents.size() + continuationMarks.size() == before)
                continuationIndents.clear();
        }
        // A block inside an expression (an argument's or a lambda's; in C
        // and C++ a lambda's alone) is laid out from the line that holds its
        // brace, which keeps its column; a brace that begins its line, and
        // any other block, stands where the enclosing block's lines do.
        // A switch inside an expression (a switch expression on a
        // continuation line) keeps the column of the line holding switch,
        // and so does its brace written on the next line.
        if (!openHeaders.empty() && openHeaders.back() == &PN_SWITCH)
            blockBaseSpaces = extraSpaces = switchHeadSpaces;
        else if (opensRequiresBody(i, firstNonBlank)
                 || (i != firstNonBlank && (isCStyle() ? lambdaIntroducerSeen : parenNesting > 0 || nextBraceIsBlock)))
            blockBaseSpaces = extraSpaces;
        else
            extraSpaces = blockBaseSpaces;
    }

    parenNesting = 0;
    statementContinues = false;
    nextBraceIsBlock = false;
    lambdaIntroducerSeen = false;
    requiresBodyPending = false;

    closedHeaderRuns.emplace_back();
    openHeaders.push_back(&PN_OPEN_BRACKET);
    latestHeader = &PN_OPEN_BRACKET;
    if (opensRecordBody)
        recordBodies.push_back(openHeaders.size());
    if (opensSwitchExpression)
    {
        switchExpressionBodies.push_back(openHeaders.size());
        armPending = true;
        armArrowSeen = false;
    }
    // A block in an arm's value or statement (not the arm's own block,
    // which follows the arrow directly) is laid out from the arm's line.
    if (armOutdentOnLine && prevNonBlankChar != ';')
        armLineBlocks.push_back(openHeaders.size());
}

// Step 19 at a ';' outside parentheses or a '}'; the position ends here.
PN_SCANNER_STEP void PNBeautifier::parseStatementEnd(size_t i, char& ch)
{
    if (ch == '}')
    {
        bool closesBlock = true;
        if (braceIsBlock.size() > 1)
        {
            closesBlock = braceIsBlock.back();
            braceIsBlock.pop_back();
            if (externCBraceDepth >= 0 && braceIsBlock.size() == static_cast<size_t>(externCBraceDepth))
            {
                externCState = 0;
                externCBraceDepth = -1;
            }
        }
        if (!closesBlock)
        {
            // An initializer brace closes like a parenthesis.
            if (!continuationMarks.empty())
                popLastInStatementIndent();
            parenNesting--;
            if (i == 0)
                braceLineAdjustable = false;
            if (!parenColumns.empty())
            {
                int column = parenColumns.back();
                parenColumns.pop_back();
                if (i == 0)
                    extraSpaces = column;
            }
            return;
        }
        closeBlock(i);
        // Not a ';': the end of the statement below keeps statementContinues.
        ch = ' ';
    }

    if (!closedHeaderRuns.empty())
    {
        KeywordList& run = closedHeaderRuns.back();
        run.clear();
        while (!openHeaders.empty() && openHeaders.back() != &PN_OPEN_BRACKET)
        {
            run.push_back(openHeaders.back());
            openHeaders.pop_back();
        }
    }

    if (parenNesting == 0 && ch == ';')
    {
        statementContinues = false;
        // "friend class T;" over two lines: the class head it began is over.
        classHeaderIndented = false;
        lambdaIntroducerSeen = false;
        requiresBodyPending = false;
        // extern followed by a declaration, not by a '{': the guard is over.
        if (externCState == 2)
            externCState = 0;
    }
    inClassHeader = false;
    inEnum = false;
    inQuestion = 0;
    nextBraceIsBlock = false;
}

void PNBeautifier::endStatementAtLineStart()
{
    if (!continuationMarks.empty())
    {
        const size_t keep = static_cast<size_t>(continuationMarks.back() > 0 ? continuationMarks.back() : 0);
        while (continuationIndents.size() > keep)
            continuationIndents.pop_back();
    }
    char semicolon = ';';
    parseStatementEnd(0, semicolon);
}

// Step 19 for a '}' that closes a block (or finds only the bottom entry).
void PNBeautifier::closeBlock(size_t i)
{
    blocksClosedOnLine++;
    if (!continuationMarks.empty())
        popLastInStatementIndent();
    if (!savedParenNesting.empty())
    {
        parenNesting = savedParenNesting.back();
        savedParenNesting.pop_back();
        if (!savedStatementContinues.empty())
        {
            statementContinues = savedStatementContinues.back();
            savedStatementContinues.pop_back();
        }
    }
    braceClosedOnLine = true;
    if (i == 0)
        extraSpaces = blockBaseSpaces;
    closeExpressionBlock();
    inAsmLine = false;
    inAsmStatement = false;

    // The innermost block brace; searched from the back, so the work is that
    // of the pops that follow.
    const size_t brace = openHeaders.findLast(&PN_OPEN_BRACKET);
    if (brace == std::string::npos)
        return;
    openHeaders.eraseFrom(brace);
    while (!recordBodies.empty() && recordBodies.back() > openHeaders.size())
        recordBodies.pop_back();
    while (!switchExpressionBodies.empty() && switchExpressionBodies.back() > openHeaders.size())
        switchExpressionBodies.pop_back();
    while (!armLineBlocks.empty() && armLineBlocks.back() > openHeaders.size())
        armLineBlocks.pop_back();
    if (!namespaceIndentOn && !openHeaders.empty() && openHeaders.back() == &PN_NAMESPACE && i == 0)
        braceLineAdjustable = false;
    if (closedHeaderRuns.size() > 1)
        closedHeaderRuns.pop_back();
}

} // namespace pelorn
