// beautify: the per-line procedure of the indentation engine. It prepares the
// line, routes preprocessor lines, takes the levels of the open structure,
// lets the scanner update the structure, corrects the level count for
// braces, class and switch bodies and #define bodies, and builds the new
// leading white space.
#include "beautifier/PNBeautifier.h"

#include <cstring>

// The levels of the open structure are counted, and the new leading white
// space is built, at every line from the one caller; inlined there they cost
// no call.
#if defined(__GNUC__) || defined(__clang__)
#define PN_LINE_STEP inline __attribute__((always_inline))
#else
#define PN_LINE_STEP inline
#endif

namespace pelorn {

namespace {

bool beginsWith(const std::string& text, char ch)
{
    return !text.empty() && text[0] == ch;
}

// word stands at pos of line, compared in place (pos is inside the line).
template<size_t N>
bool textAt(const std::string& line, size_t pos, const char (&word)[N])
{
    return line.length() - pos >= N - 1 && std::memcmp(line.data() + pos, word, N - 1) == 0;
}

} // namespace

std::string PNBeautifier::preLineWS(int spaces, int levels) const
{
    return indentedLine(spaces, levels, std::string());
}

std::string PNBeautifier::indentedLine(int spaces, int levels, const std::string& text) const
{
    std::string result;
    indentedLineInto(spaces, levels, text, result);
    return result;
}

PN_LINE_STEP void PNBeautifier::indentedLineInto(int spaces, int levels, const std::string& text,
                                                 std::string& out) const
{
    const size_t levelCount = levels > 0 ? static_cast<size_t>(levels) : 0;
    const size_t blanks = spaces > 0 ? static_cast<size_t>(spaces) : 0;
    const size_t unitLength = indentUnit.size();
    const size_t levelsLength = unitLength * levelCount;
    // The unit is one tab or a run of blanks (the only units the settings
    // make): then the levels are one run of that character, and the line is
    // made in one fill and one copy.
    if (unitLength > 0)
    {
        const size_t prefix = levelsLength + blanks;
        const size_t total = prefix + text.size();
        // out mostly holds the line before. As long as this one or longer,
        // it is cut to length (in place, no library call) and written over;
        // longer than the white space only, it is cut to that and the text
        // is appended; otherwise one fill makes the room.
        const size_t held = out.size();
        const bool appendText = held < total && held >= prefix;
        char* bytes;
        if (held >= prefix)
        {
            out.erase(appendText ? prefix : total);
            bytes = &out[0];
            // Some levels, and (as always here) no more than out held: the
            // one test tells the compiler both.
            if (levelsLength - 1 < held)
                std::memset(bytes, indentUnit[0], levelsLength);
        }
        else
        {
            out.assign(total, indentUnit[0]);
            bytes = &out[0];
        }
        if (blanks > 0)
            std::memset(bytes + levelsLength, ' ', blanks);
        if (appendText)
            out.append(text);
        else if (!text.empty())
            std::memcpy(bytes + prefix, text.data(), text.size());
        return;
    }
    out.clear();
    out.reserve(levelsLength + blanks + text.size());
    for (size_t i = 0; i < levelCount; i++)
        out += indentUnit;
    out.append(blanks, ' ');
    out += text;
}

std::string PNBeautifier::beautify(const std::string& originalLine)
{
    std::string result;
    beautifyInto(originalLine, result);
    return result;
}

void PNBeautifier::beautifyInto(const std::string& originalLine, std::string& out)
{
    // The text of a line comment that the line before continued.
    if (lineCommentContinues)
    {
        const size_t last = findLastNonBlank(originalLine);
        lineCommentContinues = last != std::string::npos && originalLine[last] == '\\';
        out = originalLine;
        return;
    }
    // 1. What the previous line left, and the resets of a new line.
    // A line that begins inside a raw literal passes through like a line
    // inside a continued verbatim string.
    const bool continuedQuote = inVerbatimQuote || quoteContinues || inRawLiteral;
    const bool startsInComment = inBlockComment;
    // While a copy beautifies a branch, the literal it reads decides: a line
    // inside its raw, verbatim or continued literal is literal text even
    // when it begins with '#'. (Inside a continued directive, the directive
    // itself goes on, as a #define body does to its last line.)
    const PNBeautifier* const delegate = !inDefineBody && delegateCopies && !delegateCopies->empty()
            ? delegateCopies->back().get() : nullptr;
    const bool delegateInLiteral = delegate != nullptr
            && (delegate->inRawLiteral
                || (!preprocessorContinues && (delegate->inVerbatimQuote || delegate->quoteContinues)));
    precedingHeader = nullptr;
    latestHeader = nullptr;
    inTrailingComment = trailingCommentOpen;
    classBodySeen = false;
    switchBodySeen = false;
    lineBeginsWithOpenBrace = false;
    inAsmLine = false;
    lineBeginsWithLineComment = false;
    lineBeginsWithBlockComment = false;
    staticBlockIndented = false;
    quoteContinues = false;
    braceLineAdjustable = true;
    levelCount = 0;
    extraSpaces = blockBaseSpaces;
    armOutdentOnLine = false;
    blocksOpenedOnLine = 0;
    blocksClosedOnLine = 0;

    // 2. The working text: the line itself when preparing it would change
    // nothing, otherwise the prepared copy in workLine.
    std::string& scratch = workLine.text;
    scratch.clear();
    const std::string* text = &scratch;
    if (continuedQuote)
        text = &originalLine;    // literal text, a line of one blank included
    else if (!startsInComment && !isInExecSQLLine)
    {
        const std::string_view kept = trimmedView(originalLine);
        if (kept.size() == originalLine.size())
            text = &originalLine;
        else
            scratch.assign(kept.data(), kept.size());
        const std::string& trimmed = *text;
        lineBeginsWithOpenBrace = beginsWith(trimmed, '{');
        lineBeginsWithBraceComment = false;
        size_t first = 0;
        while (first < trimmed.size()
               && (trimmed[first] == ' ' || trimmed[first] == '\t' || trimmed[first] == '{'))
            first++;
        if (first < trimmed.size())
        {
            if (isPairAt(trimmed, first, '/', '/'))
                lineBeginsWithLineComment = true;
            else if (isPairAt(trimmed, first, '/', '*'))
            {
                lineBeginsWithBlockComment = true;
                const size_t code = findNonBlank(trimmed);
                if (code != std::string::npos && trimmed[code] == '{')
                    lineBeginsWithBraceComment = true;
            }
        }
    }
    else
    {
        size_t last = findLastNonBlank(originalLine);
        if (last != std::string::npos)
        {
            if (last + 1 == originalLine.length())
                text = &originalLine;
            else
                scratch.assign(originalLine, 0, last + 1);
        }
    }

    // 3. Empty lines.
    if (text->empty())
    {
        if (!preprocessorContinues)
        {
            if (fillEmptyLines && !continuedQuote && (!openHeaders.empty() || inEnum))
            {
                out = preLineWS(lastLineExtraSpaces, lastLineLevels);
                return;
            }
            out.clear();
            return;
        }
        scratch.assign(1, ' ');
        text = &scratch;
    }
    const std::string& line = *text;

    // 4. Preprocessor lines. A directive whose word follows the '#' at once
    // and begins with a name character other than 'r', 'e' or 'p' (#define,
    // #if, #include, ...) is none of those indented like code.
    const auto directiveStart = [&line]() { return line.size() > 1 ? line[1] : ' '; };
    const auto indentedDirective = [this, &line, &directiveStart]() {
        const char first = directiveStart();
        if (charclass::has(first, charclass::NAME) && first != 'r' && first != 'e' && first != 'p')
            return false;
        return isIndentedPreprocessor(line, 0);
    };
    if (!startsInComment && !continuedQuote && !delegateInLiteral
            && ((line[0] == '#' && !indentedDirective()) || preprocessorContinues))
    {
        // Only a #define (with preprocessor indentation) and the
        // conditionals, which all begin with 'i' or 'e', change anything
        // there: a directive whose word follows the '#' at once and begins
        // with another letter (#define without it, #undef, #pragma) is
        // passed by.
        const auto mayChange = [this, &directiveStart]() {
            const char first = directiveStart();
            return preprocessorIndentOn || !charclass::has(first, charclass::LETTER) || first == 'i'
                    || first == 'e';
        };
        if (line[0] == '#' && mayChange())
            processPreProcessor(line);
        preprocessorContinues = line[line.length() - 1] == '\\';
        const bool commentOpenBefore = preprocessorCommentOpen;
        // Outside a comment, a line without a '/' or a '"' opens neither a
        // comment nor a raw literal: both trackings below leave it alone.
        const bool needsTracking = commentOpenBefore || holdsSlashOrQuote(line);
        if (needsTracking && isInPreprocessorUnterminatedComment(line))
            preprocessorContinues = true;
        if (!preprocessorContinues && defineCopyActive && !inDefineBody)
        {
            // The last line of a multi-line #define: its copy beautifies it
            // and is then destroyed.
            defineCopyActive = false;
            if (delegateCopies && !delegateCopies->empty())
            {
                std::unique_ptr<PNBeautifier> defineCopy = std::move(delegateCopies->back());
                delegateCopies->pop_back();
                defineCopy->beautifyInto(originalLine, out);
                spareCopy(std::move(defineCopy));
                return;
            }
        }
        if (!inDefineBody && !defineCopyActive)
        {
            // A raw literal the directive leaves open is read by the engine
            // that beautifies the next lines.
            PNBeautifier& reader = delegateCopies && !delegateCopies->empty()
                    ? *delegateCopies->back() : *this;
            if (needsTracking)
                reader.trackRawLiteralOnDirective(line, commentOpenBefore);
            // The line as written (no white space added), into out's
            // storage as the indented lines are.
            indentedLineInto(0, 0, originalLine, out);
            return;
        }
    }

    // 5. Lines of a delegated branch or #define body go to the back copy.
    if (!inDefineBody && delegateCopies && !delegateCopies->empty())
    {
        PNBeautifier& copy = *delegateCopies->back();
        copy.runInIndentChars = runInIndentChars;
        copy.lineCommentNoBeautify = lineCommentNoBeautify;
        copy.elseHeaderFollowsComment = elseHeaderFollowsComment;
        copy.isInNonInStatementArray = isInNonInStatementArray;
        copy.isSharpAccessor = isSharpAccessor;
        copy.isSharpDelegateOrUnchecked = isSharpDelegateOrUnchecked;
        copy.isInExtern = isInExtern;
        copy.isFunctionBodyBrace = isFunctionBodyBrace;
        copy.isInExecSQLLine = isInExecSQLLine;
        copy.isInStructAccessModified = isInStructAccessModified;
        copy.beautifyInto(originalLine, out);
        isFunctionBodyBrace = copy.isFunctionBodyBrace;
        // Whether the line came back as written is the copy's to tell.
        inTrailingComment = copy.inTrailingComment;
        return;
    }

    // A statement macro on the line before ends its statement here.
    const bool beginsStatement = !startsInComment && !continuedQuote && endPendingStatementMacro(line);

    // A class head's word that named the type of a declaration.
    if (inClassHeader && isCStyle() && !startsInComment && !lineBeginsWithBlockComment
            && continuesTypeDeclaration(line))
        endTypeDeclarationHead();

    // 6.-8. The levels of the open structure.
    if (!continuationIndents.empty())
        extraSpaces = continuationIndents.back();
    computePreliminaryIndentation();
    const size_t headerCountBefore = openHeaders.size();
    const size_t headerCount = openHeaders.size();

    // 9. A closing brace of a class or switch body.
    if (!startsInComment && isCStyle() && classBodySeen && classIndentOn && headerCount >= 2
            && openHeaders[headerCount - 2] == &PN_CLASS
            && openHeaders[headerCount - 1] == &PN_OPEN_BRACKET
            && beginsWith(line, '}') && braceIsBlock.back())
        levelCount--;
    else if (!startsInComment && switchBodySeen && switchIndentOn && headerCount >= 2
             && openHeaders[headerCount - 2] == &PN_SWITCH
             && openHeaders[headerCount - 1] == &PN_OPEN_BRACKET
             && beginsWith(line, '}'))
        levelCount--;

    // 10. Continuation lines of a class header or initializer list.
    if (inClassHeader)
    {
        if (!startsInComment && !lineBeginsWithBlockComment)
        {
            if (isCStyle() && !isClassAccessModifier(line))
            {
                classHeaderIndented = true;
                levelCount += classInitializerLevels;
            }
            else if (blockIndentOn && !lineBeginsWithOpenBrace)
                levelCount++;
        }
        else if (!lineBeginsWithOpenBrace)
            levelCount--;
    }

    // 11. A "{ /*" line in a class body.
    if (classBodySeen && classIndentOn && lineBeginsWithBraceComment && !lineBeginsWithBlockComment
            && headerCount >= 2 && openHeaders[headerCount - 2] == &PN_CLASS)
        levelCount--;

    // 12.-14.
    const bool braceFollowsHeader = !openHeaders.empty() && beginsWith(line, '{')
            && !(openHeaders.back() == &PN_OPEN_BRACKET && pendingStaticHeader == nullptr);
    if (inHeaderParens)
        levelCount--;
    if (externCState > 2)
        levelCount--;
    if (armPending && !startsInComment)
        outdentSwitchExpressionArm(line);
    outdentArmSwitchBrace();
    // The lines of a block opened on an arm's line are laid out from the
    // arm, which stands a level out.
    levelCount -= static_cast<int>(armLineBlocks.size());

    // 15. The scanner updates the structure.
    parseCurrentLine(line);
    headTailLineEnded = isCStyle() && followsHeadTailWords(line, line.length());
    if (beginsStatement)
        noteStatementMacro(line);

    // A line that ends inside a raw or verbatim literal keeps its trailing
    // blanks: they are text of the literal.
    if ((inRawLiteral || inVerbatimQuote) && !continuedQuote && !startsInComment && !isInExecSQLLine
            && !line.empty() && !isWhiteSpace(line.back()))
    {
        const size_t last = findLastNonBlank(originalLine);
        if (last != std::string::npos && last + 1 < originalLine.length())
        {
            if (text != &scratch)
                scratch.assign(line);
            scratch.append(originalLine, last + 1, std::string::npos);
            text = &scratch;
        }
    }
    const std::string& finalLine = *text;

    // 16. Brace-line adjustments: the first that applies takes one level.
    if (!startsInComment)
    {
        const size_t count = openHeaders.size();
        const bool opensAndClosesAll = blocksOpenedOnLine > 0 && blocksOpenedOnLine <= blocksClosedOnLine;
        if (!blockIndentOn && beginsWith(finalLine, '{') && count < headerCountBefore && braceFollowsHeader
                && blocksOpenedOnLine > 0 && blocksClosedOnLine >= blocksOpenedOnLine
                && braceLineAdjustable)
            levelCount--;
        else if (!blockIndentOn && beginsWith(finalLine, '{') && !opensAndClosesAll && count >= 2
                 && openHeaders[count - 2] != &PN_OPEN_BRACKET && braceLineAdjustable)
            levelCount--;
        else if (count > headerCountBefore + 1 && !blockIndentOn && beginsWith(finalLine, '{')
                 && !opensAndClosesAll && count >= 3 && openHeaders[count - 3] != &PN_OPEN_BRACKET
                 && braceLineAdjustable)
            levelCount--;
        else if (beginsWith(finalLine, '}') && braceLineAdjustable)
            levelCount--;
        else if (!finalLine.empty() && blocksOpenedOnLine > 0 && blocksOpenedOnLine == blocksClosedOnLine
                 && staticBlockIndented)
            levelCount--;
        else if (!lineBeginsWithBlockComment && classHeaderIndented && !blockIndentOn && !finalLine.empty()
                 && blocksOpenedOnLine == 0 && blocksClosedOnLine == 0 && !openHeaders.empty()
                 && openHeaders.back() == &PN_CLASS)
            levelCount--;
    }

    // 17.-18.
    if (levelCount < 0)
        levelCount = 0;
    if (!startsInComment && bracketIndentOn && braceLineAdjustable
            && (beginsWith(finalLine, '{') || beginsWith(finalLine, '}')))
        levelCount++;

    // 19. Lines of a #define body lose the levels of the #define line.
    if (inDefineBody)
    {
        if (beginsWith(finalLine, '#'))
        {
            const std::string_view directive = trimmedView(std::string_view(finalLine).substr(1));
            if (directive.substr(0, 6) == "define")
            {
                if (!continuationIndents.empty() && continuationIndents.back() > 0)
                    defineLevelOffset = levelCount;
                else
                {
                    defineLevelOffset = levelCount - 1;
                    levelCount--;
                }
            }
        }
        levelCount -= defineLevelOffset;
    }

    // 20.-21.
    if (levelCount < 0)
        levelCount = 0;
    if (lineCommentNoBeautify || inTrailingComment || continuedQuote)
    {
        extraSpaces = 0;
        levelCount = 0;
    }

    // 22. Forced tabs: levels and continuation columns become whole tabs of
    // tabWidth columns, the rest blanks. A negative continuation adds no
    // blanks here either.
    if (forceTabs && indentWidth > 0)
    {
        const int spaces = extraSpaces > 0 ? extraSpaces : 0;
        const int width = tabWidth > 0 ? tabWidth : indentWidth;
        if (width == indentWidth)
        {
            levelCount += spaces / indentWidth;
            extraSpaces = spaces % indentWidth;
        }
        else
        {
            const int total = indentWidth * levelCount + spaces;
            levelCount = total / width;
            extraSpaces = total % width;
        }
    }

    // 23.
    indentedLineInto(extraSpaces, levelCount, finalLine, out);
    lastLineExtraSpaces = extraSpaces;
    lastLineLevels = levelCount;
}

PN_LINE_STEP void PNBeautifier::computePreliminaryIndentation()
{
    // Every entry adds a level, except (without block indent) a block brace
    // that follows an entry other than a block brace, or (with block indent)
    // the headers of declarations; only a block brace after another entry
    // can adjust more. What an entry adds depends on it and the one below
    // it, so the sums up to the entries unchanged since the last line are
    // taken as they are: a deep structure costs nothing per line.
    const PNHeaderStack::Entry* headers = openHeaders.data();
    const size_t count = openHeaders.size();
    const std::string* const openBracket = &PN_OPEN_BRACKET;
    const bool blockIndent = blockIndentOn;
    const bool namespaceOutdent = !isJavaStyle() && !namespaceIndentOn;
    const bool cStyle = isCStyle();
    const bool classIndent = classIndentOn;
    const bool switchIndent = switchIndentOn;
    const unsigned key = 1u | (blockIndent ? 2u : 0u) | (namespaceOutdent ? 4u : 0u)
            | (cStyle ? 8u : 0u) | (classIndent ? 16u : 0u) | (switchIndent ? 32u : 0u);
    size_t from = std::min(openHeaders.unchangedCount(), levelSums.size());
    if (key != levelSumsKey)
    {
        levelSumsKey = key;
        from = 0;
    }
    levelSums.resize(count);
    for (size_t i = from; i < count; i++)
    {
        const std::string* header = headers[i];
        LevelSum sum = i == 0 ? LevelSum{0, false} : levelSums[i - 1];
        if (!blockIndent
                || (header != &PN_NAMESPACE && header != &PN_CLASS && header != &PN_STRUCT
                    && header != &PN_UNION && header != &PN_INTERFACE && header != &PN_THROWS
                    && header != &PN_STATIC))
            sum.levels++;
        const std::string* before = i == 0 ? nullptr : headers[i - 1];
        if (header == openBracket && before != nullptr && before != openBracket)
        {
            if (!blockIndent)
                sum.levels--;
            if (namespaceOutdent && before == &PN_NAMESPACE)
                sum.levels--;
            if (cStyle && before == &PN_CLASS)
            {
                if (classIndent)
                    sum.levels++;
            }
            else if (switchIndent && i >= 2 && before == &PN_SWITCH)
            {
                sum.levels++;
                sum.switchBody = true;
            }
        }
        levelSums[i] = sum;
    }
    openHeaders.markRead();
    if (count == 0)
        return;
    levelCount += levelSums[count - 1].levels;
    // The class body test is made at every entry: the last one decides.
    classBodySeen = cStyle && count >= 2 && headers[count - 1] == openBracket
            && headers[count - 2] == &PN_CLASS;
    if (levelSums[count - 1].switchBody)
        switchBodySeen = true;
}

bool PNBeautifier::isClassAccessModifier(const std::string& line) const
{
    size_t first = findNonBlank(line);
    if (first == std::string::npos)
        return false;
    return textAt(line, first, "public ") || textAt(line, first, "private ")
            || textAt(line, first, "protected ");
}

} // namespace pelorn
