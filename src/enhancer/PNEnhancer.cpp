// PNEnhancer: construction, the start of a run and the per-line scan that
// follows literals, comments, macro tables, SQL declare sections and switches.
#include "enhancer/PNEnhancer.h"

#include <cstring>

#include "vocabulary/PNResource.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The scan of code is called for nearly every line and every special
// character; inlined into the line loop it costs no call.
#if defined(__GNUC__)
#define PN_ENHANCER_INLINE __attribute__((always_inline)) inline
#else
#define PN_ENHANCER_INLINE inline
#endif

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
      carried(),
      openQuoteChar('\''),
      quoteContinuesLine(false),
      openSwitchCount(0),
      unindentAllowedThisLine(false),
      lineKeptAsWritten(false),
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

    carried = CarriedFlags();
    openQuoteChar = '\'';
    openQuote = LiteralShape();
    quoteContinuesLine = false;

    openSwitchCount = 0;
    activeSwitch = switchVariables();
    enclosingSwitches.clear();
    unindentAllowedThisLine = false;
    lineKeptAsWritten = false;

    inNumber = false;
    digitSeparatorAt = std::string::npos;
    scannedLine = nullptr;
    blockMarksValid = false;
}

void PNEnhancer::buildScanClasses()
{
    // The classes of every byte apart from '$' and '@', whose class depends
    // on the language: the same for every enhancer, so made once.
    struct Classes
    {
        unsigned char of[256];
    };
    static const Classes base = [] {
        Classes made{};
        for (int c = 0; c < 256; ++c)
            made.of[c] = charclass::has(static_cast<char>(c), charclass::NAME) ? SC_NAME : 0;
        for (int c = '0'; c <= '9'; ++c)
            made.of[c] |= SC_DIGIT;
        for (const unsigned char c : {'B', 'E', 's'})
            made.of[c] |= SC_WORD_TEST;
        for (const unsigned char c : {'c', 'd'})
            made.of[c] |= SC_CASE_TEST;
        for (const unsigned char c : {'\\', '"', '\'', '/', '\0'})
            made.of[c] = SC_SPECIAL;
        made.of[static_cast<unsigned char>('{')] = SC_BRACE;
        made.of[static_cast<unsigned char>('}')] = SC_BRACE;
        return made;
    }();
    std::memcpy(scanClass, base.of, sizeof scanClass);
    // No other class marks '$' or '@'.
    for (const unsigned char c : {'$', '@'})
        scanClass[c] = isLegalNameChar(static_cast<char>(c)) ? SC_NAME : 0;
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

namespace {

// The second byte of the pair that a candidate first byte begins, by the
// first byte (0 for the other bytes).
struct PairSeconds
{
    char of[256];
};
constexpr PairSeconds makePairSeconds()
{
    PairSeconds made{};
    made.of[static_cast<unsigned char>('s')] = 'w';
    made.of[static_cast<unsigned char>('B')] = 'E';
    made.of[static_cast<unsigned char>('E')] = 'N';
    made.of[static_cast<unsigned char>('c')] = 'a';
    made.of[static_cast<unsigned char>('d')] = 'e';
    return made;
}
constexpr PairSeconds pairSeconds = makePairSeconds();

} // namespace

#if defined(__SSE2__)
namespace {

// The searches in blocks, on a line of at least sixteen bytes: the first
// position whose bit is set in the mask that blockMask(at) gives for the
// sixteen positions from at and that keep(position) keeps. Sixteen
// positions at a time: their bytes and the one after the last lie within
// the line and its NUL. searchFullBlocks takes the blocks that fit from i
// on and leaves i after them; length when they hold none.
template <typename BlockMask, typename Keep>
PN_ENHANCER_INLINE size_t searchFullBlocks(size_t& i, size_t length, const BlockMask& blockMask,
                                           const Keep& keep)
{
    for (; i + 16 <= length; i += 16)
    {
        unsigned mask = blockMask(i);
        // Most blocks hold nothing: their loop goes straight on.
        if (__builtin_expect(mask != 0, 0))
        {
            do
            {
                const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
                if (keep(at))
                    return at;
                mask &= mask - 1;
            } while (mask != 0);
        }
    }
    return length;
}

// The rest from i, fewer than sixteen positions: the last sixteen bytes of
// the line are taken as one block, its positions before i left out.
template <typename BlockMask, typename Keep>
PN_ENHANCER_INLINE size_t searchLastBlock(size_t i, size_t length, const BlockMask& blockMask,
                                          const Keep& keep)
{
    const size_t last = length - 16;
    for (unsigned mask = blockMask(last) & (~0u << (i - last)); mask != 0; mask &= mask - 1)
    {
        const size_t at = last + static_cast<size_t>(__builtin_ctz(mask));
        if (keep(at))
            return at;
    }
    return length;
}

} // namespace
#endif

// Whether the scan has to look at the candidate at: a special byte or a
// brace, or a pair that begins a word. A pair inside a word (EN in OPEN, sw
// in answer) changes nothing.
PN_ENHANCER_INLINE bool PNEnhancer::settlesCandidate(const char* text, size_t at) const
{
    return (scanClass[static_cast<unsigned char>(text[at])] & (SC_SPECIAL | SC_BRACE)) != 0
           || at == 0 || (scanClass[static_cast<unsigned char>(text[at - 1])] & SC_NAME) == 0;
}

// The first position from i that holds a special byte or begins a word with
// one of the pairs "sw", "BE" and "EN" (with which the switch keyword and
// the table names begin); inside a followed switch also a brace or a word
// that begins with one of the pairs "ca" and "de" (case, default). The NUL
// after the line's end is special, so the search ends there at the latest;
// no byte past it is read. (The blocks leave a NUL inside the line out:
// there it changes nothing.)
template <bool inSwitch>
PN_ENHANCER_INLINE size_t PNEnhancer::nextCandidate(const char* text, size_t i, size_t length) const
{
#if defined(__SSE2__)
    if (length >= 16)
    {
        const auto blockMask = [text](size_t at) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i next =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 1));
            const auto is = [](__m128i bytes, char ch) {
                return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(ch));
            };
            const auto pair = [&](char first, char second) {
                return _mm_and_si128(is(here, first), is(next, second));
            };
            __m128i found = _mm_or_si128(_mm_or_si128(is(here, '\\'), is(here, '"')),
                                         _mm_or_si128(is(here, '\''), is(here, '/')));
            found = _mm_or_si128(found, _mm_or_si128(pair('s', 'w'),
                                                     _mm_or_si128(pair('B', 'E'), pair('E', 'N'))));
            if (inSwitch)
                found = _mm_or_si128(found,
                                     _mm_or_si128(_mm_or_si128(is(here, '{'), is(here, '}')),
                                                  _mm_or_si128(pair('c', 'a'), pair('d', 'e'))));
            return static_cast<unsigned>(_mm_movemask_epi8(found));
        };
        const auto keep = [this, text](size_t at) { return settlesCandidate(text, at); };
        const size_t at = searchFullBlocks(i, length, blockMask, keep);
        if (at < length || i >= length)
            return at;
        return searchLastBlock(i, length, blockMask, keep);
    }
#else
    (void) length;
#endif
    const unsigned char stops = inSwitch ? SC_SPECIAL | SC_BRACE : SC_SPECIAL;
    const unsigned char firsts = inSwitch ? SC_WORD_TEST | SC_CASE_TEST : SC_WORD_TEST;
    for (;; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const unsigned char cls = scanClass[byte];
        if ((cls & (stops | firsts)) != 0
                && ((cls & stops) != 0
                    || (text[i + 1] == pairSeconds.of[byte] && settlesCandidate(text, i))))
            return i;
    }
}

template <bool inSwitch>
PN_ENHANCER_INLINE size_t PNEnhancer::scanCode(const std::string& line, size_t i, size_t at,
                                               bool switchesIgnored, bool& lineDone)
{
    // The line does not change here.
    const size_t length = line.size();
    const char* const text = line.data();
    const size_t from = i;
    for (;; at = nextCandidate<inSwitch>(text, i, length))
    {
        if (at >= length)
        {
            // The number state is not needed past the line.
            lineDone = true;
            return at;
        }
        if ((scanClass[static_cast<unsigned char>(text[at])] & (SC_SPECIAL | SC_BRACE)) != 0)
        {
            if (isCStyle())
                settleNumber(text, from, at);
            return at;
        }
        if (at == 0 || (scanClass[static_cast<unsigned char>(text[at - 1])] & SC_NAME) == 0)
        {
            // A word begins with the pair.
            const char first = text[at];
            if (first == 'B' && standsAtTableName(line, at, tableBeginNames))
            {
                carried.macroTableStartsNextLine = true;
                lineDone = true;
                return at;
            }
            if (first == 'E' && standsAtTableName(line, at, tableEndNames))
            {
                carried.inMacroTable = false;
                lineDone = true;
                return at;
            }
            if (first == 's' && findKeyword(line, static_cast<int>(at), PNResource::PN_SWITCH))
            {
                // When the switch is followed, the scan goes on from after
                // the keyword, the last word begun, in the switch's mode.
                enterSwitch();
                if (!switchesIgnored)
                {
                    inNumber = false;
                    const size_t end = at + PNResource::PN_SWITCH.size();
                    lineDone = end >= length;
                    return end;
                }
            }
            // A case label is handled character by character from its word.
            if (inSwitch && (first == 'c' || first == 'd')
                    && (findKeyword(line, static_cast<int>(at), PNResource::PN_CASE)
                        || findKeyword(line, static_cast<int>(at), PNResource::PN_DEFAULT)))
            {
                if (isCStyle())
                    settleNumber(text, from, at);
                return at;
            }
        }
        i = at + 1;
    }
}

// The number state at the special character at `at` is that of the last word
// that began in [from, at): whether it begins with a digit. Only the word at
// from may not begin there (when its first character was taken by an escape)
// or continue a number after a digit separator; then, and when no word began,
// the state stays. Only the C and C++ digit separator asks for the state, so
// the scan settles it for those languages alone.
inline void PNEnhancer::settleNumber(const char* text, size_t from, size_t at)
{
    size_t k = at;
    while (k > from && (scanClass[static_cast<unsigned char>(text[k - 1])] & SC_NAME) == 0)
        --k;
    if (k == from)
        return;
    size_t start = k - 1;
    while (start > from && (scanClass[static_cast<unsigned char>(text[start - 1])] & SC_NAME) != 0)
        --start;
    if (start == from)
    {
        if (from > 0 && (scanClass[static_cast<unsigned char>(text[from - 1])] & SC_NAME) != 0)
            return;
        if (digitSeparatorAt != std::string::npos && digitSeparatorAt + 1 == from)
            return;
    }
    inNumber = (scanClass[static_cast<unsigned char>(text[start])] & SC_DIGIT) != 0;
}

namespace {

// The number of blanks that begin a line of at least sixteen bytes, up to
// sixteen; 0 for a shorter line. Blanks are no candidates of the scan of
// code, so that the blocks of its search may begin after the indentation.
PN_ENHANCER_INLINE size_t leadingBlanks(const std::string& line)
{
#if defined(__SSE2__)
    if (line.size() >= 16)
    {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
        const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8(' ')),
                         _mm_cmpeq_epi8(here, _mm_set1_epi8('\t')))));
        return static_cast<size_t>(__builtin_ctz(~blanks));
    }
#else
    (void) line;
#endif
    return 0;
}

} // namespace

void PNEnhancer::enhance(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL,
                         bool keptAsWritten)
{
    // Most lines begin in code, with nothing carried from the line before,
    // and hold no candidate of the scan of code at all (an empty line holds
    // none either): such a line is settled by the one search. A line whose
    // search meets a candidate goes on from it.
    lineKeptAsWritten = keptAsWritten || (lineIsInPreprocessor && !preprocessorIndent);
    const std::uint64_t flags = carriedBits(carried);
    if (flags != 0 || lineIsInExecSQL)
    {
        enhanceCarried(line, lineIsInPreprocessor, lineIsInExecSQL);
        return;
    }
    const size_t length = line.size();
    const bool inSwitch = followsSwitch(lineIsInPreprocessor);
    const size_t from = leadingBlanks(line);
    const size_t at = inSwitch ? nextCandidate<true>(line.data(), from, length)
                               : nextCandidate<false>(line.data(), from, length);
    if (at < length)
    {
        enhanceFromCandidate(line, lineIsInPreprocessor, at, inSwitch);
        return;
    }
    settleQuietLine(line);
}

// Whether the scan of code of a line outside EXEC SQL follows a switch: it
// is in one, and switches are not ignored there.
inline bool PNEnhancer::followsSwitch(bool lineIsInPreprocessor) const
{
    return openSwitchCount != 0 && !caseIndent && (!lineIsInPreprocessor || preprocessorIndent);
}

// What the full scan does for a line that begins outside literals with
// nothing pending and holds nothing for the scan: no literal goes on past it,
// and only a braced case around it unindents it.
inline void PNEnhancer::settleQuietLine(std::string& line)
{
    unindentAllowedThisLine = !lineKeptAsWritten;
    quoteContinuesLine = false;
    if (unindentAllowedThisLine && activeSwitch.caseUnindentLevels > 0)
        unindentLine(line, activeSwitch.caseUnindentLevels);
}

// The closing quote of the plain literal that opens at `at`, as the scan
// follows it: a backslash escapes the next character that is not blank,
// unless a second backslash follows it at once. npos when the literal may be
// of another shape (a raw string, a text block, any literal of C#), when a
// single quote of C or C++ may be a digit separator, and when the literal
// goes on past the line.
inline size_t PNEnhancer::closedPlainLiteral(const char* text, size_t at, size_t length) const
{
    const char quote = text[at];
    if (isCStyle())
    {
        if (quote == '\'' || (at > 0 && text[at - 1] == 'R'))
            return std::string::npos;
    }
    else if (!isJavaStyle() || (quote == '"' && text[at + 1] == '"'))
    {
        return std::string::npos;
    }
    bool escaped = false;
    for (size_t j = at + 1; j < length; ++j)
    {
        const char ch = text[j];
        if (ch == ' ' || ch == '\t')
            continue;
        if (escaped)
            escaped = false;
        else if (ch == '\\')
        {
            if (text[j + 1] == '\\')
                ++j;
            else
                escaped = true;
        }
        else if (ch == quote)
        {
            return j;
        }
    }
    return std::string::npos;
}

// From the candidate at of the scan of code (of a line outside EXEC SQL with
// nothing carried but a block comment that has closed), whether the line
// holds up to its end only comments, and code whose candidates the scan
// passes without a change (plain literals that close, a backslash that ends
// the line): LR_CODE when another candidate comes first, LR_DONE when the
// line ends outside comments and LR_IN_COMMENT when its last comment opens
// a block comment that goes on past it. Nothing of the number state is
// needed then, as no single quote of C or C++ is passed.
template <bool inSwitch>
PN_ENHANCER_INLINE int PNEnhancer::quietLineRest(const std::string& line, size_t at) const
{
    const char* const text = line.data();
    const size_t length = line.size();
    for (;;)
    {
        const char ch = text[at];
        if ((scanClass[static_cast<unsigned char>(ch)] & (SC_SPECIAL | SC_BRACE)) == 0)
        {
            // A pair that begins a word may begin a keyword or table name.
            return LR_CODE;
        }
        if (ch == '"' || ch == '\'')
        {
            const size_t end = closedPlainLiteral(text, at, length);
            if (end == std::string::npos)
                return LR_CODE;
            at = nextCandidate<inSwitch>(text, end + 1, length);
        }
        else
        {
            // A backslash that ends the line escapes nothing outside literals.
            if (ch == '\\' && at + 1 == length)
                return LR_DONE;
            if (ch != '/')
                return LR_CODE;
            if (text[at + 1] == '/')
                return LR_DONE;
            if (text[at + 1] != '*')
                return LR_CODE;
            const size_t close = findCommentClose(line, at + 2);
            if (close == std::string::npos)
                return LR_IN_COMMENT;
            at = nextCandidate<inSwitch>(text, close + 2, length);
        }
        if (at >= length)
            return LR_DONE;
    }
}

// A line that begins in code with nothing carried, whose first candidate is
// at: settled at once when the scan would change nothing from there but the
// block comment state.
void PNEnhancer::enhanceFromCandidate(std::string& line, bool lineIsInPreprocessor, size_t at,
                                      bool inSwitch)
{
    const int rest = inSwitch ? quietLineRest<true>(line, at) : quietLineRest<false>(line, at);
    if (rest == LR_CODE)
    {
        enhanceLine(line, lineIsInPreprocessor, false, at);
        return;
    }
    carried.inBlockComment = rest == LR_IN_COMMENT;
    settleQuietLine(line);
}

// A line with some state carried from the line before. One inside a block
// comment, with nothing else carried, is settled at once when the comment
// does not close there, or when the scan would change nothing after its
// closer but the block comment state (outside EXEC SQL, whose lines the
// scan of code skips).
void PNEnhancer::enhanceCarried(std::string& line, bool lineIsInPreprocessor,
                                bool lineIsInExecSQL)
{
    CarriedFlags inComment = CarriedFlags();
    inComment.inBlockComment = true;
    if (carriedBits(carried) != carriedBits(inComment))
    {
        enhanceLine(line, lineIsInPreprocessor, lineIsInExecSQL, std::string::npos);
        return;
    }
    const size_t close = findCommentClose(line, 0);
    if (close == std::string::npos)
    {
        settleQuietLine(line);
        return;
    }
    enhanceAfterCloser(line, lineIsInPreprocessor, lineIsInExecSQL, close);
}

// A line that begins inside a block comment closed at close, with nothing
// else carried.
void PNEnhancer::enhanceAfterCloser(std::string& line, bool lineIsInPreprocessor,
                                    bool lineIsInExecSQL, size_t close)
{
    if (!lineIsInExecSQL)
    {
        const size_t length = line.size();
        const bool inSwitch = followsSwitch(lineIsInPreprocessor);
        const size_t at = inSwitch ? nextCandidate<true>(line.data(), close + 2, length)
                                   : nextCandidate<false>(line.data(), close + 2, length);
        const int rest = at >= length ? LR_DONE
                         : inSwitch   ? quietLineRest<true>(line, at)
                                      : quietLineRest<false>(line, at);
        if (rest != LR_CODE)
        {
            carried.inBlockComment = rest == LR_IN_COMMENT;
            settleQuietLine(line);
            return;
        }
    }
    enhanceLine(line, lineIsInPreprocessor, lineIsInExecSQL, close);
}

void PNEnhancer::enhanceLine(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL,
                             size_t firstFound)
{
    unindentAllowedThisLine = !lineKeptAsWritten;
    bool isEscaped = false;

    // The leading white space of a line that begins inside a literal spanning
    // lines is part of the literal: such a line is never indented or unindented.
    const bool lineBeginsInLiteral =
        carried.inQuote && (openQuote.kind != LK_PLAIN || quoteContinuesLine);
    quoteContinuesLine = false;
    if (lineBeginsInLiteral)
        unindentAllowedThisLine = false;

    if (carried.macroTableStartsNextLine)
    {
        carried.inMacroTable = true;
        carried.macroTableStartsNextLine = false;
    }
    if (carried.sqlDeclareSectionStartsNextLine)
    {
        carried.inSqlDeclareSection = true;
        carried.sqlDeclareSectionStartsNextLine = false;
    }

    if (line.empty() && !carried.inMacroTable && !carried.inSqlDeclareSection && !emptyLineFill)
        return;

    // A case brace met at the end of the previous line starts its unindent here.
    if (carried.pendingCaseUnindent)
    {
        ++activeSwitch.caseUnindentLevels;
        activeSwitch.caseBraceOpen = true;
        carried.pendingCaseUnindent = false;
    }

    scannedLine = &line;
    blockMarksValid = false;
    inNumber = false;
    digitSeparatorAt = std::string::npos;

    // Outside literals and comments the scan goes from one candidate to the
    // next at once: a special character or a word that may matter.
    const bool switchesIgnored =
        !lineIsInExecSQL && (caseIndent || (lineIsInPreprocessor && !preprocessorIndent));
    for (size_t i = 0; i < line.size(); ++i)
    {
        // What enhance found already stands for the first search of the line.
        const size_t found = firstFound;
        firstFound = std::string::npos;
        if (carried.inBlockComment)
        {
            // Nothing inside a block comment counts: on to its end at once.
            // (No escape and no literal is open here.)
            const size_t close = found != std::string::npos ? found : findCommentClose(line, i);
            if (close == std::string::npos)
                break;
            carried.inBlockComment = false;
            i = close + 1;
            continue;
        }
        if (!carried.inQuote && !isEscaped && !lineIsInExecSQL)
        {
            // In a followed switch, after a case label the next significant
            // character is taken alone.
            bool lineDone = false;
            if (switchesIgnored || openSwitchCount == 0)
            {
                const size_t at = found != std::string::npos
                                      ? found
                                      : nextCandidate<false>(line.data(), i, line.size());
                i = scanCode<false>(line, i, at, switchesIgnored, lineDone);
            }
            else if (!carried.awaitingCaseBrace)
            {
                const size_t at = found != std::string::npos
                                      ? found
                                      : nextCandidate<true>(line.data(), i, line.size());
                i = scanCode<true>(line, i, at, switchesIgnored, lineDone);
            }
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
        if (carried.inQuote && openQuote.kind != LK_PLAIN)
        {
            const size_t end = findLiteralEnd(line, i, openQuoteChar, openQuote);
            if (end == std::string::npos)
                break;
            carried.inQuote = false;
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
            if (!carried.inQuote)
            {
                if (ch == '\'' && isDigitSeparator(line, i, inNumber))
                {
                    digitSeparatorAt = i;
                    continue;
                }
                carried.inQuote = true;
                openQuoteChar = ch;
                i = openLiteral(line, i, openQuote);
            }
            else if (ch == openQuoteChar)
            {
                carried.inQuote = false;
            }
            continue;
        }

        if (carried.inQuote)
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
            carried.inBlockComment = true;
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
                carried.macroTableStartsNextLine = true;
                break;
            }
            if (ch == 'E' && standsAtTableName(line, i, tableEndNames))
            {
                carried.inMacroTable = false;
                break;
            }
        }

        // An EXEC SQL line is examined only from its first significant character.
        if (lineIsInExecSQL)
        {
            if (isBeginDeclareSectionSQL(line, i))
                carried.sqlDeclareSectionStartsNextLine = true;
            if (isEndDeclareSectionSQL(line, i))
                carried.inSqlDeclareSection = false;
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
    if (carried.inQuote && openQuote.kind == LK_PLAIN && isEscaped)
        quoteContinuesLine = true;

    if ((carried.inMacroTable || carried.inSqlDeclareSection) && !lineBeginsInLiteral
            && (line.empty() || line[0] != '#'))
        indentLine(line, 1);

    if (unindentAllowedThisLine && activeSwitch.caseUnindentLevels > 0)
        unindentLine(line, activeSwitch.caseUnindentLevels);
}

} // namespace pelorn
