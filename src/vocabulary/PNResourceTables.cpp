// The table builders: each appends the addresses of the constants that belong
// to a table for one source language, then puts the table in the order its
// lookups rely on (name order, or longest operator first).
#include <algorithm>

#include "vocabulary/PNResource.h"

namespace pelorn {

typedef std::vector<const std::string*> Table;

bool sortOnName(const std::string* a, const std::string* b)
{
    return *a < *b;
}

bool sortOnLength(const std::string* a, const std::string* b)
{
    return a->length() > b->length();
}

namespace {

void sortByName(Table* table)
{
    std::sort(table->begin(), table->end(), sortOnName);
}

// Room for every entry a builder appends, so that filling a table does not
// reallocate it on the way.
void reserveFor(Table* table)
{
    table->reserve(table->size() + 48);
}

void sortByLength(Table* table)
{
    // Stable, so that equal lengths keep their appending order.
    std::stable_sort(table->begin(), table->end(), sortOnLength);
}

} // namespace

void PNResource::buildHeaders(Table* headers, int fileType, bool forBeautifier)
{
    reserveFor(headers);
    headers->push_back(&PN_IF);
    headers->push_back(&PN_ELSE);
    headers->push_back(&PN_FOR);
    headers->push_back(&PN_WHILE);
    headers->push_back(&PN_DO);
    headers->push_back(&PN_SWITCH);
    headers->push_back(&PN_CASE);
    headers->push_back(&PN_DEFAULT);
    headers->push_back(&PN_TRY);
    headers->push_back(&PN_CATCH);

    if (fileType == FT_C)
    {
        headers->push_back(&_PN_TRY);
        headers->push_back(&_PN_FINALLY);
        headers->push_back(&_PN_EXCEPT);
    }
    if (fileType == FT_JAVA)
    {
        headers->push_back(&PN_FINALLY);
        headers->push_back(&PN_SYNCHRONIZED);
    }
    if (fileType == FT_SHARP)
    {
        headers->push_back(&PN_FINALLY);
        headers->push_back(&PN_FOREACH);
        headers->push_back(&PN_LOCK);
        headers->push_back(&PN_FIXED);
        headers->push_back(&PN_GET);
        headers->push_back(&PN_SET);
        headers->push_back(&PN_ADD);
        headers->push_back(&PN_REMOVE);
    }

    if (forBeautifier)
    {
        if (fileType == FT_C)
            headers->push_back(&PN_TEMPLATE);
        if (fileType == FT_JAVA)
            headers->push_back(&PN_STATIC);
    }

    sortByName(headers);
}

void PNResource::buildNonParenHeaders(Table* nonParenHeaders, int fileType, bool forBeautifier)
{
    reserveFor(nonParenHeaders);
    nonParenHeaders->push_back(&PN_ELSE);
    nonParenHeaders->push_back(&PN_DO);
    nonParenHeaders->push_back(&PN_TRY);
    nonParenHeaders->push_back(&PN_CATCH);
    nonParenHeaders->push_back(&PN_CASE);
    nonParenHeaders->push_back(&PN_DEFAULT);

    if (fileType == FT_C)
    {
        nonParenHeaders->push_back(&_PN_TRY);
        nonParenHeaders->push_back(&_PN_FINALLY);
    }
    if (fileType == FT_JAVA)
    {
        nonParenHeaders->push_back(&PN_FINALLY);
    }
    if (fileType == FT_SHARP)
    {
        nonParenHeaders->push_back(&PN_FINALLY);
        nonParenHeaders->push_back(&PN_GET);
        nonParenHeaders->push_back(&PN_SET);
        nonParenHeaders->push_back(&PN_ADD);
        nonParenHeaders->push_back(&PN_REMOVE);
    }

    if (forBeautifier)
    {
        if (fileType == FT_C)
            nonParenHeaders->push_back(&PN_TEMPLATE);
        if (fileType == FT_JAVA)
            nonParenHeaders->push_back(&PN_STATIC);
    }

    sortByName(nonParenHeaders);
}

void PNResource::buildPreBlockStatements(Table* preBlockStatements, int fileType)
{
    reserveFor(preBlockStatements);
    preBlockStatements->push_back(&PN_CLASS);
    if (fileType == FT_C)
    {
        preBlockStatements->push_back(&PN_STRUCT);
        preBlockStatements->push_back(&PN_UNION);
        preBlockStatements->push_back(&PN_NAMESPACE);
    }
    if (fileType == FT_JAVA)
    {
        preBlockStatements->push_back(&PN_INTERFACE);
        preBlockStatements->push_back(&PN_THROWS);
    }
    if (fileType == FT_SHARP)
    {
        preBlockStatements->push_back(&PN_INTERFACE);
        preBlockStatements->push_back(&PN_NAMESPACE);
        preBlockStatements->push_back(&PN_WHERE);
        preBlockStatements->push_back(&PN_STRUCT);
    }
    sortByName(preBlockStatements);
}

void PNResource::buildPreCommandHeaders(Table* preCommandHeaders, int fileType)
{
    reserveFor(preCommandHeaders);
    if (fileType == FT_C)
    {
        preCommandHeaders->push_back(&PN_CONST);
        preCommandHeaders->push_back(&PN_VOLATILE);
        preCommandHeaders->push_back(&PN_SEALED);
        preCommandHeaders->push_back(&PN_OVERRIDE);
    }
    if (fileType == FT_JAVA)
    {
        preCommandHeaders->push_back(&PN_THROWS);
    }
    if (fileType == FT_SHARP)
    {
        preCommandHeaders->push_back(&PN_WHERE);
    }
    sortByName(preCommandHeaders);
}

void PNResource::buildPreDefinitionHeaders(Table* preDefinitionHeaders, int fileType)
{
    reserveFor(preDefinitionHeaders);
    preDefinitionHeaders->push_back(&PN_CLASS);
    if (fileType == FT_C)
    {
        preDefinitionHeaders->push_back(&PN_NAMESPACE);
        preDefinitionHeaders->push_back(&PN_STRUCT);
        preDefinitionHeaders->push_back(&PN_UNION);
    }
    if (fileType == FT_JAVA)
    {
        preDefinitionHeaders->push_back(&PN_INTERFACE);
    }
    if (fileType == FT_SHARP)
    {
        preDefinitionHeaders->push_back(&PN_INTERFACE);
        preDefinitionHeaders->push_back(&PN_NAMESPACE);
        preDefinitionHeaders->push_back(&PN_STRUCT);
    }
    sortByName(preDefinitionHeaders);
}

void PNResource::buildIndentableHeaders(Table* indentableHeaders)
{
    reserveFor(indentableHeaders);
    indentableHeaders->push_back(&PN_RETURN);
    sortByName(indentableHeaders);
}

void PNResource::buildCastOperators(Table* castOperators)
{
    reserveFor(castOperators);
    // Appended in name order; not sorted.
    castOperators->push_back(&PN_CONST_CAST);
    castOperators->push_back(&PN_DYNAMIC_CAST);
    castOperators->push_back(&PN_REINTERPRET_CAST);
    castOperators->push_back(&PN_STATIC_CAST);
}

void PNResource::buildOperators(Table* operators, int fileType)
{
    reserveFor(operators);
    operators->push_back(&PN_PLUS_ASSIGN);
    operators->push_back(&PN_MINUS_ASSIGN);
    operators->push_back(&PN_MULT_ASSIGN);
    operators->push_back(&PN_DIV_ASSIGN);
    operators->push_back(&PN_MOD_ASSIGN);
    operators->push_back(&PN_OR_ASSIGN);
    operators->push_back(&PN_AND_ASSIGN);
    operators->push_back(&PN_XOR_ASSIGN);
    operators->push_back(&PN_EQUAL);
    operators->push_back(&PN_PLUS_PLUS);
    operators->push_back(&PN_MINUS_MINUS);
    operators->push_back(&PN_NOT_EQUAL);
    operators->push_back(&PN_GR_EQUAL);
    operators->push_back(&PN_GR_GR_GR_ASSIGN);
    operators->push_back(&PN_GR_GR_ASSIGN);
    operators->push_back(&PN_GR_GR_GR);
    operators->push_back(&PN_GR_GR);
    operators->push_back(&PN_LS_EQUAL);
    operators->push_back(&PN_LS_LS_LS_ASSIGN);
    operators->push_back(&PN_LS_LS_ASSIGN);
    operators->push_back(&PN_LS_LS_LS);
    operators->push_back(&PN_LS_LS);
    operators->push_back(&PN_QUESTION_QUESTION);
    operators->push_back(&PN_LAMBDA);
    operators->push_back(&PN_ARROW);
    operators->push_back(&PN_AND);
    operators->push_back(&PN_OR);
    operators->push_back(&PN_COLON_COLON);
    operators->push_back(&PN_PLUS);
    operators->push_back(&PN_MINUS);
    operators->push_back(&PN_MULT);
    operators->push_back(&PN_DIV);
    operators->push_back(&PN_MOD);
    operators->push_back(&PN_QUESTION);
    operators->push_back(&PN_COLON);
    operators->push_back(&PN_ASSIGN);
    operators->push_back(&PN_LS);
    operators->push_back(&PN_GR);
    operators->push_back(&PN_NOT);
    operators->push_back(&PN_BIT_OR);
    operators->push_back(&PN_BIT_AND);
    operators->push_back(&PN_BIT_NOT);
    operators->push_back(&PN_BIT_XOR);
    if (fileType == FT_C)
    {
        operators->push_back(&PN_GCC_MIN_ASSIGN);
        operators->push_back(&PN_GCC_MAX_ASSIGN);
        operators->push_back(&PN_THREE_WAY);
    }
    if (fileType == FT_SHARP)
        operators->push_back(&PN_QUESTION_QUESTION_ASSIGN);
    sortByLength(operators);
}

void PNResource::buildAssignmentOperators(Table* assignmentOperators)
{
    reserveFor(assignmentOperators);
    assignmentOperators->push_back(&PN_ASSIGN);
    assignmentOperators->push_back(&PN_PLUS_ASSIGN);
    assignmentOperators->push_back(&PN_MINUS_ASSIGN);
    assignmentOperators->push_back(&PN_MULT_ASSIGN);
    assignmentOperators->push_back(&PN_DIV_ASSIGN);
    assignmentOperators->push_back(&PN_MOD_ASSIGN);
    assignmentOperators->push_back(&PN_OR_ASSIGN);
    assignmentOperators->push_back(&PN_AND_ASSIGN);
    assignmentOperators->push_back(&PN_XOR_ASSIGN);
    assignmentOperators->push_back(&PN_GR_GR_GR_ASSIGN);
    assignmentOperators->push_back(&PN_GR_GR_ASSIGN);
    assignmentOperators->push_back(&PN_LS_LS_ASSIGN);
    assignmentOperators->push_back(&PN_LS_LS_LS_ASSIGN);
    sortByLength(assignmentOperators);
}

void PNResource::buildNonAssignmentOperators(Table* nonAssignmentOperators)
{
    reserveFor(nonAssignmentOperators);
    nonAssignmentOperators->push_back(&PN_EQUAL);
    nonAssignmentOperators->push_back(&PN_PLUS_PLUS);
    nonAssignmentOperators->push_back(&PN_MINUS_MINUS);
    nonAssignmentOperators->push_back(&PN_NOT_EQUAL);
    nonAssignmentOperators->push_back(&PN_GR_EQUAL);
    nonAssignmentOperators->push_back(&PN_GR_GR_GR);
    nonAssignmentOperators->push_back(&PN_GR_GR);
    nonAssignmentOperators->push_back(&PN_LS_EQUAL);
    nonAssignmentOperators->push_back(&PN_LS_LS_LS);
    nonAssignmentOperators->push_back(&PN_LS_LS);
    nonAssignmentOperators->push_back(&PN_ARROW);
    nonAssignmentOperators->push_back(&PN_AND);
    nonAssignmentOperators->push_back(&PN_OR);
    nonAssignmentOperators->push_back(&PN_LAMBDA);
    sortByLength(nonAssignmentOperators);
}

} // namespace pelorn
