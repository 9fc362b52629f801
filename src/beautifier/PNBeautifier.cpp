// Construction, copying, initialisation and destruction of the indentation
// engine.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

namespace {

// builtTablesFileType while the tables have not been built.
const int TABLES_NOT_BUILT = 9;

} // namespace

const PNBeautifier::SharedVocabulary& PNBeautifier::sharedVocabulary(int fileType)
{
    // Built on first use, all three at once; the initialisation of a local
    // static is safe when threads meet it together.
    static const std::vector<SharedVocabulary> all = [] {
        std::vector<SharedVocabulary> built(3);
        for (int type = FT_C; type <= FT_SHARP; ++type)
        {
            SharedVocabulary& v = built[static_cast<size_t>(type)];
            VocabularyTables& t = v.tables;
            buildHeaders(&t.headers, type, true);
            buildNonParenHeaders(&t.nonParenHeaders, type, true);
            buildAssignmentOperators(&t.assignmentOperators);
            buildNonAssignmentOperators(&t.nonAssignmentOperators);
            buildPreBlockStatements(&t.preBlockStatements, type);
            buildPreCommandHeaders(&t.preCommandHeaders, type);
            buildIndentableHeaders(&t.indentableHeaders);
            const KeywordList* const tables[4] = {&t.headers, &t.preCommandHeaders,
                                                  &t.preBlockStatements, &t.indentableHeaders};
            v.keywordStarts = buildKeywordStarts(tables);
        }
        return built;
    }();
    return all[fileType >= FT_C && fileType <= FT_SHARP ? static_cast<size_t>(fileType) : 0];
}

const PNBeautifier::VocabularyTables& PNBeautifier::emptyTables()
{
    static const VocabularyTables empty;
    return empty;
}

void PNBeautifier::viewTables(const VocabularyTables& tables)
{
    headerTable = &tables.headers;
    nonParenHeaderTable = &tables.nonParenHeaders;
    preBlockTable = &tables.preBlockStatements;
    preCommandTable = &tables.preCommandHeaders;
    assignmentOperatorTable = &tables.assignmentOperators;
    nonAssignmentOperatorTable = &tables.nonAssignmentOperators;
    indentableHeaderTable = &tables.indentableHeaders;
}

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
      beautifierLineSource(nullptr),
      readAheadLine(nullptr)
{
    viewTables(emptyTables());
    // The structure stacks and scalars get their initial values now, so that
    // an engine used before init reads defined state; only the preprocessor
    // containers stay absent until init.
    resetStacks();
    resetScalars();
}

// Member-wise: the stacks and header runs are values, so the copy owns
// independent ones; the table views point to the same tables, while the
// four preprocessor containers (PNUncopiedPtr) stay empty.
PNBeautifier::PNBeautifier(const PNBeautifier& other) = default;

PNBeautifier::~PNBeautifier() = default;

std::unique_ptr<PNBeautifier> PNBeautifier::makeCopy(const PNBeautifier& from)
{
    if (spareCopies && !spareCopies->empty())
    {
        std::unique_ptr<PNBeautifier> copy = std::move(spareCopies->back());
        spareCopies->pop_back();
        *copy = from;
        return copy;
    }
    return std::make_unique<PNBeautifier>(from);
}

void PNBeautifier::spareCopy(std::unique_ptr<PNBeautifier> copy)
{
    // A few are enough: copies live only while conditionals are open.
    static constexpr size_t maxSpares = 8;
    if (spareCopies && spareCopies->size() < maxSpares)
        spareCopies->push_back(std::move(copy));
}

void PNBeautifier::init(PNSourceIterator* iter)
{
    beautifierLineSource = iter;
    init();
}

void PNBeautifier::init()
{
    keywordIndexes.clear();
    forgetKeptIndexes();
    if (requestedFileType != builtTablesFileType && tablesChooser.original)
    {
        builtTablesFileType = requestedFileType;
        viewTables(sharedVocabulary(requestedFileType).tables);
    }
    PNBase::init(requestedFileType);
    const SharedVocabulary& shared = sharedVocabulary(builtTablesFileType);
    if (headerTable == &shared.tables.headers && preCommandTable == &shared.tables.preCommandHeaders
        && preBlockTable == &shared.tables.preBlockStatements
        && indentableHeaderTable == &shared.tables.indentableHeaders)
        keywordStarts = shared.keywordStarts;
    else
        markKeywordStarts();
    // Replacing a container releases what it owns: engine copies (with
    // everything they hold) go with it.
    branchStartCopies.reset(new EngineCopies);
    delegateCopies.reset(new EngineCopies);
    branchStartMarks.reset(new std::vector<int>);
    delegateMarks.reset(new std::vector<int>);
    if (!spareCopies)
        spareCopies.reset(new EngineCopies);
    resetStacks();
    resetScalars();
}

void PNBeautifier::deleteBeautifierVectors()
{
    // The views point at empty tables, so an engine used after this finds
    // no keyword (the shared tables themselves stay for the process).
    if (tablesChooser.original)
        viewTables(emptyTables());
    keywordIndexes.clear();
    forgetKeptIndexes();
    keywordStarts.reset();
    builtTablesFileType = TABLES_NOT_BUILT;
}

void PNBeautifier::resetStacks()
{
    openHeaders.clear();
    levelSums.clear();
    closedHeaderRuns = std::vector<KeywordList>(1);
    savedParenNesting = std::vector<int>();
    savedStatementContinues = std::vector<bool>();
    parenSavedStatementContinues = std::vector<bool>();
    braceIsBlock = std::vector<bool>(1, true);
    continuationIndents = std::vector<int>();
    continuationMarks = std::vector<int>(1, 0);
    parenColumns = std::vector<int>();
    recordBodies = std::vector<size_t>();
    switchExpressionBodies = std::vector<size_t>();
    enclosingBlockBases = std::vector<int>();
    armLineBlocks = std::vector<size_t>();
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
    statementMacroPending = false;
    headerJustSeen = false;
    inHeaderParens = false;
    inClassHeader = false;
    classHeaderIndented = false;
    inEnum = false;
    headTailLineEnded = false;
    inCaseLabel = false;
    recordHeadSeen = false;
    switchExpressionPending = false;
    blockBaseSpaces = 0;
    lambdaIntroducerSeen = false;
    requiresBodyPending = false;
    requiresBodyNesting = 0;
    requiresLineSpaces = 0;
    armOutdentOnLine = false;
    armPending = false;
    armArrowSeen = false;
    armSwitchBraceAwaited = false;
    switchHeadSpaces = 0;
    inQuestion = 0;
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
    interpolation.clear();
    lineCommentContinues = false;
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
    isFunctionBodyBrace = false;
    isInExecSQLLine = false;
    isInStructAccessModified = false;
}

} // namespace pelorn
