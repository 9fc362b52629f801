// PNFormatter.h - the formatting engine.
//
// PNFormatter rewrites a source text character by character: it breaks,
// attaches or runs in braces, pads operators and parentheses, aligns pointer
// and reference symbols, splits long lines and inserts or removes empty
// lines. Every finished output line is then indented by the inherited
// indentation engine (PNBeautifier::beautify) and post-processed by the owned
// line enhancer (PNEnhancer).
//
// Use: construct, configure through the setters, call init() with the line
// source, then call nextLine() while hasMoreLines() is true, and once more
// while getIsLineReady() is still true afterwards.
//
// The implementation is spread over one file per concern:
//   PNFormatter.cpp            state, settings, init, style presets, queries
//   PNFormatterLoop.cpp        the character loop (nextLine)
//   PNFormatterLine.cpp        line reading, scan position, output buffer
//   PNFormatterBraceType.cpp   brace classification
//   PNFormatterExpressionBraces.cpp  braces opened inside an expression
//   PNFormatterFunctionHeads.cpp     tails of C++ function heads
//   PNFormatterModules.cpp           C++ module and import declarations
//   PNFormatterRequirements.cpp      compound requirements of requires expressions
//   PNFormatterConstevalIf.cpp       the block of if consteval
//   PNFormatterBraces.cpp      brace placement
//   PNFormatterComments.cpp    comments and quotes
//   PNFormatterLookAhead.cpp   look-ahead detectors
//   PNFormatterPadding.cpp     operator and parenthesis padding
//   PNFormatterPointer.cpp     pointer and reference alignment
//   PNFormatterSplit.cpp       long-line splitting
//   PNFormatterAddBrackets.cpp braces added to braceless statements

#ifndef PELORN_FORMATTER_PNFORMATTER_H
#define PELORN_FORMATTER_PNFORMATTER_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "beautifier/PNBeautifier.h"
#include "vocabulary/PNInterpolatedString.h"

namespace pelorn
{

class PNEnhancer;
class PNSourceIterator;

// Per first byte, bit n (31: 31 or more) set when a word of that byte and
// length n may be one that the character loop's word step does more with
// than copy it: its keywords, exec in any letter case, and and or.
std::array<uint32_t, 256> buildHandledWordLengths();
// Whether the word (length bytes, at least one, at word) may be one of them.
bool mayBeHandledWord(const std::array<uint32_t, 256>& lengths, const char* word, size_t length);

enum FormatStyle : int
{
	FS_NONE = 0,
	FS_ALLMAN = 1,
	FS_JAVA = 2,
	FS_KR = 3,
	FS_STROUSTRUP = 4,
	FS_WHITESMITH = 5,
	FS_BANNER = 6,
	FS_GNU = 7,
	FS_LINUX = 8,
	FS_HORSTMANN = 9,
	FS_1TBS = 10,
	FS_PICO = 11,
	FS_LISP = 12
};

enum BracketMode : int
{
	BM_NONE = 0,
	BM_ATTACH = 1,
	BM_BREAK = 2,
	BM_LINUX = 3,
	BM_STROUSTRUP = 4,
	BM_RUN_IN = 5
};

enum PointerAlign : int
{
	PA_NONE = 0,
	PA_TYPE = 1,
	PA_MIDDLE = 2,
	PA_NAME = 3
};

enum ReferenceAlign : int
{
	RA_NONE = 0,
	RA_TYPE = 1,
	RA_MIDDLE = 2,
	RA_NAME = 3,
	RA_SAME_AS_POINTER = 4   // a reference symbol is aligned like a pointer
};

// The output line end always comes from the line source; this value is only
// stored and reported.
enum LineEndFormat : int
{
	LE_DEFAULT = 0
};

// The kind of a brace, as a set of bits. A brace carries exactly one of
// BT_DEFINITION (with at most one of the four definition kinds), BT_COMMAND,
// BT_ARRAY and BT_EXTERN, possibly with BT_SINGLE_LINE and, for arrays,
// BT_ARRAY_NON_IN_STATEMENT. Test with PNFormatter::isBracketType.
enum BracketType : int
{
	BT_NONE = 0,
	BT_NAMESPACE = 1,
	BT_CLASS = 2,
	BT_STRUCT = 4,
	BT_INTERFACE = 8,
	BT_DEFINITION = 16,
	BT_COMMAND = 32,
	BT_ARRAY_NON_IN_STATEMENT = 64,
	BT_ARRAY = 128,
	BT_EXTERN = 256,
	BT_SINGLE_LINE = 512,
	BT_RECORD = 1024,
	BT_SWITCH_ARMS = 2048   // the body of a C# switch expression, where the arms are
};

class PNFormatter : public PNBeautifier
{
public:
	PNFormatter();
	~PNFormatter() override;
	PNFormatter(const PNFormatter&) = delete;
	PNFormatter& operator=(const PNFormatter&) = delete;

	// Virtual slots after the destructor: init (overriding the beautifier's),
	// beautify (inherited unchanged), hasMoreLines, nextLine.
	void init(PNSourceIterator* source) override;
	virtual bool hasMoreLines() const;
	virtual std::string nextLine();
	// What nextLine returns, written into line, whose storage is reused.
	void nextLineInto(std::string& line);

	// --- settings ---
	void setFormattingStyle(FormatStyle style) { formattingStyle = style; }
	void setBracketFormatMode(BracketMode mode) { bracketFormatMode = mode; }
	void setPointerAlignment(PointerAlign alignment) { pointerAlignment = alignment; }
	void setReferenceAlignment(ReferenceAlign alignment) { referenceAlignment = alignment; }
	void setLineEndFormat(LineEndFormat format) { lineEndFormat = format; }
	// A negative length is widened with its sign and becomes a very large limit.
	void setMaxCodeLength(int length) { maxCodeLength = static_cast<size_t>(static_cast<long long>(length)); }
	void setOperatorPaddingMode(bool state) { operatorPaddingMode = state; }
	void setParensOutsidePaddingMode(bool state) { parensOutsidePaddingMode = state; }
	void setParensFirstPaddingMode(bool state) { parensFirstPaddingMode = state; }
	void setParensInsidePaddingMode(bool state) { parensInsidePaddingMode = state; }
	void setParensHeaderPaddingMode(bool state) { parensHeaderPaddingMode = state; }
	void setParensUnPaddingMode(bool state) { parensUnPaddingMode = state; }
	void setTabSpaceConversionMode(bool state) { tabSpaceConversionMode = state; }
	void setIndentCol1CommentsMode(bool state) { indentCol1CommentsMode = state; }
	void setCloseTemplatesMode(bool state) { closeTemplatesMode = state; }
	void setAttachClosingBracket(bool state) { attachClosingBracketMode = state; }
	void setBreakOneLineBlocksMode(bool state) { breakOneLineBlocksMode = state; }
	void setSingleStatementsMode(bool state) { singleStatementsMode = state; }
	void setBreakClosingHeaderBracketsMode(bool state) { breakClosingHeaderBracketsMode = state; }
	void setBreakElseIfsMode(bool state) { breakElseIfsMode = state; }
	void setBreakAfterMode(bool state) { breakAfterMode = state; }
	void setAddBracketsMode(bool state) { addBracketsMode = state; }
	void setAddOneLineBracketsMode(bool state) { addBracketsMode = state; addOneLineBracketsMode = state; }
	void setDeleteEmptyLinesMode(bool state) { deleteEmptyLinesMode = state; }
	void setBreakBlocksMode(bool state) { breakBlocksMode = state; }
	void setBreakClosingHeaderBlocksMode(bool state) { breakClosingHeaderBlocksMode = state; }

	FormatStyle getFormattingStyle() const { return formattingStyle; }
	BracketMode getBracketFormatMode() const { return bracketFormatMode; }
	PointerAlign getPointerAlignment() const { return pointerAlignment; }
	ReferenceAlign getReferenceAlignment() const { return referenceAlignment; }
	LineEndFormat getLineEndFormat() const { return lineEndFormat; }
	size_t getMaxCodeLength() const { return maxCodeLength; }
	bool getOperatorPaddingMode() const { return operatorPaddingMode; }
	bool getParensOutsidePaddingMode() const { return parensOutsidePaddingMode; }
	bool getParensFirstPaddingMode() const { return parensFirstPaddingMode; }
	bool getParensInsidePaddingMode() const { return parensInsidePaddingMode; }
	bool getParensHeaderPaddingMode() const { return parensHeaderPaddingMode; }
	bool getParensUnPaddingMode() const { return parensUnPaddingMode; }
	bool getTabSpaceConversionMode() const { return tabSpaceConversionMode; }
	bool getIndentCol1CommentsMode() const { return indentCol1CommentsMode; }
	bool getCloseTemplatesMode() const { return closeTemplatesMode; }
	bool getAttachClosingBracket() const { return attachClosingBracketMode; }
	bool getBreakOneLineBlocksMode() const { return breakOneLineBlocksMode; }
	bool getSingleStatementsMode() const { return singleStatementsMode; }
	bool getBreakClosingHeaderBracketsMode() const { return breakClosingHeaderBracketsMode; }
	bool getBreakElseIfsMode() const { return breakElseIfsMode; }
	bool getBreakAfterMode() const { return breakAfterMode; }
	bool getAddBracketsMode() const { return addBracketsMode; }
	bool getAddOneLineBracketsMode() const { return addOneLineBracketsMode; }
	bool getDeleteEmptyLinesMode() const { return deleteEmptyLinesMode; }
	bool getBreakBlocksMode() const { return breakBlocksMode; }
	bool getBreakClosingHeaderBlocksMode() const { return breakClosingHeaderBlocksMode; }

	// --- queries ---
	int getFormatterFileType() const { return languageTablesFileType; }
	bool getIsLineReady() const;
	bool isBracketType(BracketType a, BracketType b) const { return (a & b) == b; }

	// Sums of the non-blank characters of the texts given, for callers that
	// check that formatting changed nothing but white space.
	bool computeChecksumIn(const std::string& text);
	bool computeChecksumOut(const std::string& text);
	size_t getChecksumIn() const { return checksumIn; }
	size_t getChecksumOut() const { return checksumOut; }
	int getChecksumDiff() const;

private:
	using HeaderList = std::vector<const std::string*>;

	// --- containers ---
	void deleteContainer(std::vector<const std::string*>*& container);
	void deleteContainer(std::vector<BracketType>*& container);
	void deleteContainer(std::vector<int>*& container);
	void deleteContainer(std::vector<bool>*& container);
	void initContainer(std::vector<const std::string*>*& container, std::vector<const std::string*>* value);
	void initContainer(std::vector<BracketType>*& container, std::vector<BracketType>* value);
	void initContainer(std::vector<int>*& container, std::vector<int>* value);
	void initContainer(std::vector<bool>*& container, std::vector<bool>* value);

	// --- initialisation (PNFormatter.cpp) ---
	void fixOptionVariableConflicts();
	void buildLanguageVectors();
	void resetWorkingState();

	// --- character loop (PNFormatterLoop.cpp) ---
	bool handleDirectiveAsComment();
	// Appends at once the preprocessor text after the current character that
	// the character loop would only append, one character at a time.
	void copyPreprocessorRun();
	void handleHeaderParensClosed();
	void handleParensAndBrackets();
	void handleBraces();
	void handleBreakAfterBrace();
	bool handleHeaderWord();
	void handleStatementEnd();
	void handleColon();
	void handleOperatorOrChar();
	// wordEnd: the index after the word at charIndex.
	void handleWord(size_t wordEnd);
	void copyWord(size_t start, size_t length);
	// Whether currentLine holds a '/' at charIndex.
	bool lineHoldsSlashAtScan() const
	{
		return static_cast<size_t>(charIndex) < currentLine.length()
		       && currentLine[static_cast<size_t>(charIndex)] == '/';
	}
	// Whether the word (length bytes at word) may be an entry of the tables
	// handleHeaderWord looks up (false: it is none).
	bool mayBeHeaderWord(const char* word, size_t length)
	{
		if (headerWordFilterType != languageTablesFileType)
			buildHeaderWordFilter();
		const unsigned char first = static_cast<unsigned char>(*word);
		return ((headerWordLengths[first] >> std::min<size_t>(length, 63)) & 1u) != 0
		       && isHeaderWordCandidate(word, length);
	}
	bool isHeaderWordCandidate(const char* word, size_t length) const;
	void buildHeaderWordFilter();
	void goForwardInWord(const std::string& word);
	// Per first byte, bit n (63: 63 or more) set when an entry of those tables
	// has that byte and length n; the entries of name characters grouped by
	// first byte (from headerWordStart[byte] to headerWordStart[byte + 1]);
	// the bytes whose words are not told by those entries. Built for the
	// tables of headerWordFilterType.
	std::array<uint64_t, 256> headerWordLengths{};
	std::array<size_t, 257> headerWordStart{};
	std::array<bool, 256> headerWordInexact{};
	std::vector<const std::string*> headerWords;
	int headerWordFilterType = -1;
	// The lambda operator of the language: "->" in Java, else "=>".
	const std::string* lambdaArrow = nullptr;
	// The last byte of every assignment operator ('\0': none shared), built
	// with the filter above.
	char assignmentLastByte = '\0';
	void breakAfterSemicolon();
	size_t lastClosingBraceInLine();

	// --- line reading and output buffer (PNFormatterLine.cpp) ---
	bool getNextLine(bool emptyLineWasDeleted = false);
	bool readNextLine(bool emptyLineWasDeleted);
	bool isDeletableEmptyLine();
	void initNewLine();
	// One step of the scan: to the next character of the line, or to the next
	// line at its end or where only blanks follow in code.
	bool getNextChar()
	{
		isInLineBreak = false;
		lastChar = currentChar;
		const bool lineEnds = static_cast<size_t>(charIndex) + 1 >= currentLine.length()
		        || (isWhiteSpace(peekNextChar()) && !isInComment && !isInLineComment && !isInQuote);
		// A backslash that ends a line of code splices it to the next one:
		// it is white space, and the code before it stays the last seen.
		const bool codeSplice = lineEnds && currentChar == '\\' && !isInComment && !isInLineComment
		        && !isInQuote && !isInPreprocessor;
		if (!isWhiteSpace(currentChar) && !codeSplice)
		{
			lastNonSpaceChar = currentChar;
			if (!isInComment && !isInLineComment && !isInQuote
			        && !justEndedComment && !justEndedLineComment && !isInPreprocessor
			        && !commentOpenerReached())
				lastCommandChar = currentChar;
		}

		if (lineEnds)
			return getNextLine();

		++charIndex;
		currentChar = currentLine[static_cast<size_t>(charIndex)];
		if (currentChar == '\t' && tabSpaceConversionMode)
			convertTabToSpaces();
		return true;
	}
	void goForward(int count);
	// goForward(count) where the count characters after charIndex all
	// continue the word at charIndex: no step can reach a blank, a comment or
	// the line end, so the steps leave the state that the last of them sets.
	void skipWithinWord(int count)
	{
		if (count <= 0)
			return;
		isInLineBreak = false;
		const size_t last = static_cast<size_t>(charIndex + count);
		lastChar = count == 1 ? currentChar : currentLine[last - 1];
		lastNonSpaceChar = lastChar;
		if (!isInComment && !isInLineComment && !isInQuote && !justEndedComment
		        && !justEndedLineComment && !isInPreprocessor)
			lastCommandChar = lastChar;
		charIndex = static_cast<int>(last);
		currentChar = currentLine[last];
	}
	// The first character after charIndex that is not a blank, or ' ' when
	// none. The character right after charIndex, or the one after a single
	// blank, answers most calls.
	char peekNextChar() const
	{
		const size_t next = static_cast<size_t>(charIndex) + 1;
		const size_t length = currentLine.length();
		if (next < length && !isWhiteSpace(currentLine[next]))
			return currentLine[next];
		if (next + 1 < length && !isWhiteSpace(currentLine[next + 1]))
			return currentLine[next + 1];
		return peekNextCharAfterBlanks();
	}
	char peekNextCharAfterBlanks() const;
	// isSequenceReached("/*") || isSequenceReached("//"), in one look.
	bool commentOpenerReached() const
	{
		const size_t index = static_cast<size_t>(charIndex);
		const size_t length = currentLine.length();
		return index + 1 < length && currentLine[index] == '/'
		       && (currentLine[index + 1] == '*' || currentLine[index + 1] == '/');
	}
	// The text at charIndex begins with sequence (a literal); compared in
	// place, its length known at compile time, the first character (which
	// tells most calls) before the rest.
	template <size_t N>
	bool isSequenceReached(const char (&sequence)[N]) const
	{
		if (N == 1)
			return true;
		const size_t length = currentLine.length();
		const size_t i = static_cast<size_t>(charIndex);
		if (i >= length || length - i < N - 1)
			return false;
		const char* text = currentLine.data() + i;
		for (size_t k = 0; k + 1 < N; ++k)
			if (text[k] != sequence[k])
				return false;
		return true;
	}
	const std::string* findHeader(const std::vector<const std::string*>* headers)
	{
		return PNBeautifier::findHeader(currentLine, charIndex, headers);
	}
	const std::string* findOperator(const std::vector<const std::string*>* operators)
	{
		return PNBeautifier::findOperator(currentLine, charIndex, operators);
	}
	bool isEmptyLine(const std::string& line) const;
	// The append itself is inline at every caller; the split steps under a
	// maximum code length are in PNFormatterSplit.cpp.
	void appendChar(char ch, bool canBreakLine)
	{
		if (canBreakLine && isInLineBreak)
			breakLine();
		formattedLine.push_back(ch);
		lastLineWasCommentOnly = false;
		formattedLineIsEmptyInputLine = emptyInputLineBlankPending && formattedLine.length() == 1;
		emptyInputLineBlankPending = false;
		if (maxCodeLength != std::string::npos)
			splitStepsOfAppendedChar(ch);
	}
	void splitStepsOfAppendedChar(char ch);
	void appendCurrentChar(bool canBreakLine = true) { appendChar(currentChar, canBreakLine); }
	void appendSequence(const std::string& sequence, bool canBreakLine = true);
	void breakLine(bool isSplitLine = false);
	void convertTabToSpaces();
	void trimContinuationLine();
	bool isBeforeComment() const;
	bool isBeforeAnyComment() const;
	bool isBeforeAnyLineEndComment(int startPos) const;
	bool isBeforeMultipleLineEndComments(int startPos) const;
	void handOutReadyLine(std::string& out);
	void beautifyReady(const std::string& text, std::string& out);
	size_t firstNonBlankAfter(size_t startPos) const;

	// --- brace classification (PNFormatterBraceType.cpp) ---
	BracketType getBracketType();
	int isOneLineBlockReached(const std::string& line, int startChar) const;
	bool isNonInStatementArrayBracket() const;
	// --- braces inside an expression (PNFormatterExpressionBraces.cpp) ---
	// The "{" at charIndex opens a GNU statement expression "({" or a
	// compound literal "(type){": an initializer, whatever header precedes.
	bool isExpressionBrace() const;
	bool isCompoundLiteralBrace() const;
	// --- tails of function heads (PNFormatterFunctionHeads.cpp) ---
	// The text before the "{" at charIndex is a C++ function head ending in
	// a tail after its parameter list: the brace opens its body.
	bool isAfterFunctionHeadTail() const;
	// --- C++ module declarations (PNFormatterModules.cpp) ---
	// The output line is a module or import declaration so far, whose ':'
	// names a partition.
	bool isInModuleDeclaration() const;
	// --- C++ requirements (PNFormatterRequirements.cpp) ---
	// The "{" at charIndex, after a "{", ';' or '}', opens a compound
	// requirement.
	bool isCompoundRequirementBrace() const;
	bool isOneLineRequiresBody() const;
	// The "{" at charIndex opens a requires expression's body, a block
	// inside an expression, never a function's.
	bool isRequiresExpressionBody() const;
	size_t findRequiresBeforeBrace() const;
	// --- if consteval (PNFormatterConstevalIf.cpp) ---
	// The "{" at charIndex follows "if consteval" or "if !consteval".
	bool isConstevalIfBrace() const;
	size_t skipFunctionTailWords(const std::string& text, size_t pos, bool& tail) const;
	// Statements and braces of a block of this type may go on new lines.
	bool isOkToBreakBlock(BracketType bracketType) const
	{
		if (isBracketType(bracketType, BT_ARRAY) && isBracketType(bracketType, BT_SINGLE_LINE))
			return false;
		return !isBracketType(bracketType, BT_SINGLE_LINE) || breakOneLineBlocksMode
		       || bracketsAddedAtLineStart;
	}
	bool isCurrentBracketBroken() const;
	bool isClosingHeader(const std::string* header) const;
	void isLineBreakBeforeClosingHeader();

	// --- brace placement (PNFormatterBraces.cpp, PNFormatterAddBrackets.cpp) ---
	void formatOpeningBracket(BracketType bracketType);
	void formatClosingBracket(BracketType bracketType);
	void formatArrayBrackets(BracketType bracketType, bool isOpeningArrayBracket);
	void formatRunIn();
	void formatArrayRunIn();
	void dropTrailingSplice();
	bool isAtCodeSplice() const;
	bool formattedLineEndsInSplice() const;
	bool addBracketsToStatement();

	// --- comments and quotes (PNFormatterComments.cpp) ---
	void formatCommentOpener();
	void breakBlockBeforeHeaderAfterComment(const std::string* followingHeader);
	void formatCommentBody();
	void formatLineCommentOpener();
	void formatLineCommentBody();
	void endLineCommentAtLineEnd();
	void formatQuoteOpener();
	void formatQuoteBody();
	void adjustComments();
	void appendCharInsideComments();
	int getCurrentLineCommentAdjustment();
	int getNextLineCommentAdjustment();
	// The header after the comment that begins at index from of currentLine.
	const std::string* checkForHeaderFollowingComment(size_t from) const;
	bool commentAndHeaderFollows();
	std::string commentPeekLine;    // commentAndHeaderFollows' peeked line, kept for its storage

	// --- operator and parenthesis padding (PNFormatterPadding.cpp) ---
	void appendSpacePad();
	void appendSpaceAfter();
	void appendSpaceAfterAppendedParen();
	void appendOperator(const std::string& sequence, bool canBreakLine = true);
	void padOperators(const std::string* newOperator);
	bool isIndexFromEnd() const;
	bool isUnaryOperator() const;
	bool isInExponent() const;
	bool isNonSealedHyphen() const;
	bool isSharpObjectInitializerBrace() const;
	bool isPrimaryConstructorOpener() const;
	void skipBlanksBack(size_t& at) const;
	bool skipGroupBack(size_t& at, char open, char close) const;
	std::string_view skipWordBack(size_t& at) const;
	bool isSwitchExpressionStart() const;
	bool isSharpSwitchExpressionBrace() const;
	bool isArmPatternBrace() const;
	bool isCompactConstructorHead() const;
	void padParens();

	// --- pointer and reference alignment (PNFormatterPointer.cpp) ---
	bool isPointerOrReference() const;
	bool isDereferenceOrAddressOf() const;
	bool isPointerOrReferenceCentered() const;
	bool followsGoto(size_t index) const;
	void formatPointerOrReference();
	void formatPointerOrReferenceCast();
	void formatPointerOrReferenceToType();
	void formatPointerOrReferenceToMiddle();
	void formatPointerOrReferenceToName();
	std::string getPreviousWord(const std::string& line, int currPos) const;
	size_t previousWordLength(const std::string& line, int currPos, size_t& start) const;
	const std::string* getFollowingOperator(size_t symbolLength) const;
	bool isArrayOperator() const;
	bool isImmediatelyPostCast() const;
	bool pointerSymbolFollows() const;

	// --- long-line splitting (PNFormatterSplit.cpp) ---
	// Inline: every finished line clears them.
	void clearFormattedLineSplitPoints()
	{
		semicolonSplit = 0;
		semicolonSplitBeyond = 0;
		logicalSplit = 0;
		logicalSplitBeyond = 0;
		commaSplit = 0;
		commaSplitBeyond = 0;
		parenSplit = 0;
		parenSplitBeyond = 0;
		generalSplit = 0;
		generalSplitBeyond = 0;
	}
	bool isOkToSplitFormattedLine();
	void updateFormattedLineSplitPoints(char appendedChar);
	void updateFormattedLineSplitPointsOperator(const std::string& sequence);
	void updateFormattedLineSplitPointsPointerOrReference(size_t index);
	size_t findFormattedLineSplitPoint() const;
	void testForTimeToSplitFormattedLine();

	// --- look-ahead detectors (PNFormatterLookAhead.cpp) ---
	// firstFrom: the text of firstLine begins there (instead of a copy of its rest).
	std::string peekNextText(const std::string& firstLine, bool endOnEmptyLine = false, bool resetPeek = false,
	                         size_t firstFrom = 0) const;
	size_t findNextChar(const std::string& line, char searchChar, int searchStart = 0) const;
	void checkIfTemplateOpener();
	void processPreprocessor();
	bool isExecSQL(const std::string& line, size_t index) const;
	bool isStructAccessModified(const std::string& line, size_t index) const;
	bool isNextCharOpeningBracket(int startChar) const;
	bool isNextWordSharpNonParenHeader(int startChar) const;
	bool isSharpStyleWithParen(const std::string* header) const;

	// Helpers of the bases that the names above would otherwise hide.
	using PNBeautifier::findHeader;
	using PNBeautifier::findOperator;
	using PNBeautifier::convertTabToSpaces;
	using PNBase::peekNextChar;

	// The top of a stack that is never empty while formatting.
	BracketType topBracketType() const { return bracketTypeStack->back(); }
	int& parenDepth() { return parenDepthStack->back(); }
	int parenDepth() const { return parenDepthStack->back(); }

private:
	// --- owned objects ---
	std::unique_ptr<PNEnhancer> enhancer;
	PNSourceIterator* lineSource;   // not owned

	std::unique_ptr<HeaderList> headerList;
	std::unique_ptr<HeaderList> nonParenHeaderList;
	std::unique_ptr<HeaderList> preDefinitionHeaderList;
	std::unique_ptr<HeaderList> preCommandHeaderList;
	std::unique_ptr<HeaderList> operatorList;
	std::unique_ptr<HeaderList> assignmentOperatorList;
	std::unique_ptr<HeaderList> castOperatorList;

	std::vector<const std::string*>* headerBeforeBracketStack;
	std::vector<BracketType>* bracketTypeStack;
	std::vector<int>* parenDepthStack;
	std::vector<bool>* structAccessStack;

	// The input line being scanned. Behind the last brace pair that
	// add-brackets put into it, the line may lack pairs added before that one
	// (bracesInPlaceOfOlderPair): a look back from the scan stops at that pair.
	std::string currentLine;
	// The edit count of currentLine: raised by forgetLineScans at every change
	// of currentLine (a new line read, or any write into it), never lowered.
	// A scan kept for currentLine records the count it was made at and holds
	// while the count is the same. 0 is never a count.
	size_t currentLineEdits = 1;
	std::string formattedLine;   // the output line being built
	std::string readyLine;       // a finished line waiting to be handed out

	// Finished lines that a later break pushed out of readyLine before they
	// were handed out, oldest first, each with its "empty line before" flag.
	std::vector<std::pair<std::string, bool>> pendingReadyLines;
	size_t pendingReadyLinesFront;

	// --- settings ---
	FormatStyle formattingStyle;
	BracketMode bracketFormatMode;
	PointerAlign pointerAlignment;
	ReferenceAlign referenceAlignment;
	LineEndFormat lineEndFormat;
	size_t maxCodeLength;
	bool operatorPaddingMode;
	bool parensOutsidePaddingMode;
	bool parensFirstPaddingMode;
	bool parensInsidePaddingMode;
	bool parensHeaderPaddingMode;
	bool parensUnPaddingMode;
	bool tabSpaceConversionMode;
	bool indentCol1CommentsMode;
	bool closeTemplatesMode;
	bool attachClosingBracketMode;
	bool breakOneLineBlocksMode;
	bool singleStatementsMode;
	bool breakClosingHeaderBracketsMode;
	bool breakElseIfsMode;
	bool breakAfterMode;
	bool addBracketsMode;
	bool addOneLineBracketsMode;
	bool deleteEmptyLinesMode;
	bool breakBlocksMode;
	bool breakClosingHeaderBlocksMode;

	// --- working state ---
	int languageTablesFileType;
	const std::string* currentHeader;
	const std::string* lastOperator;
	char currentChar;
	char lastChar;
	char lastNonSpaceChar;
	char lastCommandChar;
	char quoteChar;
	int charIndex;
	int nextRunInIndentChars;
	int nextLineSpacePadNum;
	int preprocBracketDepth;
	int spacePadNum;
	int tabExpansionIn;
	int templateDepth;
	size_t checksumIn;
	size_t checksumOut;
	size_t firstBracketPos;
	size_t formattedLineCommentPos;
	size_t leadingWidth;
	size_t semicolonSplit;
	size_t semicolonSplitBeyond;
	size_t logicalSplit;
	size_t logicalSplitBeyond;
	size_t commaSplit;
	size_t commaSplitBeyond;
	size_t parenSplit;
	size_t parenSplitBeyond;
	size_t generalSplit;
	size_t generalSplitBeyond;
	// npos until a line is handed out; then 0 when the last line handed out
	// held nothing but blanks, and not 0 (not its length) when it held text.
	size_t lastReadyLineLength;
	BracketType poppedBracketType;

	bool isFirstLine;
	bool isInLineComment;
	bool isInComment;
	bool commentFollowsCode;
	bool isInPreprocessor;
	bool wasInPreprocessor;
	bool isInTemplate;
	bool lineBeginsWithComment;
	bool lineEndsInComment;
	bool lineOpensWithLineComment;
	bool lineIsEmpty;
	bool lastLineWasCommentOnly;
	bool lastLineWasEmpty;
	bool isInQuote;
	bool isInVerbatimQuote;
	bool quoteContinuesLine;
	bool lineBeginsInQuote;
	// A region, error, warning or line directive, or a line comment, ended in
	// a backslash: its next line continues the directive's or comment's text.
	bool directiveTextContinues;
	bool lineContinuesDirectiveText;
	bool isInSquareBrackets;
	bool headerInMultiStatementLine;
	bool escapeNext;
	bool isNonParenHeader;
	bool foundQuestionMark;
	bool foundPreDefinitionHeader;
	bool foundNamespaceHeader;
	bool foundClassHeader;
	bool foundRecordHeader;
	bool foundPrimaryConstructor;   // the class header holds a C# primary constructor         // the class header is a record's, its component list included
	bool foundStructHeader;
	bool foundInterfaceHeader;
	bool foundPreCommandHeader;
	bool foundCastOperator;
	bool isInLineBreak;
	bool statementParensClosed;
	bool endOfCodeReached;
	bool lineCommentNoIndentPending;
	bool isInEnum;
	bool isInExecSQL;
	bool isInAsm;
	bool isInAsmOneLine;
	bool isInAsmBlock;
	bool isLineReady;
	bool elseFollowsComment;
	bool previousBracketIsBlock;
	bool isInPotentialCalculation;
	bool charFollowsComment;
	bool prevCharFollowedComment;
	bool charFollowsLineComment;
	bool charFollowsBlockOpen;
	bool charFollowsBlockClose;
	bool charFollowsTemplate;
	bool charFollowsReturn;
	bool charFollowsThrow;
	bool charFollowsOperatorKeyword;
	bool charFollowsPointerOrReference;
	bool bracketsAddedAtLineStart;
	bool runInJoinPending;
	bool lineBeginsWithBracket;
	bool reprocessCurrentChar;
	bool headerInStatement;
	bool breakBeforeNextText;
	bool splitSuspended;
	bool breakAfterSemicolonPending;
	bool breakAfterColonPending;
	// The previous input line ended in ") const" or ") SOME_MACRO": a colon
	// that begins this one starts a constructor's initializer list.
	bool previousLineEndsInHeadTail = false;
	bool nonInStatementArrayClosed;
	bool nonInStatementArrayEndLineRead;
	bool justEndedComment;
	bool justEndedLineComment;
	bool emptyBlockClosed;
	bool wasInPreprocessorAtLineStart;
	bool sawReturn;
	bool sawThrow;
	bool sawOperatorKeyword;
	bool justEndedTemplate;
	bool justFormattedPointerOrReference;
	bool emptyLineBeforeNextPending;
	bool emptyLineAfterBlockPending;
	bool emptyLineBeforeReadyLine;
	bool bracketDeferredToNextLine;
	bool foundClosingHeader;
	bool isInHeaderParens;
	bool headerParensClosed;
	// Up whenever one of sawReturn, sawThrow, sawOperatorKeyword,
	// justEndedTemplate, justFormattedPointerOrReference, headerParensClosed,
	// breakAfterSemicolonPending and breakAfterColonPending may be: the loop
	// raises them through raiseLoopFlag and looks at them only then.
	bool loopFlagRaised = false;
	// Up whenever prevCharFollowedComment or one of the charFollows flags the
	// loop lowers at each character (all but charFollowsLineComment) may be:
	// the loop lowers them only then.
	bool followFlagsUp = false;
	void raiseLoopFlag(bool& flag)
	{
		flag = true;
		loopFlagRaised = true;
	}
	bool isInCaseLabel;
	bool isJavaStaticConstructor;
	bool foundSwitchExpression;     // the switch header just read stands in an expression

	// Set by the first call of nextLine, which reads the first input line.
	bool isFirstCall;

	// Cache of peekNextChar: every character of currentLine from
	// peekCacheFrom up to peekCacheFound (exclusive) is a blank and the one at
	// peekCacheFound is not; valid while currentLine keeps peekCacheSize.
	mutable size_t peekCacheFrom;
	mutable size_t peekCacheFound;
	mutable size_t peekCacheSize;

	// The blanks that replace a run of blanks and tabs (convertTabToSpaces).
	std::string tabRunBlanks;
	// The line handOutReadyLine hands to the indentation engine, kept for its
	// storage.
	std::string handOutLine;
	// The text behind a split point while the line in front of it is broken
	// (testForTimeToSplitFormattedLine), kept for its storage.
	std::string splitRest;

	// An empty input line is scanned as one blank; the blank is not part of
	// the text. Set when such a line is read, until its blank is appended.
	bool emptyInputLineBlankPending = false;
	// formattedLine holds nothing but the blank of an empty input line.
	bool formattedLineIsEmptyInputLine = false;
	// The length of formattedLine when the last input line was finished, and
	// whether a literal was open there.
	size_t lineEndFormattedLength = std::string::npos;
	bool lineEndInLiteral = false;

	// Cache of lastClosingBraceInLine, valid while currentLine keeps its length.
	size_t lastBraceCachePos = std::string::npos;
	size_t lastBraceCacheSize = 0;
	bool lastBraceCacheValid = false;

	// The last two brace pairs addBracketsToStatement put into currentLine,
	// older first (the index of each '{' and '}'), known while
	// currentLineEdits is addedPairsEdits. Once the scan has passed both, the
	// older pair gives up its four characters to the next one, so that the
	// rest of the line never moves (PNFormatterAddBrackets.cpp).
	struct AddedPair
	{
		size_t open;
		size_t close;
	};
	std::array<AddedPair, 2> addedPairs{};
	void bracesInPlaceOfOlderPair(const AddedPair& older, size_t start, size_t end, bool lastBraceKept);
	size_t addedPairCount = 0;
	size_t addedPairsEdits = 0;
	// The characters of pairs so given up in front of the scan on this line:
	// the text behind them stands that many columns further right in the
	// braced line than its index in currentLine (tab stops count from there).
	size_t addedPairsDropped = 0;

	// Fields added in the two blocks below need default member initializers
	// (a formatter formats one text after its construction).

	// --- members added by the brace/comment/look-ahead files ---

	// Literals beyond the plain quote (PNFormatterComments.cpp). A C++ raw
	// string, a Java text block and a C# raw string are one literal each, and a
	// C/C++ digit separator (1'000) opens no literal at all.
	bool isDigitSeparator(const std::string& line, size_t index) const;
	// At a double quote that opens one of those literals: its closing text, whether
	// a backslash escapes the next character inside it, and the index of its
	// first character after the opening text. False for any other quote.
	bool findRawQuoteOpener(const std::string& line, size_t index, std::string& closer,
	                        bool& escapes, size_t& bodyStart) const;
	// The index just past the closing text, searching from index from, or npos
	// when the literal goes on past the end of the line.
	size_t findRawQuoteEnd(const std::string& line, size_t from, const std::string& closer,
	                       bool escapes) const;
	// Copies the open raw literal from the character after charIndex up to its end
	// or the end of the line, searching its closing text from searchFrom.
	void appendRawQuoteText(size_t searchFrom);
	// Copies the open literal from the character after charIndex up to end
	// (exclusive), where it closes; to the line's end when end is npos.
	void appendQuoteTextUpTo(size_t end);
	// The first tab or "*/" of currentLine from index from on (the line's
	// length when there is none): where a comment body's run of text ends.
	size_t commentRunEnd(size_t from) const;
	// Moves to the next character of currentLine and appends it unchanged.
	void copyNextChar();
	// goForward(1) from the first character of a comment opener or closer.
	void stepInComment();
	// copyNextChar until the character before end is the current one.
	void copyCharsUpTo(size_t end, bool stopAtReadyLine);
	// copyCharsUpTo right after the body character at charIndex was appended.
	void copyBodyRunUpTo(size_t end, bool stopAtReadyLine);
	// Its part under a length limit.
	void copyLimitedBodyRunUpTo(size_t end, bool stopAtReadyLine);
	// The same steps up to runEnd in one append, where no test can fire.
	void copyRunUpTo(size_t runEnd);
	// The output line holds no split point, so a split test cannot split it.
	bool holdsNoSplitPoint() const
	{
		return (semicolonSplit | semicolonSplitBeyond | logicalSplit | logicalSplitBeyond | commaSplit
		        | commaSplitBeyond | parenSplit | parenSplitBeyond | generalSplit | generalSplitBeyond)
		       == 0;
	}

	std::string rawQuoteCloser;    // closing text of the open raw literal, empty when none
	PNInterpolatedString interpolation;    // the open C# interpolated string, if any
	bool rawQuoteEscapes = false;  // a backslash escapes inside it (Java text block)

	// One-line blocks (PNFormatterBraceType.cpp). One scan of a line records,
	// for every opening brace it passes as code, where its block closes, so
	// that the braces of one line are not each scanned again. The scan ends
	// where the block of its first brace closes.
	struct OneLineBlock
	{
		size_t open;          // index of the "{"
		size_t close;         // index of the matching "}", npos when not on the line
		bool closeAfterBrace;  // the last code character before that "}" is "}"
		bool commaFollows;     // the first non-blank character after it is ","
	};
	void scanOneLineBlocks(const std::string& line, size_t start,
	                       std::vector<OneLineBlock>& blocks) const;
	static size_t decidedEndOf(const OneLineBlock& block, const std::string& text,
	                           size_t textStart, size_t textEnd);
	// The part of the line scanned last that the scan read, from
	// oneLineBlockTextStart on, and the length of that line.
	mutable std::string oneLineBlockText;
	mutable size_t oneLineBlockTextStart = 0;
	mutable size_t oneLineBlockLineLength = 0;
	mutable std::vector<OneLineBlock> oneLineBlocks;  // its blocks, by opening index
	mutable std::vector<OneLineBlock> otherLineBlocks;  // scratch for other texts
	mutable std::vector<size_t> oneLineOpenBlocks;     // scratch stack of open blocks
	mutable bool oneLineBlocksValid = false;
	mutable size_t oneLineBlockEdits = 0;   // currentLineEdits at the scan
	mutable size_t oneLineBlockHint = 0;    // the record to try first

	// The answers a struct scan found on its first line for the braces it
	// passed there, by index, each with the end of the text that decided it,
	// and a copy of the part of that line the scan read (from
	// structScanTextStart on; the line was structScanLineLength long).
	struct StructScanAnswer
	{
		size_t index;
		bool answer;
		size_t decidedEnd;
		bool operator<(const StructScanAnswer& other) const { return index < other.index; }
	};
	mutable std::string structScanText;
	mutable size_t structScanTextStart = 0;
	mutable size_t structScanLineLength = 0;
	mutable size_t structScanEdits = 0;   // currentLineEdits at the scan
	mutable std::vector<StructScanAnswer> structScanAnswers;
	mutable std::vector<size_t> structScanOpenBraces;   // scratch stack

	// The answers the last struct scan found for the braces it passed on the
	// lines after its first, by source line number and index in that line,
	// with the text of each such line as the scan read it. A nested struct
	// on a later line is answered from here while its line, from the brace
	// on, is read unchanged: the scan from it would read what the first scan
	// read after that brace. Without this, structs nested one per line are
	// each scanned to their closing brace.
	struct LaterStructAnswer
	{
		size_t lineNumber;
		size_t index;
		bool answer;
		bool operator<(const LaterStructAnswer& other) const
		{
			return lineNumber != other.lineNumber ? lineNumber < other.lineNumber
			                                      : index < other.index;
		}
	};
	mutable std::vector<LaterStructAnswer> laterStructAnswers;
	mutable std::vector<std::pair<size_t, std::string>> laterStructLines;   // by line number
	mutable std::vector<std::pair<size_t, size_t>> laterStructOpenBraces;   // scratch stack
	bool findLaterStructAnswer(const std::string& line, size_t index, bool& answer) const;
	// Source lines read so far, and the number of the one in currentLine
	// (0 when currentLine holds a brace deferred from the line before).
	size_t sourceLinesRead = 0;
	size_t currentLineNumber = 0;

	// The look-ahead of the Java and C# brace tests (PNFormatterLookAhead.cpp).
	size_t nextTextOnCurrentLine(int startChar) const;
	std::string peekNextTextAfter(int startChar) const;

	// The text holds only blanks, tabs and "{" (the run-in tests). The text
	// last found so is kept: while a text begins with it, only the characters
	// after it are looked at.
	bool holdsOnlyBlanksAndBraces(const std::string& text);
	std::string runInCheckedText;

	// --- end of members added by the brace/comment/look-ahead files ---

	// --- members added by the padding/pointer/split files ---

	// Padding (PNFormatterPadding.cpp).
	// The first non-blank character after the operator of the given length
	// that begins at charIndex; a blank when there is none.
	char peekAfterOperator(size_t length) const;
	// Whether a sign placed at index signPos of formattedLine would be the sign
	// of a number's exponent (1.5e-3, 0x1.8p+4), which is part of the number.
	bool isExponentSignAt(size_t signPos) const;
	// Drops the blanks after the '(' at charIndex (unpad-paren).
	void unpadAfterOpeningParen();

	// Pointer alignment (PNFormatterPointer.cpp).
	// The first character of the next program text after the symbol at
	// charIndex (as peekNextText finds it); false when there is none.
	bool nextProgramChar(char& ch) const;
	// The word before the symbol at charIndex and the next program character
	// after it, which isPointerOrReference and isDereferenceOrAddressOf both
	// read at the same symbol: kept while charIndex and currentLine stay.
	struct PointerSurroundings
	{
		size_t edits = 0;    // currentLineEdits at the scan
		int index = -1;      // charIndex at the scan
		size_t wordStart = 0;
		size_t wordLength = 0;    // 0: no word
		bool hasProgramChar = false;
		char programChar = ' ';
	};
	mutable PointerSurroundings pointerSurroundings;
	const PointerSurroundings& pointerSurroundingsHere() const;
	// The alignment that applies to the symbol at charIndex.
	int pointerSymbolAlignment() const;
	// The symbol at charIndex as one unit ("**", "&&", "*&", "*&&" or one
	// character).
	const std::string& takePointerSymbolText(bool allowStarAmpersand);
	std::string pointerSymbolScratch;    // takePointerSymbolText's text of another symbol
	// While a "* *" is formatted: the blanks between its stars, now standing
	// in front of the first star instead of being erased.
	size_t pointerBlanksDropped = 0;

	// Template look-ahead (PNFormatterLookAhead.cpp). What checkIfTemplateOpener
	// decides at each '<' of the stretch [begin, end) of a line, end being the
	// first character that stops every scan (or the line's end). The answer at
	// a '<' depends only on the text from it to end, so the answers hold while
	// currentLine is not edited.
	struct TemplateScan
	{
		size_t edits = 0;   // currentLineEdits at the scan
		size_t begin = 0;
		size_t end = 0;
		// Per index from begin: the template depth found (> 0), kKeep (the
		// scan is undecided), kNotTemplate, or kNoTemplateStart.
		std::vector<int> answers;
		// Per index from begin: the count of '<' less '>' from the '<' to the
		// place where its scan stopped, which an undecided or refused '<'
		// leaves in templateDepth (an accepted one leaves its answer).
		std::vector<int> depths;
		// Working arrays of the pass that fills answers.
		std::vector<int> angles, parens, openers, nextAngle, nextParen;
	};
	static constexpr int kKeep = 0;
	static constexpr int kNotTemplate = -1;
	static constexpr int kNoTemplateStart = -2;
	TemplateScan templateScan;
	void scanTemplateStretch(size_t start);
	// The character at index (inside line) may stand in a template stretch:
	// every scan from a "<" goes on past it.
	bool continuesTemplateStretch(const std::string& line, size_t index) const
	{
		const char ch = line[index];
		switch (ch)
		{
		case ' ': case '\t': case '<': case '>': case '(': case ')': case '*': case ',':
		case ':': case '=': case '[': case ']': case '^': case '?':
			return true;
		case '&':
			return !isPairAt(line, index, '&', '&');
		default:
			return isLegalNameChar(ch);
		}
	}
	// What the scan from one '<' found: its answer (as in TemplateScan), the
	// count it leaves in templateDepth and, for a scan that reached the
	// line's end, the '(' it had not seen closed and the '<' it passed.
	struct TemplateWalk
	{
		int answer = kKeep;
		int depth = 0;
		int parens = 0;
		int openers = 0;
	};
	bool findTemplateAnswerNearby(size_t start, TemplateWalk& walk) const;
	// A scan that reached the line's end goes on over the next lines, at
	// most kTemplateTailLimit characters of them (templateTailText).
	void continueTemplateWalk(TemplateWalk& walk);
	static constexpr size_t kTemplateTailLimit = 512;
	const std::string& templateTailText();
	struct TemplateTail
	{
		bool filled = false;
		size_t linesRead = 0;   // sourceLinesRead when it was read
		std::string text;       // the lines, each after a '\n'
		std::string line;       // the line being peeked
	};
	TemplateTail templateTail;
	// The index of the last ':' of currentLine (npos for none), kept while
	// currentLine is not edited.
	struct LastColon
	{
		size_t edits = 0;   // currentLineEdits at the search
		size_t index = std::string::npos;
	};
	LastColon lastColon;
	// Whether currentLine holds a ':' after index.
	bool isColonAfter(size_t index);
	// Forgets the answers kept for currentLine (raises currentLineEdits);
	// called after every change of currentLine, of its length or not.
	void forgetLineScans() { ++currentLineEdits; }

	// Long-line splitting (PNFormatterSplit.cpp).
	void recordSplitPoint(size_t& within, size_t& beyond, size_t point, size_t compared) const;
	// isOkToSplitFormattedLine and updateFormattedLineSplitPoints are inline
	// in PNFormatterSplit.cpp, where splitStepsOfAppendedChar takes them.
	bool splitBlockedByState() const;
	bool splitAllowedInBlock(BracketType innermost);
	void recordSplitPointsOfKind(unsigned kind);
	void recordSplitPointsThenTest(unsigned kind);
	bool recordSplitPointBefore(unsigned kind, char nextChar);
	void splitStepsOfKind(unsigned kind);
	void recordSplitPointsPastBlanks(unsigned kind);
	void splitStepsInOneLineBlockOrArray(char ch, BracketType innermost);
	bool isBreakOrContinueAhead() const;
	void splitFormattedLine();
	void splitStepsOfAppendedOperator(const std::string& sequence);
	size_t lastBlankInFormattedLine() const;
	// The calls of breakLine so far: formattedLine holds a new line since.
	size_t lineBreaks = 0;
	// What the name form found for the last blank of formattedLine, kept for
	// a symbol that follows right after in the same line: formattedLine is
	// then only added to after textEnd (the end of its text then), so its
	// last blank is the last one after textEnd, or else blank.
	struct NameBlankMemo
	{
		bool valid = false;
		size_t lineBreaks = 0;
		size_t linesRead = 0;
		size_t nextIndex = 0;   // charIndex of the character after the symbol
		size_t textEnd = 0;
		size_t blank = std::string::npos;
	};
	NameBlankMemo nameBlankMemo;
	size_t lastBlankForNameForm(size_t symbolStart) const;
	void rememberLastBlankForNameForm(size_t blank, size_t breaksBefore);

	// --- end of members added by the padding/pointer/split files ---
};

}  // namespace pelorn

#endif  // PELORN_FORMATTER_PNFORMATTER_H
