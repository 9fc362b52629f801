// Construction, copying, initialisation and destruction of the indentation
// engine.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

namespace {

// builtTablesFileType while the tables have not been built.
const int TABLES_NOT_BUILT = 9;

} // namespace

PNBeautifier::PNBeautifier()
    : indentUnit(4, ' '),
      indentWidth(4),
      tabWidth(0),
      forceTabs(false),
      minConditionalSetting(2),
      minConditionalWidth(0),
      maxContinuationIndent(40),
      classIndentOn(false),
      switchIndentOn(false),
      caseIndentOn(false),
      namespaceIndentOn(false),
      bracketIndentOn(false),
      blockIndentOn(false),
      labelIndentOn(false),
      preprocessorIndentOn(false),
      fillEmptyLines(false),
      modeSetByUser(false),
      requestedFileType(FT_C),
      classInitializerLevels(1),
      headerTable(nullptr),
      nonParenHeaderTable(nullptr),
      preBlockTable(nullptr),
      preCommandTable(nullptr),
      assignmentOperatorTable(nullptr),
      nonAssignmentOperatorTable(nullptr),
      indentableHeaderTable(nullptr),
      builtTablesFileType(TABLES_NOT_BUILT),
      beautifierLineSource(nullptr)
{
    ownedTables.reset(new VocabularyTables);
    headerTable = &ownedTables->headers;
    nonParenHeaderTable = &ownedTables->nonParenHeaders;
    preBlockTable = &ownedTables->preBlockStatements;
    preCommandTable = &ownedTables->preCommandHeaders;
    assignmentOperatorTable = &ownedTables->assignmentOperators;
    nonAssignmentOperatorTable = &ownedTables->nonAssignmentOperators;
    indentableHeaderTable = &ownedTables->indentableHeaders;
    // The structure stacks and scalars get their initial values now, so that
    // an engine used before init reads defined state; only the preprocessor
    // containers stay absent until init.
    resetStacks();
    resetScalars();
}

// Member-wise: the stacks and header runs are values, so the copy owns
// independent ones; the table views point to the same tables, while
// ownedTables and the four preprocessor containers (PNUncopiedPtr) stay empty.
PNBeautifier::PNBeautifier(const PNBeautifier& other) = default;

PNBeautifier::~PNBeautifier() = default;

void PNBeautifier::init(PNSourceIterator* iter)
{
    beautifierLineSource = iter;
    init();
}

void PNBeautifier::init()
{
    keywordIndexes.clear();
    if (requestedFileType != builtTablesFileType && ownedTables)
    {
        builtTablesFileType = requestedFileType;
        VocabularyTables& t = *ownedTables;
        t = VocabularyTables();
        buildHeaders(&t.headers, requestedFileType, true);
        buildNonParenHeaders(&t.nonParenHeaders, requestedFileType, true);
        buildAssignmentOperators(&t.assignmentOperators);
        buildNonAssignmentOperators(&t.nonAssignmentOperators);
        buildPreBlockStatements(&t.preBlockStatements, requestedFileType);
        buildPreCommandHeaders(&t.preCommandHeaders, requestedFileType);
        buildIndentableHeaders(&t.indentableHeaders);
    }
    PNBase::init(requestedFileType);
    markKeywordStarts();
    // Replacing a container releases what it owns: engine copies (with
    // everything they hold) go with it.
    branchStartCopies.reset(new EngineCopies);
    delegateCopies.reset(new EngineCopies);
    branchStartMarks.reset(new std::vector<int>);
    delegateMarks.reset(new std::vector<int>);
    resetStacks();
    resetScalars();
}

void PNBeautifier::deleteBeautifierVectors()
{
    // The views keep pointing at empty tables, so an engine used after this
    // finds no keyword instead of reading released memory.
    if (ownedTables)
        *ownedTables = VocabularyTables();
    keywordIndexes.clear();
    keywordStarts.reset();
    builtTablesFileType = TABLES_NOT_BUILT;
}

void PNBeautifier::resetStacks()
{
    openHeaders = KeywordList();
    closedHeaderRuns = std::vector<KeywordList>(1);
    savedParenNesting = std::vector<int>();
    savedStatementContinues = std::vector<bool>();
    parenSavedStatementContinues = std::vector<bool>();
    braceIsBlock = std::vector<bool>(1, true);
    continuationIndents = std::vector<int>();
    continuationMarks = std::vector<int>(1, 0);
    parenColumns = std::vector<int>();
}

void PNBeautifier::resetScalars()
{
    precedingHeader = nullptr;
    pendingStaticHeader = nullptr;
    latestHeader = nullptr;
    inQuote = false;
    inVerbatimQuote = false;
    quoteContinues = false;
    openQuoteChar = ' ';
    inBlockComment = false;
    trailingCommentOpen = false;
    inTrailingComment = false;
    preprocessorCommentOpen = false;
    preprocessorContinues = false;
    inDefineBody = false;
    defineCopyActive = false;
    defineLevelOffset = 0;
    externCState = 0;
    externCConditionalDepth = -1;
    externCBraceDepth = -1;
    statementContinues = false;
    headerJustSeen = false;
    inHeaderParens = false;
    inClassHeader = false;
    classHeaderIndented = false;
    inEnum = false;
    inCaseLabel = false;
    inQuestion = false;
    inTemplateArgs = false;
    templateNesting = 0;
    inAsmStatement = false;
    inAsmLine = false;
    inAsmBlock = false;
    nextBraceIsBlock = false;
    parenNesting = 0;
    levelCount = 0;
    extraSpaces = 0;
    blocksOpenedOnLine = 0;
    blocksClosedOnLine = 0;
    lastLineLevels = 0;
    lastLineExtraSpaces = 0;
    lineBeginsWithOpenBrace = false;
    lineBeginsWithLineComment = false;
    lineBeginsWithBlockComment = false;
    lineBeginsWithBraceComment = false;
    staticBlockIndented = false;
    braceLineAdjustable = true;
    classBodySeen = false;
    switchBodySeen = false;
    prevNonBlankChar = '{';
    curNonBlankChar = '{';
    prevNonNameChar = '{';
    curNonNameChar = '{';
    inRawLiteral = false;
    rawLiteralEscapes = false;
    rawLiteralEnd.clear();

    tabIncrement = 0;
    lineRestIgnored = false;
    escapePending = false;
    braceClosedOnLine = false;
    caseSeenOnLine = false;
    afterOperatorKeyword = false;
    assignmentAlignedOnLine = false;
    staticPendingAtLineStart = false;
    numberEnd = std::string::npos;

    runInIndentChars = 0;
    lineCommentNoBeautify = false;
    elseHeaderFollowsComment = false;
    isInNonInStatementArray = false;
    isSharpAccessor = false;
    isSharpDelegateOrUnchecked = false;
    isInExtern = false;
    isInExecSQLLine = false;
    isInStructAccessModified = false;
}

} // namespace pelorn
