// PNFormatter.cpp - construction, destruction, initialisation for a new text,
// the style presets and the small queries of the formatting engine.

#include "formatter/PNFormatter.h"

#include <string>
#include <vector>

#include "enhancer/PNEnhancer.h"

namespace pelorn
{

namespace
{
// The file type recorded while the formatter's own lists are not built.
const int kNoLanguageTables = 9;

// The formatter's lists for one file type. They depend on nothing else, so
// each is built once per process and copied into every formatter, instead of
// being built and sorted again for every file.
struct LanguageLists
{
	std::vector<const std::string*> headers;
	std::vector<const std::string*> nonParenHeaders;
	std::vector<const std::string*> preDefinitionHeaders;
	std::vector<const std::string*> preCommandHeaders;
	std::vector<const std::string*> operators;
	std::vector<const std::string*> assignmentOperators;
	std::vector<const std::string*> castOperators;
};

LanguageLists buildLanguageLists(int fileType)
{
	LanguageLists lists;
	PNResource::buildHeaders(&lists.headers, fileType, false);
	PNResource::buildNonParenHeaders(&lists.nonParenHeaders, fileType, false);
	PNResource::buildPreDefinitionHeaders(&lists.preDefinitionHeaders, fileType);
	PNResource::buildPreCommandHeaders(&lists.preCommandHeaders, fileType);
	PNResource::buildOperators(&lists.operators, fileType);
	PNResource::buildAssignmentOperators(&lists.assignmentOperators);
	// "??=" is one operator in C#, and an assignment like "=".
	if (fileType == FT_SHARP)
		lists.assignmentOperators.push_back(&PNResource::PN_QUESTION_QUESTION_ASSIGN);
	PNResource::buildCastOperators(&lists.castOperators);
	return lists;
}

// The lists of FT_C, FT_JAVA or FT_SHARP; nullptr for any other value.
const LanguageLists* languageLists(int fileType)
{
	static_assert(FT_C == 0 && FT_JAVA == 1 && FT_SHARP == 2, "the lists are indexed by file type");
	static const LanguageLists lists[] = {buildLanguageLists(FT_C), buildLanguageLists(FT_JAVA),
	                                      buildLanguageLists(FT_SHARP)};
	if (fileType != FT_C && fileType != FT_JAVA && fileType != FT_SHARP)
		return nullptr;
	return &lists[fileType];
}
}

PNFormatter::PNFormatter()
	: enhancer(new PNEnhancer),
	  lineSource(nullptr),
	  headerList(new HeaderList),
	  nonParenHeaderList(new HeaderList),
	  preDefinitionHeaderList(new HeaderList),
	  preCommandHeaderList(new HeaderList),
	  operatorList(new HeaderList),
	  assignmentOperatorList(new HeaderList),
	  castOperatorList(new HeaderList),
	  headerBeforeBracketStack(nullptr),
	  bracketTypeStack(nullptr),
	  parenDepthStack(nullptr),
	  structAccessStack(nullptr),
	  pendingReadyLinesFront(0),
	  formattingStyle(FS_NONE),
	  bracketFormatMode(BM_NONE),
	  pointerAlignment(PA_NONE),
	  referenceAlignment(RA_SAME_AS_POINTER),
	  lineEndFormat(LE_DEFAULT),
	  maxCodeLength(std::string::npos),
	  operatorPaddingMode(false),
	  parensOutsidePaddingMode(false),
	  parensFirstPaddingMode(false),
	  parensInsidePaddingMode(false),
	  parensHeaderPaddingMode(false),
	  parensUnPaddingMode(false),
	  tabSpaceConversionMode(false),
	  indentCol1CommentsMode(false),
	  closeTemplatesMode(false),
	  attachClosingBracketMode(false),
	  breakOneLineBlocksMode(true),
	  singleStatementsMode(true),
	  breakClosingHeaderBracketsMode(false),
	  breakElseIfsMode(false),
	  breakAfterMode(false),
	  addBracketsMode(false),
	  addOneLineBracketsMode(false),
	  deleteEmptyLinesMode(false),
	  breakBlocksMode(false),
	  breakClosingHeaderBlocksMode(false),
	  languageTablesFileType(kNoLanguageTables),
	  semicolonSplit(0),
	  semicolonSplitBeyond(0),
	  logicalSplit(0),
	  logicalSplitBeyond(0),
	  commaSplit(0),
	  commaSplitBeyond(0),
	  parenSplit(0),
	  parenSplitBeyond(0),
	  generalSplit(0),
	  generalSplitBeyond(0),
	  lineCommentNoIndentPending(false)
{
	resetWorkingState();
}

PNFormatter::~PNFormatter()
{
	deleteContainer(headerBeforeBracketStack);
	deleteContainer(bracketTypeStack);
	deleteContainer(parenDepthStack);
	deleteContainer(structAccessStack);
	languageTablesFileType = kNoLanguageTables;
	deleteBeautifierVectors();
}

void PNFormatter::init(PNSourceIterator* source)
{
	buildLanguageVectors();
	fixOptionVariableConflicts();
	PNBeautifier::init(source);
	readAheadLine = &currentLine;
	enhancer->init(getFileType(),
	               getIndentLength(),
	               getTabLength(),
	               getIndentString() == "\t",
	               getForceTabIndentation(),
	               getCaseIndent(),
	               getPreprocessorIndent(),
	               getEmptyLineFill());
	lineSource = source;

	initContainer(headerBeforeBracketStack, new std::vector<const std::string*>);
	initContainer(parenDepthStack, new std::vector<int>);
	initContainer(structAccessStack, new std::vector<bool>);
	parenDepthStack->push_back(0);
	initContainer(bracketTypeStack, new std::vector<BracketType>);
	bracketTypeStack->push_back(BT_NONE);

	clearFormattedLineSplitPoints();
	resetWorkingState();
}

// Gives the working state the values a new text starts from. The settings,
// the owned objects and lineCommentNoIndentPending are left alone.
void PNFormatter::resetWorkingState()
{
	currentHeader = nullptr;
	currentLine.clear();
	forgetLineScans();
	sourceLinesRead = 0;
	currentLineNumber = 0;
	templateTail.filled = false;
	nameBlankMemo.valid = false;
	laterStructAnswers.clear();
	laterStructLines.clear();
	readyLine.clear();
	formattedLine.clear();
	pendingReadyLines.clear();
	pendingReadyLinesFront = 0;

	currentChar = ' ';
	lastChar = ' ';
	lastCommandChar = ' ';
	lastNonSpaceChar = ' ';
	quoteChar = '"';

	charIndex = 0;
	checksumIn = 0;
	checksumOut = 0;
	firstBracketPos = std::string::npos;
	formattedLineCommentPos = 0;
	leadingWidth = 0;
	lastReadyLineLength = std::string::npos;
	preprocBracketDepth = 0;
	spacePadNum = 0;
	nextLineSpacePadNum = 0;
	templateDepth = 0;
	nextRunInIndentChars = 0;
	tabExpansionIn = 0;
	poppedBracketType = BT_NONE;
	lastOperator = nullptr;

	isFirstLine = true;
	isInLineComment = false;
	isInComment = false;
	commentFollowsCode = false;
	isInPreprocessor = false;
	wasInPreprocessor = false;
	isInTemplate = false;
	lineBeginsWithComment = false;
	lineEndsInComment = false;
	lineOpensWithLineComment = false;
	lineIsEmpty = false;
	lastLineWasCommentOnly = false;
	lastLineWasEmpty = false;
	isInQuote = false;
	isInVerbatimQuote = false;
	quoteContinuesLine = false;
	lineBeginsInQuote = false;
	directiveTextContinues = false;
	lineContinuesDirectiveText = false;
	isInSquareBrackets = false;
	headerInMultiStatementLine = false;
	escapeNext = false;
	isNonParenHeader = false;
	foundQuestionMark = false;
	foundPreDefinitionHeader = false;
	foundNamespaceHeader = false;
	foundClassHeader = false;
	foundRecordHeader = false;
	foundPrimaryConstructor = false;
	foundStructHeader = false;
	foundInterfaceHeader = false;
	foundPreCommandHeader = false;
	foundCastOperator = false;
	isInLineBreak = false;
	statementParensClosed = false;
	endOfCodeReached = false;
	isInEnum = false;
	isInExecSQL = false;
	isInAsm = false;
	isInAsmOneLine = false;
	isInAsmBlock = false;
	isLineReady = false;
	elseFollowsComment = false;
	previousBracketIsBlock = false;
	isInPotentialCalculation = false;
	charFollowsComment = false;
	prevCharFollowedComment = false;
	charFollowsLineComment = false;
	charFollowsBlockOpen = false;
	charFollowsBlockClose = false;
	charFollowsTemplate = false;
	charFollowsReturn = false;
	charFollowsThrow = false;
	charFollowsOperatorKeyword = false;
	charFollowsPointerOrReference = false;
	bracketsAddedAtLineStart = false;
	runInJoinPending = false;
	lineBeginsWithBracket = false;
	reprocessCurrentChar = false;
	headerInStatement = false;
	breakBeforeNextText = false;
	splitSuspended = false;
	breakAfterSemicolonPending = false;
	breakAfterColonPending = false;
	previousLineEndsInHeadTail = false;
	nonInStatementArrayClosed = false;
	nonInStatementArrayEndLineRead = false;
	justEndedComment = false;
	justEndedLineComment = false;
	emptyBlockClosed = false;
	wasInPreprocessorAtLineStart = false;
	sawReturn = false;
	sawThrow = false;
	sawOperatorKeyword = false;
	justEndedTemplate = false;
	justFormattedPointerOrReference = false;
	emptyLineBeforeNextPending = false;
	emptyLineAfterBlockPending = false;
	emptyLineBeforeReadyLine = false;
	bracketDeferredToNextLine = false;
	foundClosingHeader = false;
	isInHeaderParens = false;
	headerParensClosed = false;
	isInCaseLabel = false;
	isJavaStaticConstructor = false;
	foundSwitchExpression = false;

	isFirstCall = false;
	peekCacheFrom = 0;
	peekCacheFound = std::string::npos;
	peekCacheSize = 0;
	emptyInputLineBlankPending = false;
	formattedLineIsEmptyInputLine = false;
}

// Applies the style preset, which overrides the brace mode and some
// indentation settings whatever the options set before.
void PNFormatter::fixOptionVariableConflicts()
{
	switch (formattingStyle)
	{
	case FS_ALLMAN:
		bracketFormatMode = BM_BREAK;
		break;
	case FS_JAVA:
		bracketFormatMode = BM_ATTACH;
		break;
	case FS_KR:
		bracketFormatMode = BM_LINUX;
		break;
	case FS_STROUSTRUP:
		bracketFormatMode = BM_STROUSTRUP;
		break;
	case FS_WHITESMITH:
		bracketFormatMode = BM_BREAK;
		setBracketIndent(true);
		setClassIndent(true);
		setSwitchIndent(true);
		break;
	case FS_BANNER:
		bracketFormatMode = BM_ATTACH;
		setBracketIndent(true);
		setClassIndent(true);
		setSwitchIndent(true);
		break;
	case FS_GNU:
		bracketFormatMode = BM_BREAK;
		setBlockIndent(true);
		break;
	case FS_LINUX:
		bracketFormatMode = BM_LINUX;
		setMinConditionalIndentOption(3);
		break;
	case FS_HORSTMANN:
		bracketFormatMode = BM_RUN_IN;
		setSwitchIndent(true);
		break;
	case FS_1TBS:
		bracketFormatMode = BM_LINUX;
		addBracketsMode = true;
		break;
	case FS_PICO:
		bracketFormatMode = BM_RUN_IN;
		attachClosingBracketMode = true;
		setSwitchIndent(true);
		breakOneLineBlocksMode = false;
		singleStatementsMode = false;
		if (addBracketsMode)
			addOneLineBracketsMode = true;
		break;
	case FS_LISP:
		bracketFormatMode = BM_ATTACH;
		attachClosingBracketMode = true;
		singleStatementsMode = false;
		if (addOneLineBracketsMode)
		{
			addBracketsMode = true;
			addOneLineBracketsMode = false;
		}
		break;
	default:
		break;
	}

	setMinConditionalIndentLength();
	if (getTabLength() == 0)
		setDefaultTabLength();
	if (addOneLineBracketsMode)
		breakOneLineBlocksMode = false;
}

void PNFormatter::buildLanguageVectors()
{
	if (getFileType() == languageTablesFileType)
		return;
	languageTablesFileType = getFileType();

	if (const LanguageLists* lists = languageLists(getFileType()))
	{
		*headerList = lists->headers;
		*nonParenHeaderList = lists->nonParenHeaders;
		*preDefinitionHeaderList = lists->preDefinitionHeaders;
		*preCommandHeaderList = lists->preCommandHeaders;
		*operatorList = lists->operators;
		*assignmentOperatorList = lists->assignmentOperators;
		*castOperatorList = lists->castOperators;
		return;
	}

	headerList->clear();
	nonParenHeaderList->clear();
	preDefinitionHeaderList->clear();
	preCommandHeaderList->clear();
	operatorList->clear();
	assignmentOperatorList->clear();
	castOperatorList->clear();

	buildHeaders(headerList.get(), getFileType(), false);
	buildNonParenHeaders(nonParenHeaderList.get(), getFileType(), false);
	buildPreDefinitionHeaders(preDefinitionHeaderList.get(), getFileType());
	buildPreCommandHeaders(preCommandHeaderList.get(), getFileType());
	if (operatorList->empty())
		buildOperators(operatorList.get(), getFileType());
	if (assignmentOperatorList->empty())
		buildAssignmentOperators(assignmentOperatorList.get());
	if (castOperatorList->empty())
		buildCastOperators(castOperatorList.get());
}

bool PNFormatter::hasMoreLines() const
{
	return !endOfCodeReached;
}

bool PNFormatter::getIsLineReady() const
{
	return isLineReady;
}

bool PNFormatter::computeChecksumIn(const std::string& text)
{
	for (char ch : text)
		if (!isWhiteSpace(ch))
			checksumIn += static_cast<size_t>(static_cast<signed char>(ch));
	return true;
}

bool PNFormatter::computeChecksumOut(const std::string& text)
{
	for (char ch : text)
		if (!isWhiteSpace(ch))
			checksumOut += static_cast<size_t>(static_cast<signed char>(ch));
	return true;
}

int PNFormatter::getChecksumDiff() const
{
	return static_cast<int>(static_cast<unsigned int>(checksumOut - checksumIn));
}

// --- containers ---

void PNFormatter::deleteContainer(std::vector<const std::string*>*& container)
{
	if (container == nullptr)
		return;
	container->clear();
	delete container;
	container = nullptr;
}

void PNFormatter::deleteContainer(std::vector<BracketType>*& container)
{
	if (container == nullptr)
		return;
	container->clear();
	delete container;
	container = nullptr;
}

void PNFormatter::deleteContainer(std::vector<int>*& container)
{
	if (container == nullptr)
		return;
	container->clear();
	delete container;
	container = nullptr;
}

void PNFormatter::deleteContainer(std::vector<bool>*& container)
{
	if (container == nullptr)
		return;
	container->clear();
	delete container;
	container = nullptr;
}

void PNFormatter::initContainer(std::vector<const std::string*>*& container,
                                std::vector<const std::string*>* value)
{
	if (container != nullptr)
		deleteContainer(container);
	container = value;
}

void PNFormatter::initContainer(std::vector<BracketType>*& container, std::vector<BracketType>* value)
{
	if (container != nullptr)
		deleteContainer(container);
	container = value;
}

void PNFormatter::initContainer(std::vector<int>*& container, std::vector<int>* value)
{
	if (container != nullptr)
		deleteContainer(container);
	container = value;
}

void PNFormatter::initContainer(std::vector<bool>*& container, std::vector<bool>* value)
{
	if (container != nullptr)
		deleteContainer(container);
	container = value;
}

}  // namespace pelorn
