// PNEnhancer: construction, the start of a run and the per-line scan that
// follows literals, comments, macro tables, SQL declare sections and switches.
#include "enhancer/PNEnhancer.h"

#include "vocabulary/PNResource.h"

namespace pelorn {

namespace {

// The macros that open and close a message-map or event-table block. Any END
// name closes any table.
const std::string tableBeginNames[] = {"BEGIN_EVENT_TABLE", "BEGIN_DISPATCH_MAP",
                                       "BEGIN_EVENT_MAP", "BEGIN_MESSAGE_MAP",
                                       "BEGIN_PROPPAGEIDS"};
const std::string tableEndNames[] = {"END_EVENT_TABLE", "END_DISPATCH_MAP", "END_EVENT_MAP",
                                     "END_MESSAGE_MAP", "END_PROPPAGEIDS"};
const size_t tableNameCount = sizeof(tableBeginNames) / sizeof(tableBeginNames[0]);

} // namespace

PNEnhancer::PNEnhancer()
    : indentLength(4),
      tabLength(8),
      useTabs(false),
      forceTab(false),
      caseIndent(false),
      preprocessorIndent(false),
      emptyLineFill(false),
      inQuote(false),
      openQuoteChar('\''),
      quoteContinuesLine(false),
      inBlockComment(false),
      macroTableStartsNextLine(false),
      inMacroTable(false),
      sqlDeclareSectionStartsNextLine(false),
      inSqlDeclareSection(false),
      openSwitchCount(0),
      awaitingCaseBrace(false),
      pendingCaseUnindent(false),
      unindentAllowedThisLine(false),
      inNumber(false),
      digitSeparatorAt(std::string::npos),
      scannedLine(nullptr),
      blockMarksValid(false),
      blockFrom(0)
{
    buildScanClasses();
}

PNEnhancer::~PNEnhancer() = default;

void PNEnhancer::init(int fileTypeArg, int indentLengthArg, int tabLengthArg, bool useTabsArg,
                      bool forceTabArg, bool caseIndentArg, bool preprocessorIndentArg,
                      bool emptyLineFillArg)
{
    PNBase::init(fileTypeArg);
    buildScanClasses();
    indentLength = indentLengthArg;
    tabLength = tabLengthArg;
    useTabs = useTabsArg;
    forceTab = forceTabArg;
    caseIndent = caseIndentArg;
    preprocessorIndent = preprocessorIndentArg;
    emptyLineFill = emptyLineFillArg;

    inQuote = false;
    openQuoteChar = '\'';
    openQuote = LiteralShape();
    quoteContinuesLine = false;
    inBlockComment = false;
    macroTableStartsNextLine = false;
    inMacroTable = false;
    sqlDeclareSectionStartsNextLine = false;
    inSqlDeclareSection = false;

    openSwitchCount = 0;
    activeSwitch = switchVariables();
    enclosingSwitches.clear();
    awaitingCaseBrace = false;
    pendingCaseUnindent = false;
    unindentAllowedThisLine = false;

    inNumber = false;
    digitSeparatorAt = std::string::npos;
    scannedLine = nullptr;
    blockMarksValid = false;
}

void PNEnhancer::buildScanClasses()
{
    for (int c = 0; c < 256; ++c)
        scanClass[c] = isLegalNameChar(static_cast<char>(c)) ? SC_NAME : 0;
    for (int c = '0'; c <= '9'; ++c)
        scanClass[c] |= SC_DIGIT;
    for (const unsigned char c : {'B', 'E', 's'})
        scanClass[c] |= SC_WORD_TEST;
    for (const unsigned char c : {'\\', '"', '\'', '/', '\0'})
        scanClass[c] = SC_SPECIAL;
}

size_t PNEnhancer::wordLastChar(const std::string& line, size_t i) const
{
    size_t end = i;
    while (end < line.size() && isLegalNameChar(line[end]))
        ++end;
    return end > i ? end - 1 : i;
}

bool PNEnhancer::standsAtTableName(const std::string& line, size_t i,
                                   const std::string* names) const
{
    // The names of each group share their first four characters (BEGI, END_),
    // so most words need no comparison with each name.
    if (line.compare(i, 4, names[0], 0, 4) != 0)
        return false;
    for (size_t n = 0; n < tableNameCount; ++n)
    {
        if (findKeyword(line, static_cast<int>(i), names[n]))
            return true;
    }
    return false;
}

// The end of the run from i of bytes whose class, masked, equals value. It
// reads no byte past the first that ends the run, four at a time.
inline size_t PNEnhancer::skipRun(const char* text, size_t i, unsigned char mask,
                                  unsigned char value) const
{
    for (;;)
    {
        if ((scanClass[static_cast<unsigned char>(text[i])] & mask) != value)
            return i;
        if ((scanClass[static_cast<unsigned char>(text[i + 1])] & mask) != value)
            return i + 1;
        if ((scanClass[static_cast<unsigned char>(text[i + 2])] & mask) != value)
            return i + 2;
        if ((scanClass[static_cast<unsigned char>(text[i + 3])] & mask) != value)
            return i + 3;
        i += 4;
    }
}

inline size_t PNEnhancer::scanCode(const std::string& line, size_t i, bool switchesIgnored,
                                   bool& lineDone)
{
    // The line does not change here; the NUL after its end ends every run.
    const size_t length = line.size();
    const char* const text = line.data();

    // Only at the first position may a name character not begin a word (its
    // word began with a character taken by an escape), or begin one that
    // continues a number after a digit separator. Further on every name
    // character met follows one that is none.
    size_t numberGoesOnAt = std::string::npos;
    if ((scanClass[static_cast<unsigned char>(text[i])] & SC_NAME) != 0)
    {
        if (i > 0 && (scanClass[static_cast<unsigned char>(text[i - 1])] & SC_NAME) != 0)
        {
            while ((scanClass[static_cast<unsigned char>(text[i])] & SC_NAME) != 0)
                ++i;
        }
        else if (digitSeparatorAt != std::string::npos && digitSeparatorAt + 1 == i)
        {
            numberGoesOnAt = i;
        }
    }

    for (;;)
    {
        i = skipRun(text, i, 0xff, 0);
        if (i >= length)
        {
            lineDone = true;
            return i;
        }
        const unsigned char cls = scanClass[static_cast<unsigned char>(text[i])];
        if ((cls & SC_NAME) == 0)
            return i;

        // A word begins at i.
        const size_t end = skipRun(text, i + 1, SC_NAME, SC_NAME);
        if (i != numberGoesOnAt)
            inNumber = (cls & SC_DIGIT) != 0;
        if ((cls & SC_WORD_TEST) != 0)
        {
            const char first = text[i];
            if (first == 'B' && standsAtTableName(line, i, tableBeginNames))
            {
                macroTableStartsNextLine = true;
                lineDone = true;
                return i;
            }
            if (first == 'E' && standsAtTableName(line, i, tableEndNames))
            {
                inMacroTable = false;
                lineDone = true;
                return i;
            }
            if (first == 's' && findKeyword(line, static_cast<int>(i), PNResource::PN_SWITCH))
            {
                // The keyword is a whole word, so it ends at end. When the
                // switch is followed, the scan goes on character by character.
                enterSwitch();
                if (!switchesIgnored)
                {
                    lineDone = end >= length;
                    return end;
                }
            }
        }
        i = end;
    }
}

void PNEnhancer::enhance(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL)
{
    unindentAllowedThisLine = true;
    bool isEscaped = false;

    // The leading white space of a line that begins inside a literal spanning
    // lines is part of the literal: such a line is never indented or unindented.
    const bool lineBeginsInLiteral =
        inQuote && (openQuote.kind != LK_PLAIN || quoteContinuesLine);
    quoteContinuesLine = false;
    if (lineBeginsInLiteral)
        unindentAllowedThisLine = false;

    if (macroTableStartsNextLine)
    {
        inMacroTable = true;
        macroTableStartsNextLine = false;
    }
    if (sqlDeclareSectionStartsNextLine)
    {
        inSqlDeclareSection = true;
        sqlDeclareSectionStartsNextLine = false;
    }

    if (line.empty() && !inMacroTable && !inSqlDeclareSection && !emptyLineFill)
        return;

    // A case brace met at the end of the previous line starts its unindent here.
    if (pendingCaseUnindent)
    {
        ++activeSwitch.caseUnindentLevels;
        activeSwitch.caseBraceOpen = true;
        pendingCaseUnindent = false;
    }

    scannedLine = &line;
    blockMarksValid = false;
    inNumber = false;
    digitSeparatorAt = std::string::npos;

    // Outside literals and comments, while no switch is followed, the scan
    // goes from one special character or word to the next at once.
    const bool switchesIgnored =
        !lineIsInExecSQL && (caseIndent || (lineIsInPreprocessor && !preprocessorIndent));
    for (size_t i = 0; i < line.size(); ++i)
    {
        if (inBlockComment)
        {
            // Nothing inside a block comment counts: on to its end at once.
            // (No escape and no literal is open here.)
            const size_t close = line.find("*/", i);
            if (close == std::string::npos)
                break;
            inBlockComment = false;
            i = close + 1;
            continue;
        }
        if ((switchesIgnored || (openSwitchCount == 0 && !lineIsInExecSQL)) && !inQuote
                && !isEscaped)
        {
            bool lineDone = false;
            i = scanCode(line, i, switchesIgnored, lineDone);
            if (lineDone)
                break;
        }

        const char ch = line[i];
        if (ch == ' ' || ch == '\t')
        {
            // Blanks change nothing: the whole run (an indentation, mostly)
            // is passed at once.
            while (i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t'))
                ++i;
            continue;
        }

        // Raw strings, text blocks and verbatim strings end by their own rules.
        if (inQuote && openQuote.kind != LK_PLAIN)
        {
            const size_t end = findLiteralEnd(line, i, openQuoteChar, openQuote);
            if (end == std::string::npos)
                break;
            inQuote = false;
            i = end;
            continue;
        }

        if (isEscaped)
        {
            isEscaped = false;
            continue;
        }

        if (ch == '\\')
        {
            if (i + 1 < line.size() && line[i + 1] == '\\')
                ++i;
            else
                isEscaped = true;
            continue;
        }
        if (ch == '"' || ch == '\'')
        {
            if (!inQuote)
            {
                if (ch == '\'' && isDigitSeparator(line, i, inNumber))
                {
                    digitSeparatorAt = i;
                    continue;
                }
                inQuote = true;
                openQuoteChar = ch;
                i = openLiteral(line, i, openQuote);
            }
            else if (ch == openQuoteChar)
            {
                inQuote = false;
            }
            continue;
        }

        if (inQuote)
        {
            // Inside a plain literal only a backslash or the closing quote
            // counts: on to the character before the next of them.
            while (i + 1 < line.size() && line[i + 1] != '\\' && line[i + 1] != openQuoteChar)
                ++i;
            continue;
        }

        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (ch == '/' && next == '/')
            break;
        if (ch == '/' && next == '*')
        {
            inBlockComment = true;
            ++i;
            continue;
        }

        const bool wordBegins = isCharPotentialHeader(line, i);
        if (wordBegins)
        {
            // Digits after a digit separator continue the same number.
            if (digitSeparatorAt == std::string::npos || digitSeparatorAt + 1 != i)
                inNumber = isDigit(ch);

            if (ch == 'B' && standsAtTableName(line, i, tableBeginNames))
            {
                macroTableStartsNextLine = true;
                break;
            }
            if (ch == 'E' && standsAtTableName(line, i, tableEndNames))
            {
                inMacroTable = false;
                break;
            }
        }

        // An EXEC SQL line is examined only from its first significant character.
        if (lineIsInExecSQL)
        {
            if (isBeginDeclareSectionSQL(line, i))
                sqlDeclareSectionStartsNextLine = true;
            if (isEndDeclareSectionSQL(line, i))
                inSqlDeclareSection = false;
            break;
        }

        if (wordBegins && findKeyword(line, static_cast<int>(i), PNResource::PN_SWITCH))
        {
            enterSwitch();
            i += PNResource::PN_SWITCH.size() - 1;
            continue;
        }

        if (caseIndent || openSwitchCount == 0 || (lineIsInPreprocessor && !preprocessorIndent))
        {
            // On to the last character of the word.
            if (wordBegins)
                while (i + 1 < line.size() && isLegalNameChar(line[i + 1]))
                    ++i;
            continue;
        }
        i = processSwitchBlock(line, i);
    }
    scannedLine = nullptr;

    // A backslash that ends a line inside a plain literal continues the literal.
    if (inQuote && openQuote.kind == LK_PLAIN && isEscaped)
        quoteContinuesLine = true;

    if ((inMacroTable || inSqlDeclareSection) && !lineBeginsInLiteral
            && (line.empty() || line[0] != '#'))
        indentLine(line, 1);

    if (unindentAllowedThisLine && activeSwitch.caseUnindentLevels > 0)
        unindentLine(line, activeSwitch.caseUnindentLevels);
}

} // namespace pelorn
