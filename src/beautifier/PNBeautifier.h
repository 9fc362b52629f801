// PNBeautifier: the indentation engine. It is handed one finished source line
// at a time and returns the line with its leading white space replaced by the
// indentation that the structure seen so far calls for: brace and header
// nesting, continuation lines of unfinished statements, class, switch,
// namespace, label and preprocessor rules. It keeps no text of earlier lines,
// only the stacks and flags below.
//
// The formatting engine (PNFormatter) derives from this class and reads and
// writes the settings and per-line inputs directly.
//
// Implementation files, one concern each:
//     PNBeautifier.cpp              construction, copying, init, destruction
//     PNBeautifierSettings.cpp      setters
//     PNBeautifierText.cpp          small text helpers (trim, findHeader, ...)
//     PNBeautifierLine.cpp          beautify: the per-line procedure
//     PNBeautifierParse.cpp         parseCurrentLine: the character scanner
//     PNBeautifierLiterals.cpp      raw strings, text blocks, digit separators
//     PNBeautifierPreprocessor.cpp  directives, branch copies, #define bodies
//     PNBeautifierContinuation.cpp  continuation alignment columns
//     PNBeautifierHeaders.cpp       header keywords, words and colons
#ifndef PELORN_BEAUTIFIER_PNBEAUTIFIER_H
#define PELORN_BEAUTIFIER_PNBEAUTIFIER_H

#include <array>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "beautifier/PNHeaderStack.h"
#include "source/PNSourceIterator.h"
#include "vocabulary/PNBase.h"
#include "vocabulary/PNKeywordIndex.h"
#include "vocabulary/PNInterpolatedString.h"
#include "vocabulary/PNResource.h"

namespace pelorn {

// A unique owner that is left empty when the object holding it is copied.
// The engine uses it for what only a normally constructed engine owns (its
// preprocessor branch copies), so the copies made
// for preprocessor branches can use the implicit member-wise copy for
// everything else.
template<typename T>
class PNUncopiedPtr
{
public:
    PNUncopiedPtr() = default;
    PNUncopiedPtr(const PNUncopiedPtr&) {}
    PNUncopiedPtr& operator=(const PNUncopiedPtr&)
    {
        value.reset();
        return *this;
    }
    PNUncopiedPtr(PNUncopiedPtr&&) = default;
    PNUncopiedPtr& operator=(PNUncopiedPtr&&) = default;

    void reset(T* p = nullptr) { value.reset(p); }
    T* get() const { return value.get(); }
    T* operator->() const { return value.get(); }
    T& operator*() const { return *value; }
    explicit operator bool() const { return value != nullptr; }

private:
    std::unique_ptr<T> value;
};

// A working buffer that a copy of its owner starts without: the copy has no
// use for the text, only for its own storage.
struct PNScratchText
{
    std::string text;

    PNScratchText() = default;
    PNScratchText(const PNScratchText&) {}
    PNScratchText& operator=(const PNScratchText&) { return *this; }
};

// isLegalNameChar as a table for each file type (indexed by FileType): the
// NAME class of the character table, with '$' in Java and '@' in C#.
struct PNNameBytes
{
    bool byte[256];

    static constexpr PNNameBytes make(char extra)
    {
        PNNameBytes table{};
        for (int c = 0; c < 256; ++c)
            table.byte[c] = charclass::has(static_cast<char>(c), charclass::NAME);
        if (extra != '\0')
            table.byte[static_cast<unsigned char>(extra)] = true;
        return table;
    }
};
inline constexpr PNNameBytes PN_NAME_BYTES[3] = {PNNameBytes::make('\0'), PNNameBytes::make('$'),
                                                 PNNameBytes::make('@')};
static_assert(FT_C == 0 && FT_JAVA == 1 && FT_SHARP == 2, "PN_NAME_BYTES is indexed by FileType");

// The text of line from pos on is "consteval" or "!consteval" (blanks
// allowed before and between): after "if", a condition without parentheses
// (PNBeautifierConstevalIf.cpp).
bool isConstevalCondition(const std::string& line, size_t pos);

// In C, "try" and "class" are names like any other: the keyword ending at
// wordEnd of line is one used as a name by what follows it on the line
// (PNBeautifierKeywordNames.cpp). try is a name unless '{' or ':' (or the
// line end) follows, class when '=', ';', ')', ',', '[', '.' or "->" does,
// or when struct or union stands before it (a tag name).
bool isKeywordUsedAsName(const std::string& line, size_t wordEnd, const std::string* keyword);

class PNBeautifier : public PNResource, public PNBase
{
public:
    // A keyword list: addresses of PNResource constants, compared by address.
    using KeywordList = std::vector<const std::string*>;
    // Engine copies held for preprocessor branches and #define bodies.
    using EngineCopies = std::vector<std::unique_ptr<PNBeautifier>>;

    PNBeautifier();
    // A copy for a preprocessor branch or a #define body: same settings,
    // state and line source, independent stacks and header runs, the same
    // vocabulary tables (shared by every engine), and no preprocessor
    // containers.
    PNBeautifier(const PNBeautifier& other);

    // Virtual slots, in this order: destructor, init(iter), beautify.
    virtual ~PNBeautifier();
    virtual void init(PNSourceIterator* iter);
    virtual std::string beautify(const std::string& line);

    // What beautify returns, written into out (whose storage is reused; out
    // must not be line). beautify is this with a new string.
    void beautifyInto(const std::string& line, std::string& out);

    // Prepares for a new text: builds the tables when the file type changed,
    // replaces every stack by a new one and resets the scalar state and the
    // per-line inputs. Settings and the line source are kept.
    void init();

    // Lets go of the vocabulary tables: the engine then sees empty ones
    // (the formatter's destructor calls it).
    void deleteBeautifierVectors();

    // --- settings ---
    // Each of the three indentation setters fully decides the indentation
    // kind: the last one called wins. The two that do not force a tab width
    // set tabWidth back to 0, so that the indent width applies as tab width.
    void setSpaceIndentation(int length);
    void setTabIndentation(int length, bool forceTabsArg);
    void setForceTabXIndentation(int length);
    void setDefaultTabLength();
    void setMinConditionalIndentOption(int min);
    void setMinConditionalIndentLength();
    void setMaxInStatementIndentLength(int max);
    void setClassIndent(bool state);
    void setSwitchIndent(bool state);
    void setCaseIndent(bool state);
    void setNamespaceIndent(bool state);
    void setBracketIndent(bool state);
    void setBlockIndent(bool state);
    void setLabelIndent(bool state);
    void setPreprocessorIndent(bool state);
    void setEmptyLineFill(bool state);
    void setModeManuallySet(bool state);
    void setCStyle();
    void setJavaStyle();
    void setSharpStyle();

    // --- getters ---
    int getFileType() const { return requestedFileType; }
    int getBeautifierFileType() const { return builtTablesFileType; }
    int getIndentLength() const { return indentWidth; }
    int getTabLength() const { return tabWidth; }
    bool getForceTabIndentation() const { return forceTabs; }
    bool getModeManuallySet() const { return modeSetByUser; }
    bool getBlockIndent() const { return blockIndentOn; }
    bool getBracketIndent() const { return bracketIndentOn; }
    bool getClassIndent() const { return classIndentOn; }
    bool getSwitchIndent() const { return switchIndentOn; }
    bool getCaseIndent() const { return caseIndentOn; }
    bool getEmptyLineFill() const { return fillEmptyLines; }
    bool getPreprocessorIndent() const { return preprocessorIndentOn; }
    const std::string& getIndentString() const { return indentUnit; }

protected:
    // Initializer and base-list colons (PNBeautifierInitializerColon.cpp):
    // whether the colon at colon follows a closing parenthesis and then only
    // words, and whether pos stands inside a template argument list.
    bool followsHeadTailWords(const std::string& line, size_t colon) const;
    bool isInsideAngles(const std::string& line, size_t pos) const;
    // --- small text helpers (PNBeautifierText.cpp; the three that build
    // indentation in PNBeautifierLine.cpp), also used by PNFormatter ---

    // indentUnit levels times, then spaces blanks (counts of 0 or less add nothing).
    std::string preLineWS(int spaces, int levels) const;
    // The same white space followed by text, built in one allocation.
    std::string indentedLine(int spaces, int levels, const std::string& text) const;
    // indentedLine into out, reusing its storage; out must not be text.
    void indentedLineInto(int spaces, int levels, const std::string& text, std::string& out) const;
    // Columns a tab at index i adds beyond its own, with tab stops every indentWidth.
    int convertTabToSpaces(int i, int tabIncrement) const;
    // Without leading and trailing blanks; blanks after a final backslash stay.
    std::string trim(const std::string& str) const;
    // trim into out, reusing its storage; out must not be str.
    void trimInto(const std::string& str, std::string& out) const;
    // The part of str that trim keeps, in place.
    static std::string_view trimmedView(std::string_view str)
    {
        const char* text = str.data();
        size_t start = 0;
        size_t end = str.length();   // one past the last character kept
        while (start + 1 < end && charclass::has(text[start], charclass::BLANK))
            start++;
        while (end > start && charclass::has(text[end - 1], charclass::BLANK))
            end--;
        // Blanks after a final backslash belong to the line continuation.
        if (end > 0 && text[end - 1] == '\\')
            end = str.length();
        return std::string_view(text + start, end - start);
    }
    // Without trailing blanks; a line of only blanks is returned unchanged.
    std::string rtrim(const std::string& str) const;
    // The name that follows position currPos (a later '.' ends it).
    std::string getNextWord(const std::string& line, size_t currPos) const;
    // The header of the table (in name order) that begins at i, or null.
    // A table without an entry that begins with the two bytes at i is
    // settled here.
    const std::string* findHeader(const std::string& line, int i, const KeywordList* table) const
    {
        if (table == nullptr || i < 0 || static_cast<size_t>(i) >= line.length())
            return nullptr;
        const PNKeywordIndex& index = keywordIndexes.get(table);
        const size_t pos = static_cast<size_t>(i);
        if (!index.mayMatch(line.data() + pos, line.length() - pos))
            return nullptr;
        return findHeaderIn(line, pos, table, index);
    }
    // The first operator of the table (longest first) that begins at i, or null.
    // Only the entries that begin with the byte at i can match there; they
    // are tried in table order, as the whole table would be.
    const std::string* findOperator(const std::string& line, int i, const KeywordList* table) const
    {
        if (table == nullptr || i < 0 || static_cast<size_t>(i) >= line.length())
            return nullptr;
        return findOperatorAt(line, static_cast<size_t>(i), table, keywordIndexes.get(table));
    }
    // findOperator at a position inside the line, with the table's index.
    const std::string* findOperatorAt(const std::string& line, size_t pos, const KeywordList* table,
                                      const PNKeywordIndex& index) const
    {
        if (!index.isUsable())
            return findOperatorInTable(line, pos, table);
        const char* text = line.data() + pos;
        const size_t available = line.length() - pos;
        const char first = *text;
        for (const std::string* const* it = index.begin(first); it != index.end(first); ++it)
        {
            const std::string* op = *it;
            const size_t opLength = op->length();
            if (opLength <= available && sameAfterFirst(text, op->data(), opLength))
                return op;
        }
        return nullptr;
    }
    // findOperator by the whole table, for a table its index cannot stand for.
    const std::string* findOperatorInTable(const std::string& line, size_t pos,
                                           const KeywordList* table) const;
    // The bytes after the first of text and word are the same (length bytes
    // in all), compared in place: operators are one to four bytes.
    static bool sameAfterFirst(const char* text, const char* word, size_t length)
    {
        for (size_t k = 1; k < length; ++k)
        {
            if (text[k] != word[k])
                return false;
        }
        return true;
    }
    // findHeader once the position is inside the line.
    const std::string* findHeaderIn(const std::string& line, size_t pos, const KeywordList* table,
                                    const PNKeywordIndex& index) const;
    // The end of a findHeader match: the header, or null with refused false
    // to try the next entry, or null with refused true to end the lookup.
    const std::string* acceptHeader(const std::string& line, size_t after,
                                    const std::string* header, bool& refused) const;
    // Requires expressions (PNBeautifierRequiresBody.cpp): the word that
    // begins one at i, and whether a block's '{' opens its body, laid out
    // from its line.
    void noteRequiresExpression(const std::string& line, size_t i);
    bool opensRequiresBody(size_t i, size_t firstNonBlank);
    // Types named in a declaration over several lines
    // (PNBeautifierTypeDeclaration.cpp): whether the line after a class
    // head's word is the rest of a declaration, and the end of that head.
    bool continuesTypeDeclaration(const std::string& line) const;
    void endTypeDeclarationHead();
    // Whether the enum word ending at wordEnd names the type of an object
    // that an assignment on its line initializes.
    bool enumNamesInitializedType(const std::string& line, size_t wordEnd) const;
    // Whether the word record at start begins a record's head (a class).
    bool isRecordHeadAt(const std::string& line, size_t start) const;
    // Whether a '{' here opens a Java record's compact constructor.
    bool isCompactConstructorBrace() const;
    // Whether the line begins with a C# index initializer's entry ["k"] = v.
    bool isIndexInitializerEntry(const std::string& line) const;
    // Whether the "=>" at i ends a C# member's line (int Size =>), its body
    // on the next line.
    bool continuesMemberBody(const std::string& line, size_t i) const;
    // Index of the first entry that is keyword (by address), or -1.
    int indexOf(const KeywordList& list, const std::string* keyword) const;
    // The block comment opening at i closes on this line with only blanks after it.
    bool isLineEndComment(const std::string& line, int i) const;
    // Distance from i to the next code character, or the rest of the line's
    // length when there is none (PNBeautifierContinuation.cpp).
    int getNextProgramCharDistance(const std::string& line, int i) const;

    // --- settings ---
    std::string indentUnit;          // one indent level: "\t" or indentWidth blanks
    int indentWidth;                 // columns per indent level
    int tabWidth;                    // columns per tab stop with forced tabs; 0 until set
    bool forceTabs;                  // indentation made of tabs only
    int minConditionalSetting;       // 0..3: minimal indent after a header's '('
    int minConditionalWidth;         // that minimum in columns
    int maxContinuationIndent;       // widest continuation indent kept as computed
    bool classIndentOn;
    bool switchIndentOn;
    bool caseIndentOn;               // stored only; the enhancer indents case bodies
    bool namespaceIndentOn;
    bool bracketIndentOn;
    bool blockIndentOn;
    bool labelIndentOn;
    bool preprocessorIndentOn;       // multi-line #define bodies are indented
    bool fillEmptyLines;
    bool modeSetByUser;              // stored only
    int requestedFileType;           // FileType for the next init
    int classInitializerLevels;      // levels of class header and initializer lines

    // --- per-line inputs, set by the owner before each beautify call ---
    int runInIndentChars;            // subtracted from an opening parenthesis column
    bool lineCommentNoBeautify;      // output the line with no indentation
    bool elseHeaderFollowsComment;   // a leading comment takes the else levels
    bool isInNonInStatementArray;    // continuation indents in a block become 0
    bool isSharpAccessor;            // the next '{' is a block
    bool isSharpDelegateOrUnchecked; // the next '{' is a block
    bool isInExtern;                 // the next '{' is a block
    bool isFunctionBodyBrace;        // the next '{' met is a block; cleared there
    bool isInExecSQLLine;            // neither trimmed nor parsed
    bool isInStructAccessModified;   // a struct whose '{' is met is a class

    // --- per-line procedure (PNBeautifierLine.cpp) ---
    // Adds the levels of the open structure; sets classBodySeen, switchBodySeen.
    void computePreliminaryIndentation();
    // The line's first non-blank text is "public ", "private " or "protected ".
    bool isClassAccessModifier(const std::string& line) const;

    // --- line scanner (PNBeautifierParse.cpp) ---
    void parseCurrentLine(const std::string& line);
    // Entries of the back header run whose text is "else".
    int adjustIndentCountForBreakElseIfComments() const;

    // --- literals the quote tracking must not misread (PNBeautifierLiterals.cpp) ---
    // At a double quote at position i outside any literal: when it opens a
    // C++ raw string, a Java text block or a C# raw string, records its
    // terminator in rawLiteralEnd and rawLiteralEscapes and returns the
    // position of the opener's last character; otherwise returns npos.
    size_t findRawLiteralOpener(const std::string& line, size_t i);
    // Inside a raw literal (or an interpolated string spanning lines) from
    // position i: the position of the terminator's last character, or npos
    // when the literal stays open past this line.
    size_t findRawLiteralEnd(const std::string& line, size_t i);
    // A single quote at position i is a C/C++ digit separator: it stands
    // between two digits of a number, numberEndPos being the position just
    // after the run of name characters of that number before it (npos when
    // no number ends there).
    bool isDigitSeparator(const std::string& line, size_t i, size_t numberEndPos) const;
    // A directive line returned as written may open a raw literal that stays
    // open; this scans it (startsInComment: the line begins inside a comment
    // left open by the directive before) so that the next lines are read as
    // literal text.
    void trackRawLiteralOnDirective(const std::string& line, bool startsInComment);

    // --- preprocessor (PNBeautifierPreprocessor.cpp) ---
    void processPreProcessor(const std::string& line);
    bool isIndentedPreprocessor(const std::string& line, size_t index) const;
    bool isPreprocessorDefinedCplusplus(std::string_view directive) const;
    bool isInPreprocessorUnterminatedComment(const std::string& line);
    // The line holds a '/' or a '"'. One without either opens no comment and
    // no raw literal, so that the comment and raw literal tracking of a
    // directive line outside a comment can pass it by.
    static bool holdsSlashOrQuote(const std::string& line);

    // --- continuation alignment (PNBeautifierContinuation.cpp) ---
    void registerInStatementIndent(const std::string& line, int i, int spaceTabCount,
                                   int tabIncrementIn, int minIndent, bool updateParenStack);
    // Drops the alignment columns pushed since the last opener's mark, and
    // that mark unless it is the bottom one. Inline: the scanner does it at
    // every closing parenthesis.
    void popLastInStatementIndent()
    {
        if (continuationMarks.empty())
            return;
        const size_t mark = static_cast<size_t>(continuationMarks.back());
        if (continuationMarks.size() > 1)
            continuationMarks.pop_back();
        while (continuationIndents.size() > mark)
            continuationIndents.pop_back();
    }
    int getInStatementIndentAssign(const std::string& line, size_t currPos) const;
    int getInStatementIndentComma(const std::string& line, size_t currPos) const;
    bool statementEndsWithComma(const std::string& line, int index) const;
    // Operator step of the scanner at an operator character; may advance i.
    void parseOperator(const std::string& line, size_t& i);
    // Whether the switch at i opens a C# switch expression (no parenthesis
    // follows the word).
    bool isSwitchExpressionHead(const std::string& line, size_t i) const;
    // Whether the scan stands directly in a switch expression's body, where
    // the arms are.
    bool inSwitchExpressionArms() const
    {
        return !switchExpressionBodies.empty() && switchExpressionBodies.back() == openHeaders.size()
                && parenNesting == 0;
    }
    void outdentSwitchExpressionArm(const std::string& line);
    void outdentArmSwitchBrace();
    // Blocks inside expressions (lambda bodies, anonymous class bodies,
    // blocks passed as arguments or inside a condition) are laid out from
    // the line that holds their '{', one level in, and their '}' returns to
    // that line's column, whatever continuation column the line has. A block
    // inside a header's parentheses ends the condition's continuation: its
    // lines take none of the header, and a brace that begins its line there
    // stands where the header does.
    void openExpressionBlock(bool beginsLine)
    {
        if (inHeaderParens && beginsLine)
            ++levelCount;
        inHeaderParens = false;
        enclosingBlockBases.push_back(blockBaseSpaces);
    }
    // At a ']': in C and C++, a '(' or '{' right after it shows a lambda's
    // introducer.
    void noteLambdaIntroducer(const std::string& line, size_t i)
    {
        if (!isCStyle())
            return;
        const char next = peekNextChar(line, static_cast<int>(i));
        if (next == '(' || next == '{')
            lambdaIntroducerSeen = true;
    }
    void closeExpressionBlock()
    {
        if (enclosingBlockBases.empty())
            return;
        blockBaseSpaces = enclosingBlockBases.back();
        enclosingBlockBases.pop_back();
    }
    // At a "->" while inCaseLabel is set: when it ends a Java arrow case
    // label, ends the label as its colon would, moves i to the arrow's last
    // character and returns true. An arm case X -> stands where the label
    // case X: stands, and what follows the arrow (an expression, a
    // statement or a block) is read as what follows the label's colon.
    bool endArrowCaseLabel(size_t& i);
    // Comma alignment at a ',' outside parentheses.
    void registerCommaAlignment(const std::string& line, size_t i);

    // --- headers, words and colons (PNBeautifierHeaders.cpp) ---
    // Header steps at a word start; may advance i. True when a header was
    // found, which ends the position.
    bool parseHeaderWord(const std::string& line, size_t& i);
    // Colon steps; may rewrite ch and advance i. True when the position ends
    // (a "::" scope operator).
    bool parseColon(const std::string& line, size_t& i, char& ch);
    // Word steps for a word that started no header; always ends the position.
    void parseWordWithoutHeader(const std::string& line, size_t& i);
    // The end of the run of name characters that goes on after position i
    // (the position after its last character); read through locals, which
    // the stores of the scanner cannot be taken to change. i lies inside the
    // line; the terminating null, never a name character, ends the run, so
    // the loop needs no length test.
    size_t wordEnd(const std::string& line, size_t i) const
    {
        return nameRunEnd(line.c_str(), line.length(), i, nameBytes());
    }
    // isLegalNameChar of each byte for the engine's file type.
    const bool* nameBytes() const
    {
        const unsigned type = static_cast<unsigned>(fileType);
        return PN_NAME_BYTES[type < 3 ? type : static_cast<unsigned>(FT_C)].byte;
    }
    // wordEnd in the length bytes at text (a null after them), isName being
    // the nameBytes of the file type.
    static size_t nameRunEnd(const char* text, size_t length, size_t i, const bool* isName)
    {
        size_t end = i + 1;
#if defined(__SSE2__)
        // Sixteen bytes at a time while they lie inside the line; the byte
        // loop then reads on from the first that is not a letter, digit, '.'
        // or '_' (which may still be the '$' or '@' of Java or C# names).
        while (length - end >= 16)
        {
            const unsigned names = nameClassMask(text + end);
            if (names != 0xFFFFu)
            {
                end += static_cast<size_t>(__builtin_ctz(~names));
                break;
            }
            end += 16;
        }
#endif
        while (isName[static_cast<unsigned char>(text[end])])
            ++end;
        return end;
    }
#if defined(__SSE2__)
    // A bit for each of the sixteen bytes at text that is an ASCII letter or
    // digit, '.' or '_' (the NAME class of the character table).
    static unsigned nameClassMask(const char* text)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
        // A letter, its case bit set, and a digit are moved to the bottom of
        // the signed range, where a range test is one compare.
        const __m128i lower = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        const __m128i letter = _mm_cmplt_epi8(_mm_add_epi8(lower, _mm_set1_epi8(static_cast<char>(0x80 - 'a'))),
                                              _mm_set1_epi8(static_cast<char>(-128 + 26)));
        const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                             _mm_set1_epi8(static_cast<char>(-128 + 10)));
        const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')),
                                           _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_')));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), marks)));
    }
#endif
    // Moves i to the last character of the word it stands in.
    void skipRestOfWord(const std::string& line, size_t& i) const
    {
        if (i + 1 < line.length())
            i = wordEnd(line, i) - 1;
    }
    // Builds keywordStarts from the tables and keywords of the header and
    // word steps.
    void markKeywordStarts();
    // The keywordStarts of these four tables (header, pre-command,
    // pre-block, indentable header), or null when one holds an empty word.
    struct KeywordStarts;
    static std::shared_ptr<const KeywordStarts> buildKeywordStarts(
        const KeywordList* const (&tables)[4]);
    // False when no word the header and word steps look for can begin at
    // position i, where a word begins. Those words are made of name
    // characters and are only found as whole words, so the word at i must
    // begin with the first two bytes of one of them and be as long as one of
    // those that begin with its first byte.
    bool mayBeginKeyword(const std::string& line, size_t i) const
    {
        return !keywordStarts || mayBeKeyword(line, i, wordEnd(line, i));
    }
    // The same once the word's end is known (keywordStarts is built).
    bool mayBeKeyword(const std::string& line, size_t i, size_t end) const
    {
        const unsigned char first = static_cast<unsigned char>(line[i]);
        if (end > i + 1
                && !keywordStarts->pairs[static_cast<size_t>(first) << 8
                                         | static_cast<unsigned char>(line[i + 1])])
            return false;
        const size_t length = end - i < KeywordStarts::LONG ? end - i : KeywordStarts::LONG;
        return ((keywordStarts->lengths[first] >> length) & 1u) != 0;
    }

    // --- vocabulary tables, chosen only by a normally constructed engine ---
    struct VocabularyTables
    {
        KeywordList headers;
        KeywordList nonParenHeaders;
        KeywordList preBlockStatements;
        KeywordList preCommandHeaders;
        KeywordList assignmentOperators;
        KeywordList nonAssignmentOperators;
        KeywordList indentableHeaders;
    };
    // The tables of every file type are built once for the process and only
    // read afterwards (so engines on any thread share them), with the
    // keywordStarts they give.
    struct SharedVocabulary
    {
        VocabularyTables tables;
        std::shared_ptr<const KeywordStarts> keywordStarts;
    };
    static const SharedVocabulary& sharedVocabulary(int fileType);
    // Tables of no keyword, seen by an engine before init and after
    // deleteBeautifierVectors.
    static const VocabularyTables& emptyTables();
    // Points the views at tables (the shared ones or the empty ones).
    void viewTables(const VocabularyTables& tables);
    // True in a normally constructed engine, false in a copy: only the
    // former chooses its tables.
    struct PNOriginalMark
    {
        bool original = true;
        PNOriginalMark() = default;
        PNOriginalMark(const PNOriginalMark&) : original(false) {}
        PNOriginalMark& operator=(const PNOriginalMark&)
        {
            original = false;
            return *this;
        }
    };
    PNOriginalMark tablesChooser;
    // Views of the tables; copies share them with the engine they came from.
    const KeywordList* headerTable;
    const KeywordList* nonParenHeaderTable;
    const KeywordList* preBlockTable;
    const KeywordList* preCommandTable;
    const KeywordList* assignmentOperatorTable;
    const KeywordList* nonAssignmentOperatorTable;
    const KeywordList* indentableHeaderTable;
    int builtTablesFileType;         // 9 while not built
    // The working text of the line beautify is handling; a member, so that
    // its storage serves every line.
    PNScratchText workLine;
    // First-byte indexes of the tables above and of the formatter's lists,
    // emptied whenever init may rebuild them.
    PNKeywordIndexCache keywordIndexes;
    // The indexes of the tables the scanner looks up in (the two operator
    // tables, then the header, pre-command, pre-block and indentable header
    // tables), as keywordIndexes gives them, kept with the table each stands
    // for; forgotten whenever keywordIndexes is cleared.
    enum KeptIndexSlot
    {
        KEPT_ASSIGNMENT,
        KEPT_NON_ASSIGNMENT,
        KEPT_HEADER,
        KEPT_PRE_COMMAND,
        KEPT_PRE_BLOCK,
        KEPT_INDENTABLE,
        KEPT_SLOTS
    };
    const PNKeywordIndex* keptIndexes[KEPT_SLOTS] = {};
    const KeywordList* keptIndexTables[KEPT_SLOTS] = {};
    const PNKeywordIndex& keptIndex(int slot, const KeywordList* table)
    {
        if (keptIndexes[slot] == nullptr || keptIndexTables[slot] != table)
        {
            keptIndexes[slot] = &keywordIndexes.get(table);
            keptIndexTables[slot] = table;
        }
        return *keptIndexes[slot];
    }
    void forgetKeptIndexes()
    {
        for (int slot = 0; slot < KEPT_SLOTS; ++slot)
        {
            keptIndexes[slot] = nullptr;
            keptIndexTables[slot] = nullptr;
        }
    }
    // findHeader with the index kept in slot.
    const std::string* findHeaderKept(const std::string& line, int i, const KeywordList* table, int slot)
    {
        if (table == nullptr || i < 0 || static_cast<size_t>(i) >= line.length())
            return nullptr;
        const PNKeywordIndex& index = keptIndex(slot, table);
        const size_t pos = static_cast<size_t>(i);
        if (!index.mayMatch(line.data() + pos, line.length() - pos))
            return nullptr;
        return findHeaderIn(line, pos, table, index);
    }
    // The first two bytes of each word of the header tables and of each
    // keyword the word steps test (a one-byte word marks its byte with every
    // second byte), and for each first byte the lengths of those words (bit
    // n for n bytes, bit LONG for LONG or more; every bit for a byte that
    // begins a word holding other than name characters); a word that begins
    // otherwise can only be skipped. Absent (everything may match) until
    // init builds it; shared by the copies.
    struct KeywordStarts
    {
        static constexpr size_t LONG = 31;
        // A byte per pair, not a bit: the scanner tests one at nearly every
        // word, and a byte is read without the bit arithmetic.
        std::array<unsigned char, 65536> pairs{};
        std::array<uint32_t, 256> lengths{};
    };
    std::shared_ptr<const KeywordStarts> keywordStarts;

    // --- structure stacks (used from the back) ---
    PNHeaderStack openHeaders;                   // headers and PN_OPEN_BRACKET
    // The levels the entries of openHeaders add, summed from the bottom: the
    // sum up to each entry, and whether a switch body is among them; valid
    // for the entries unchanged since computePreliminaryIndentation read
    // them, under the settings of levelSumsKey.
    struct LevelSum
    {
        int levels;
        bool switchBody;
    };
    std::vector<LevelSum> levelSums;
    unsigned levelSumsKey = 0;
    std::vector<KeywordList> closedHeaderRuns;   // one run per open block + outer level
    std::vector<bool> braceIsBlock;              // block or initializer brace
    std::vector<int> savedParenNesting;          // at each block brace
    std::vector<bool> savedStatementContinues;   // at each block brace
    std::vector<bool> parenSavedStatementContinues; // at each outermost '(' or '['
    std::vector<int> continuationIndents;        // alignment columns
    std::vector<int> continuationMarks;          // size of continuationIndents at each opener
    std::vector<int> parenColumns;               // extraSpaces for a line starting with the closer

    // --- preprocessor copies; absent before init and in every copy ---
    PNUncopiedPtr<EngineCopies> branchStartCopies;  // saved at each #if
    PNUncopiedPtr<EngineCopies> delegateCopies;     // beautify #else/#elif branches and #defines
    PNUncopiedPtr<std::vector<int>> branchStartMarks;
    PNUncopiedPtr<std::vector<int>> delegateMarks;
    // Copies done with, kept so that the next copy is assigned into one of
    // them, reusing its storage, instead of being allocated anew.
    PNUncopiedPtr<EngineCopies> spareCopies;
    // A copy of from: a spare one assigned from it, or a new one.
    std::unique_ptr<PNBeautifier> makeCopy(const PNBeautifier& from);
    // Lets go of a copy done with (kept as a spare while there is room).
    void spareCopy(std::unique_ptr<PNBeautifier> copy);

    // --- scalar state ---
    PNSourceIterator* beautifierLineSource;      // not owned
    // The line a caller that reads ahead holds past the one it hands to
    // beautify (the formatter's current line), or null; not owned.
    const std::string* readAheadLine;
    const std::string* precedingHeader;
    const std::string* pendingStaticHeader;
    const std::string* latestHeader;
    bool inQuote;
    bool inVerbatimQuote;
    bool quoteContinues;
    char openQuoteChar;
    bool inBlockComment;
    bool trailingCommentOpen;
    bool inTrailingComment;
    bool preprocessorCommentOpen;
    bool preprocessorContinues;
    bool inDefineBody;
    bool defineCopyActive;
    int defineLevelOffset;
    int externCState;                // 0, 1 guard seen, 2 extern seen, 3 its '{' met
    int externCConditionalDepth;     // conditional depth of the guard that set state 1; -1 none
    int externCBraceDepth;           // braceIsBlock size before the '{' met at state 2; -1 none
    bool statementContinues;
    bool statementMacroPending;      // the last code line may be a statement macro
    bool headerJustSeen;
    bool inHeaderParens;
    bool inClassHeader;
    bool inInitializerList = false;  // the class header open is a constructor's initializer list
    bool classHeaderIndented;
    bool inEnum;
    // The last line parsed ended in ") const" or ") SOME_MACRO": a colon that
    // begins the next one starts a constructor's initializer list.
    bool headTailLineEnded = false;
    bool inCaseLabel;
    int blockBaseSpaces;             // the extra spaces of the line holding the innermost block's '{'
                                     // when the block is inside an expression, else the enclosing block's
    std::vector<int> enclosingBlockBases; // per open block, the base of the block around it
    bool armOutdentOnLine;           // the line begins an arm (Java arrow case, C# switch expression arm)
    std::vector<size_t> armLineBlocks; // openHeaders' size inside each open block opened on an arm's line
    bool lambdaIntroducerSeen;       // C and C++: a lambda's [...] was read, its body's brace not yet
    bool requiresBodyPending;        // C++: a requires expression was read, its body's brace not yet
    int requiresBodyNesting;         // the parenthesis depth at its word
    int requiresLineSpaces;          // the continuation spaces of the line of its word
    bool switchExpressionPending;    // a C# switch expression's head is read, its brace not yet
    bool armPending;                 // the next code in a switch expression's body begins an arm
    bool armArrowSeen;               // the current arm of a switch expression is past its "=>"
    bool armSwitchBraceAwaited;      // a switch head read on an arm's line waits for its brace
    int switchHeadSpaces;            // the continuation spaces of the line holding the last switch head
    std::vector<size_t> switchExpressionBodies; // openHeaders' size inside each open one
    bool recordHeadSeen;             // a Java record's head is read, its body brace not yet
    std::vector<size_t> recordBodies; // openHeaders' size inside each open Java record body
    int inQuestion;                  // the "?" not yet paired with a ":" (C and C++; else 0 or 1)
    bool inTemplateArgs;
    int templateNesting;
    bool inAsmStatement;
    bool inAsmLine;
    bool inAsmBlock;
    bool nextBraceIsBlock;
    int parenNesting;
    int levelCount;
    int extraSpaces;
    int blocksOpenedOnLine;
    int blocksClosedOnLine;
    int lastLineLevels;
    int lastLineExtraSpaces;
    bool lineBeginsWithOpenBrace;
    bool lineBeginsWithLineComment;
    bool lineBeginsWithBlockComment;
    bool lineBeginsWithBraceComment;
    bool staticBlockIndented;
    bool braceLineAdjustable;
    bool classBodySeen;
    bool switchBodySeen;
    char prevNonBlankChar;
    char curNonBlankChar;
    char prevNonNameChar;
    char curNonNameChar;
    // Inside a raw literal (C++ raw string, Java text block, C# raw string),
    // which ends only at rawLiteralEnd; in a Java text block a backslash
    // still escapes the next character.
    bool inRawLiteral;
    bool rawLiteralEscapes;
    std::string rawLiteralEnd;
    // A C# interpolated string that went on past its line: inRawLiteral is
    // set, and this finds its end.
    PNInterpolatedString interpolation;
    // A C or C++ line comment ended in a backslash: the next line is comment
    // text, passed through as it stands.
    bool lineCommentContinues = false;

    // --- values of the line being scanned, reset by parseCurrentLine ---
    int tabIncrement;                // columns tabs add beyond one each
    bool lineRestIgnored;            // line comment or indented directive
    bool escapePending;              // the next literal character is escaped
    bool braceClosedOnLine;          // a block brace closed earlier on the line
    bool caseSeenOnLine;             // a case label was met on the line
    bool afterOperatorKeyword;       // "operator" met, no '(' or '[' since
    bool assignmentAlignedOnLine;    // an assignment alignment was pushed
    bool staticPendingAtLineStart;   // the previous line ended with a pending static
    size_t numberEnd;                // position after the number just read; npos when none

    // --- members added by the preprocessor/continuation/header files ---
    // The engine that beautifies the lines met while delegateCopies held mark
    // copies: the copy at index mark - 1, or this engine for mark 0.
    PNBeautifier* branchEngineAtMark(int mark);
    // At an #else, #elif or #endif: an extern "C" guard set by the innermost
    // #if that has not met its extern block yet ends with the first branch.
    void endExternCGuardBranch();
    // The last scan statementEndsWithComma made of the rest of the line
    // parseCurrentLine is reading; parseCurrentLine drops it at the start of
    // each line. A later call from a position where that scan read plain code
    // reuses it instead of scanning the rest of the line again.
    struct CommaScan
    {
        int start = -1;                   // the scan read the text after this position; -1 none
        int stop = 0;                     // where it stopped
        bool endsInside = false;          // it stopped inside a comment or literal
        int lastNonBlank = -1;            // last non-blank before the stop, -1 none
        int parens = 0;                   // '(' minus ')' up to the stop
        std::vector<int> parensAfter;     // '(' minus ')' up to each position
        std::vector<char> plainAfter;     // a scan starting after it runs on identically
    };
    void scanForCommaEnd(CommaScan& scan, const std::string& line, int index) const;
    mutable PNUncopiedPtr<CommaScan> commaScan;   // created at the first use

private:
    // Member-wise, as the copy constructor: only makeCopy assigns, into a
    // spare copy (the special members give an assigned copy what they give
    // a constructed one).
    PNBeautifier& operator=(const PNBeautifier&) = default;
    // Gives the structure stacks their initial contents and the scalar
    // state its initial values (PNBeautifier.cpp).
    void resetStacks();
    void resetScalars();
    // Steps of parseCurrentLine (PNBeautifierParse.cpp); those returning
    // bool return true when the position ends.
    bool parseLiteral(const std::string& line, size_t& i, char& ch, char prevCh);
    bool parseComment(const std::string& line, size_t& i, size_t firstNonBlank);
    void parseOpenParen(const std::string& line, size_t i, char ch);
    void parseCloseParen(size_t i);
    void parseOpeningBrace(const std::string& line, size_t i, size_t firstNonBlank);
    void parseStatementEnd(size_t i, char& ch);
    bool isSecondHeaderOnLine(const std::string* newHeader) const;
    bool isLabelOrBaseColon(const std::string& line, size_t colon) const;
    // What a ';' outside parentheses does, at the start of a line.
    void endStatementAtLineStart();
    void closeBlock(size_t i);
    // Statement macros (PNBeautifierStatementMacro.cpp): a line that may be
    // one, and ending its statement when the next code line begins with a
    // name. endPendingStatementMacro returns whether the line begins a
    // statement in a block, where noteStatementMacro looks at it.
    bool endPendingStatementMacro(const std::string& line);
    // Whether the first code after the comment line begins a statement of
    // its own (a name or a '}'), read from the line itself, readAheadLine
    // and the source's next lines.
    bool codeAfterCommentBeginsStatement(const std::string& line) const;
    void noteStatementMacro(const std::string& line);
    bool plainPunctuation(const std::string& line, size_t& i, char& ch, size_t firstNonBlank);
};

} // namespace pelorn

#endif
