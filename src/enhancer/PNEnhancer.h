// PNEnhancer: post-processes every finished output line after the indentation
// engine has indented it. It changes only the leading white space of a line:
// it unindents the lines of braced case blocks inside switch statements, indents
// the body lines of message-map and event-table macro blocks and of SQL declare
// sections by one extra level, and converts between tab and space indentation
// when it adds or removes a level.
//
// The enhancer follows literals and comments from line to line so that braces
// and keywords inside them are never taken for code. Besides plain string and
// character literals it knows C++ raw strings, Java text blocks, C# raw and
// verbatim strings and C++ digit separators; a line that begins inside a
// literal spanning lines keeps its leading white space, since that white space
// belongs to the literal's value.
#ifndef PELORN_ENHANCER_PNENHANCER_H
#define PELORN_ENHANCER_PNENHANCER_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vocabulary/PNBase.h"
#include "vocabulary/PNInterpolatedString.h"

namespace pelorn {

class PNEnhancer : public PNBase
{
public:
    PNEnhancer();
    ~PNEnhancer() override;

    // Stores the file type and the settings and resets all state for a new run.
    void init(int fileType, int indentLength, int tabLength, bool useTabs, bool forceTab,
              bool caseIndent, bool preprocessorIndent, bool emptyLineFill);

    // Post-processes one output line in place. Lines are passed in output order.
    // keptAsWritten: the indentation engine returned the line with its own
    // white space (a later line of a block comment that began after code).
    void enhance(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL,
                 bool keptAsWritten);

    // Add or remove indent levels at the front of the line. The result is the
    // amount added or removed: tabs when one level is a tab, otherwise columns
    // of spaces (in force-tab conversion mode counted before the line is turned
    // back into tabs). An unindent never removes more than the leading white
    // space: a line indented by less than the request is left as it is.
    int indentLine(std::string& line, int levels);
    int unindentLine(std::string& line, int levels);

    // Leading white space conversions of the force-tab mode: every leading tab
    // becomes exactly tabLength spaces; and every full tabLength of leading
    // white space characters becomes one tab.
    void convertForceTabIndentToSpaces(std::string& line) const;
    void convertSpaceIndentToForceTab(std::string& line) const;

    // Whether the words EXEC SQL BEGIN (or END) DECLARE SECTION, in any letter
    // case, stand from index on up to a ';'.
    bool isBeginDeclareSectionSQL(const std::string& line, size_t index) const;
    bool isEndDeclareSectionSQL(const std::string& line, size_t index) const;

    // Handles the significant character at index of a line inside a switch and
    // returns the position of the last character it consumed.
    size_t processSwitchBlock(std::string& line, size_t index);

    // The position of the colon that ends the case label beginning at
    // labelStart (of the '>' of a Java arm's arrow), or the line length
    // when there is none.
    size_t findCaseColon(const std::string& line, size_t labelStart) const;

    // Whether the block opened by the brace at braceIndex closes on the same line.
    bool isOneLineBlockReached(const std::string& line, int braceIndex);

private:
    // The state of one open switch statement.
    struct switchVariables
    {
        int braceDepth = 0;          // braces opened and not closed since the keyword
        int caseUnindentLevels = 0;  // levels the lines are unindented by
        bool caseBraceOpen = false;  // the current case opened a braced block
    };

    // The kinds of literal the scan follows. Only a plain literal uses the
    // backslash escapes of the scan itself; the others end by their own rules.
    enum LiteralKind
    {
        LK_PLAIN,        // "..." or '...', backslash escapes
        LK_RAW,          // C++ R"delim(...)delim", no escapes
        LK_TEXT_BLOCK,   // Java """...""", backslash escapes
        LK_SHARP_RAW,    // C# raw string of three or more quotes, no escapes
        LK_VERBATIM,     // C# @"...", a doubled quote stands for one
        LK_INTERPOLATED  // C# $"...", $@"..." or @$"...", with the holes in it
    };

    // What is needed to find the end of an open literal.
    struct LiteralShape
    {
        LiteralKind kind = LK_PLAIN;
        size_t quoteRun = 0;        // LK_SHARP_RAW: the number of quotes that end it
        std::string rawDelimiter;   // LK_RAW: the delimiter between ')' and '"'
        PNInterpolatedString interpolation;    // LK_INTERPOLATED: what is open in it
    };

    // The full scan of a line, for the lines that enhance does not settle at
    // once. firstFound is what the first search of the line finds when
    // enhance made it already (the first candidate of the scan of code from
    // the line's beginning, or the first comment closer of a line inside a
    // block comment), otherwise npos.
    void enhanceLine(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL,
                     size_t firstFound);

    // The quiet lines, which the full scan would change nothing of but the
    // block comment state (and unindent inside a braced case): enhance and
    // the functions below find them and settle them with settleQuietLine.
    // enhanceCarried takes a line with some state carried from the line
    // before, enhanceAfterCloser one that begins inside a block comment
    // closed at close, enhanceFromCandidate one that begins in code with
    // nothing carried and whose first candidate is at.
    void enhanceCarried(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL);
    void enhanceAfterCloser(std::string& line, bool lineIsInPreprocessor, bool lineIsInExecSQL,
                            size_t close);
    void enhanceFromCandidate(std::string& line, bool lineIsInPreprocessor, size_t at,
                              bool inSwitch);
    bool followsSwitch(bool lineIsInPreprocessor) const;
    void settleQuietLine(std::string& line);
    enum LineRest
    {
        LR_CODE,        // the full scan is needed
        LR_DONE,        // the line is quiet and ends outside comments
        LR_IN_COMMENT   // the line is quiet and ends inside a block comment
    };
    template <bool inSwitch>
    int quietLineRest(const std::string& line, size_t at) const;
    size_t closedPlainLiteral(const char* text, size_t at, size_t length) const;

    // PNEnhancerSwitch.cpp
    void enterSwitch();

    // PNEnhancerLiterals.cpp
    bool isDigitSeparator(const std::string& line, size_t i, bool inNumber) const;
    size_t openLiteral(const std::string& line, size_t i, LiteralShape& shape) const;
    size_t findLiteralEnd(const std::string& line, size_t from, char quoteChar,
                          LiteralShape& shape) const;

    // PNEnhancerSql.cpp
    bool isDeclareSectionSQL(const std::string& line, size_t index, const char* keyword) const;

    // Whether one of the five macro table names given stands at i as a keyword.
    bool standsAtTableName(const std::string& line, size_t i, const std::string* names) const;

    // The end of the run of name characters that begins at i (i itself when
    // the character there is not a name character), without copying the word.
    size_t wordLastChar(const std::string& line, size_t i) const;

    bool isForceTabConversion() const;

    // What a byte means to the scan of code outside literals and comments,
    // as bits: a name character of the language; a digit; the first letter
    // of the pairs "sw", "BE" and "EN" with which the switch keyword and the
    // table names begin, and of "ca" and "de" (case, default); a brace; and
    // one of '\\', '"', '\'', '/' and the NUL (also the one after the line's
    // end, which so ends every search). A byte of none of them changes
    // nothing there.
    enum ScanClass : unsigned char
    {
        SC_NAME = 1,
        SC_DIGIT = 2,
        SC_WORD_TEST = 4,
        SC_CASE_TEST = 8,
        SC_BRACE = 16,
        SC_SPECIAL = 32
    };
    void buildScanClasses();

    // The scan of code from i (outside literals and comments; inSwitch: in a
    // followed switch, not right after a case label) up to the next position
    // it leaves to the character by character scan, which it returns: a
    // special character, and in a switch a brace or a case label. It goes
    // from one candidate to the next, meets the table names and the switch
    // keyword and settles the number state; at is the first candidate from i
    // (nextCandidate's answer), lineDone tells that nothing on the line is
    // left to scan. After a switch keyword whose switch is followed it
    // returns the position after the keyword.
    template <bool inSwitch>
    size_t scanCode(const std::string& line, size_t i, size_t at, bool switchesIgnored,
                    bool& lineDone);
    template <bool inSwitch>
    size_t nextCandidate(const char* text, size_t i, size_t length) const;
    bool settlesCandidate(const char* text, size_t at) const;
    void settleNumber(const char* text, size_t from, size_t at);
    unsigned char scanClass[256];

    // Settings.
    int indentLength;
    int tabLength;
    bool useTabs;
    bool forceTab;
    bool caseIndent;
    bool preprocessorIndent;
    bool emptyLineFill;

    // The states carried from line to line that keep a line from being
    // settled by the one search of enhance. They stand together so that
    // enhance tests them at once: all false is the common state.
    struct CarriedFlags
    {
        // Literals and comments.
        bool inQuote;
        bool inBlockComment;
        // Macro tables and SQL declare sections.
        bool macroTableStartsNextLine;
        bool inMacroTable;
        bool sqlDeclareSectionStartsNextLine;
        bool inSqlDeclareSection;
        // Switches: a case label waits for its brace on the next significant
        // character; a case brace met at the end of a line unindents the next.
        bool awaitingCaseBrace;
        bool pendingCaseUnindent;
    };
    CarriedFlags carried;
    // The flags as one number, 0 when all are false.
    static std::uint64_t carriedBits(const CarriedFlags& flags)
    {
        static_assert(sizeof(CarriedFlags) == sizeof(std::uint64_t), "eight flags");
        std::uint64_t bits;
        std::memcpy(&bits, &flags, sizeof bits);
        return bits;
    }

    // The rest of the literal state carried from line to line.
    char openQuoteChar;
    LiteralShape openQuote;
    bool quoteContinuesLine;    // the last line ended with a backslash inside a plain literal

    // Switch state.
    int openSwitchCount;
    switchVariables activeSwitch;
    std::vector<switchVariables> enclosingSwitches;
    bool unindentAllowedThisLine;
    // The indentation engine returned the line as written (told by the
    // caller, or a preprocessor line with preprocessor indentation off): no
    // case unindents it either.
    bool lineKeptAsWritten;

    // Scan state of the line being enhanced: whether the word last begun is a
    // number, and where the last digit separator stood.
    bool inNumber;
    size_t digitSeparatorAt;

    // One-line block results for the line being enhanced, so that several
    // case braces on one line share one walk: blockMarks[i - blockFrom] is 0
    // for a position the walk did not see as an opening brace, 1 for a brace
    // whose block stays open and 2 for one whose block closes on the line.
    const std::string* scannedLine;
    bool blockMarksValid;
    size_t blockFrom;
    std::vector<unsigned char> blockMarks;
    std::vector<size_t> openBraces;
};

} // namespace pelorn

#endif
