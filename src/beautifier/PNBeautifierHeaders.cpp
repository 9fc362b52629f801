// What the line scanner does at a word and at a colon: header keywords that
// open structure (and the partners else, while, catch and finally that reopen
// it), class headers and other keywords that change how braces and colons are
// read, and the labels a colon ends (case, access and goto labels) or the
// initializer list it starts.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

namespace {

bool isOneOf(const std::string* word, const std::string& a, const std::string& b)
{
    return word == &a || word == &b;
}

} // namespace

bool PNBeautifier::parseHeaderWord(const std::string& line, size_t& i)
{
    const int pos = static_cast<int>(i);
    const std::string* newHeader = findHeaderKept(line, pos, headerTable, KEPT_HEADER);
    // The default association of a C _Generic selection is no label.
    if (newHeader == &PN_DEFAULT && parenNesting > 0 && isCStyle())
        newHeader = nullptr;
    if (newHeader == &PN_TRY && isCStyle() && isKeywordUsedAsName(line, i + newHeader->length(), newHeader))
        newHeader = nullptr;
    if (newHeader == nullptr)
    {
        if (findHeaderKept(line, pos, preCommandTable, KEPT_PRE_COMMAND) != nullptr)
            nextBraceIsBlock = true;
        if (isCStyle() && findKeyword(line, pos, PN_ENUM))
        {
            inEnum = true;
            // An enum body's braces align as an initializer's; the braces
            // of an object of enum type keep the layout of any initializer.
            if (!enumNamesInitializedType(line, i + PN_ENUM.length()))
                isInNonInStatementArray = false;
        }
        return false;
    }

    bool pushIt = true;
    headerJustSeen = true;
    KeywordList* lastRun = closedHeaderRuns.empty() ? nullptr : &closedHeaderRuns.back();

    // Reopens the structure around the innermost closed partner of the new
    // header, so that an else finds its if (and so on) with the headers that
    // enclosed it.
    auto restack = [&](const std::string* partner) {
        if (lastRun == nullptr)
            return;
        const int k = indexOf(*lastRun, partner);
        if (k < 0)
            return;
        const int enclosing = static_cast<int>(lastRun->size()) - k - 1;
        for (int n = 0; n < enclosing; ++n)
        {
            openHeaders.push_back(lastRun->back());
            lastRun->pop_back();
        }
        if (!braceClosedOnLine)
            levelCount += enclosing;
    };

    if (newHeader == &PN_IF && latestHeader == &PN_ELSE)
    {
        // "else if" on one line: the if takes the place of the else.
        if (!openHeaders.empty())
            openHeaders.pop_back();
    }
    else if (newHeader == &PN_ELSE)
    {
        restack(&PN_IF);
    }
    else if (newHeader == &PN_WHILE)
    {
        restack(&PN_DO);
    }
    else if (isOneOf(newHeader, PN_CATCH, PN_FINALLY))
    {
        if (lastRun != nullptr && indexOf(*lastRun, &PN_TRY) < 0)
            restack(&PN_CATCH);
        else
            restack(&PN_TRY);
    }
    else if (isOneOf(newHeader, PN_CASE, PN_DEFAULT))
    {
        // The first label of a line puts the line one level out, back to
        // the switch; not when the line begins with the switch's brace (a
        // run-in label), nor when the label sits in a block opened on this
        // line (a one-line block), whose level the line never had.
        inCaseLabel = true;
        if (!caseSeenOnLine)
        {
            caseSeenOnLine = true;
            if (!lineBeginsWithOpenBrace && blocksOpenedOnLine <= blocksClosedOnLine)
                --levelCount;
        }
    }
    else if (isOneOf(newHeader, PN_STATIC, PN_SYNCHRONIZED))
    {
        // Becomes a header only if '{' (static) or '(' (synchronized) follows.
        if (openHeaders.empty() || !isOneOf(openHeaders.back(), PN_STATIC, PN_SYNCHRONIZED))
            pendingStaticHeader = newHeader;
        pushIt = false;
    }
    else if (newHeader == &PN_SWITCH && isSwitchExpressionHead(line, i))
    {
        // Its brace opens the body of arms; no condition in parentheses.
        switchExpressionPending = true;
    }
    else if (newHeader == &PN_TEMPLATE)
    {
        inTemplateArgs = true;
        pushIt = false;
    }

    if (pushIt && isSecondHeaderOnLine(newHeader))
    {
        // "if (a) switch (b) {", "else while (b)": the body belongs to the
        // last header, and the first adds no level of its own.
        openHeaders.pop_back();
    }

    if (pushIt)
    {
        if (newHeader == &PN_SWITCH)
        {
            armSwitchBraceAwaited = armOutdentOnLine;
            switchHeadSpaces = extraSpaces;
        }
        openHeaders.push_back(newHeader);
        statementContinues = false;
        if (switchExpressionPending)
            nextBraceIsBlock = true;
        else if (newHeader == &PN_IF && isCStyle() && isConstevalCondition(line, i + newHeader->length()))
            nextBraceIsBlock = true;
        else if (indexOf(*nonParenHeaderTable, newHeader) < 0)
            inHeaderParens = true;
        latestHeader = newHeader;
    }
    else
    {
        headerJustSeen = false;
    }
    i += newHeader->length() - 1;
    return true;
}

// The word before the colon at colon is public, protected or private, or
// the colon follows a class head on its line: an access label or a base
// list, which an unbalanced parenthesis before does not make an association.
bool PNBeautifier::isLabelOrBaseColon(const std::string& line, size_t colon) const
{
    for (const char* head : {"struct ", "class ", "union "})
    {
        const size_t at = line.find(head);
        if (at != std::string::npos && at < colon)
            return true;
    }
    size_t end = colon;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    size_t start = end;
    while (start > 0 && isLegalNameChar(line[start - 1]))
        --start;
    const std::string word = line.substr(start, end - start);
    return word == "public" || word == "protected" || word == "private";
}

// The header pushed last on this line stands before newHeader with its
// parentheses closed, and newHeader is no partner that closes it.
bool PNBeautifier::isSecondHeaderOnLine(const std::string* newHeader) const
{
    if (latestHeader == nullptr || latestHeader == &PN_OPEN_BRACKET || openHeaders.empty()
            || openHeaders.back() != latestHeader
            || parenNesting != 0 || inHeaderParens)
        return false;
    if (isOneOf(newHeader, PN_ELSE, PN_CATCH) || isOneOf(newHeader, PN_FINALLY, PN_CASE)
            || newHeader == &PN_DEFAULT)
        return false;
    return !(newHeader == &PN_WHILE && latestHeader == &PN_DO);
}

bool PNBeautifier::parseColon(const std::string& line, size_t& i, char& ch)
{
    if (i + 1 < line.length() && line[i + 1] == ':')
    {
        // A scope operator, not a label.
        ++i;
        ch = ' ';
        return true;
    }
    if (inQuestion)
    {
        --inQuestion;
        return false;
    }

    const bool cStyle = isCStyle();
    if (cStyle && inEnum)
        return false;       // an enum's base type
    if (cStyle && !openHeaders.empty() && openHeaders.back() == &PN_FOR && parenNesting >= 1)
        return false;       // a range for
    if (cStyle && inClassHeader)
        return false;       // a base-class list
    if (cStyle && (inAsmStatement || inAsmLine || inAsmBlock))
        return false;
    if (cStyle && isDigit(peekNextChar(line, static_cast<int>(i))))
        return false;       // a bit field
    // A case label on a line of a class body sits in a function's block
    // opened on the same line: it is no access label.
    // After ") const", ") noexcept" or ") SOME_MACRO" the colon begins a
    // constructor's initializer list, as right after the ')'.
    const bool afterHeadTail = cStyle && !inCaseLabel
            && (followsHeadTailWords(line, i) || (headTailLineEnded && findNonBlank(line) == i));
    if (cStyle && classBodySeen && prevNonBlankChar != ')' && !inCaseLabel && !afterHeadTail)
    {
        --levelCount;       // an access label
        return false;
    }
    const size_t headerCount = openHeaders.size();
    if (cStyle && !classBodySeen && headerCount >= 2 && openHeaders[headerCount - 2] == &PN_CLASS
        && openHeaders[headerCount - 1] == &PN_OPEN_BRACKET)
        return false;       // a class body opened on this same line
    if (cStyle && (prevNonBlankChar == ')' || afterHeadTail) && !inCaseLabel)
    {
        // A constructor initializer list begins.
        inClassHeader = true;
        inInitializerList = true;
        statementContinues = false;
        if (i == 0)
            levelCount += classInitializerLevels;
        return false;
    }
    if (isJavaStyle() && latestHeader == &PN_FOR)
        return false;       // a for-each loop
    if (cStyle && parenNesting > 0 && !inCaseLabel && !isLabelOrBaseColon(line, i))
        return false;       // an association of a _Generic selection

    // The colon of a property pattern (case T { P: v }:) is no label's.
    if (inCaseLabel && parenNesting > 0 && isSharpStyle())
        return false;
    curNonBlankChar = ';';
    if (inCaseLabel)
    {
        // The case label ends like a statement.
        inCaseLabel = false;
        ch = ';';
    }
    else if (cStyle || (isSharpStyle() && peekNextChar(line, static_cast<int>(i)) == ';'))
    {
        // A goto label moves its line out, unless it sits in a block opened
        // on this line (a one-line block), whose level the line never had.
        if (blocksOpenedOnLine <= blocksClosedOnLine)
        {
            if (labelIndentOn)
                --levelCount;
            else if (!lineBeginsWithOpenBrace)
                levelCount = 0;
        }
    }
    return false;
}

void PNBeautifier::parseWordWithoutHeader(const std::string& line, size_t& i)
{
    const int pos = static_cast<int>(i);
    const bool cStyle = isCStyle();

    if (!inTemplateArgs && !(cStyle && parenNesting > 0))
    {
        const std::string* preBlock = findHeaderKept(line, pos, preBlockTable, KEPT_PRE_BLOCK);
        if (preBlock != nullptr && !(cStyle && inEnum && preBlock == &PN_CLASS)
                && !(cStyle && isKeywordUsedAsName(line, i + preBlock->length(), preBlock)))
        {
            inClassHeader = true;
            inInitializerList = false;
            bool pushIt = true;
            if (isSharpStyle())
            {
                if (preBlock == &PN_WHERE)
                    pushIt = false;
                else if (preBlock == &PN_CLASS && !openHeaders.empty()
                         && openHeaders.back() == &PN_CLASS)
                    pushIt = false;
            }
            if (pushIt)
                openHeaders.push_back(preBlock);
            i += preBlock->length() - 1;
            return;
        }
        if (preBlock == nullptr && !cStyle && line[i] == 'r' && isRecordHeadAt(line, i))
        {
            // A record is a class (C# record class names the class twice).
            inClassHeader = true;
            inInitializerList = false;
            recordHeadSeen = isJavaStyle();
            openHeaders.push_back(&PN_CLASS);
            i += 5;
            return;
        }
    }

    const std::string* indentable = findHeaderKept(line, pos, indentableHeaderTable, KEPT_INDENTABLE);
    if (indentable != nullptr)
    {
        i += indentable->length() - 1;
        if (!afterOperatorKeyword && !inTemplateArgs && !isInNonInStatementArray)
        {
            registerInStatementIndent(line, static_cast<int>(i), extraSpaces, tabIncrement, 0,
                                      false);
            statementContinues = true;
        }
        return;
    }

    if (cStyle && findKeyword(line, pos, PN_OPERATOR))
        afterOperatorKeyword = true;

    if (cStyle && externCState == 1 && findKeyword(line, pos, PN_EXTERN))
        externCState = 2;

    if (findKeyword(line, pos, PN_NEW) && statementContinues && !continuationIndents.empty()
        && prevNonBlankChar == '=')
        continuationIndents.back() = 0;

    if (cStyle)
    {
        if (findKeyword(line, pos, PN_ASM) || findKeyword(line, pos, PN__ASM__))
        {
            inAsmStatement = true;
        }
        else if (findKeyword(line, pos, PN_MS_ASM) || findKeyword(line, pos, PN_MS__ASM))
        {
            const int n = peekNextChar(line, pos) == '_' ? 5 : 4;
            const char next = peekNextChar(line, pos + n);
            if (next == '{' || next == ' ')
                inAsmBlock = true;
            else
                inAsmLine = true;
        }
    }

    // Skip the whole word (the run getCurrentWord would return).
    skipRestOfWord(line, i);
}

void PNBeautifier::markKeywordStarts()
{
    const KeywordList* const tables[4] = {headerTable, preCommandTable, preBlockTable,
                                          indentableHeaderTable};
    keywordStarts = buildKeywordStarts(tables);
}

std::shared_ptr<const PNBeautifier::KeywordStarts> PNBeautifier::buildKeywordStarts(
    const KeywordList* const (&tables)[4])
{
    auto starts = std::make_shared<KeywordStarts>();
    auto mark = [&starts](const std::string& word) {
        const unsigned char firstByte = static_cast<unsigned char>(word[0]);
        const size_t first = static_cast<size_t>(firstByte) << 8;
        if (word.length() == 1)
        {
            for (size_t second = 0; second < 256; ++second)
                starts->pairs[first | second] = 1;
        }
        else
            starts->pairs[first | static_cast<unsigned char>(word[1])] = 1;
        bool plain = true;
        for (char ch : word)
            plain = plain && charclass::has(ch, charclass::NAME);
        const size_t length = word.length() < KeywordStarts::LONG ? word.length() : KeywordStarts::LONG;
        starts->lengths[firstByte] |= plain ? 1u << length : ~0u;
    };
    for (const KeywordList* table : tables)
    {
        if (table == nullptr)
            continue;
        for (const std::string* word : *table)
        {
            // An empty entry matches at every position: no word is skipped.
            if (word->empty())
                return nullptr;
            mark(*word);
        }
    }
    const std::string* words[] = {&PN_ENUM, &PN_OPERATOR, &PN_EXTERN, &PN_NEW,
                                  &PN_ASM, &PN__ASM__, &PN_MS_ASM, &PN_MS__ASM};
    for (const std::string* word : words)
        mark(*word);
    return starts;
}

} // namespace pelorn
