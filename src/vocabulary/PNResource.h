// PNResource: one constant string for every keyword, comment delimiter and
// operator the engines recognise, and the operations that fill the per-language
// lookup tables with the addresses of these constants.
//
// Engines identify what a lookup found by comparing addresses with the
// constants, so a table entry is always the constant itself, never a copy.
#ifndef PELORN_VOCABULARY_PNRESOURCE_H
#define PELORN_VOCABULARY_PNRESOURCE_H

#include <string>
#include <vector>

#include "vocabulary/PNBase.h"

namespace pelorn {

class PNResource
{
public:
    PNResource() = default;
    PNResource(const PNResource&) = default;
    PNResource& operator=(const PNResource&) = default;
    virtual ~PNResource();

    // Statement keywords.
    static const std::string PN_IF, PN_ELSE, PN_FOR, PN_DO, PN_WHILE, PN_SWITCH, PN_CASE,
        PN_DEFAULT, PN_TRY, PN_CATCH, PN_THROW, PN_FINALLY, _PN_TRY, _PN_FINALLY, _PN_EXCEPT,
        PN_RETURN;

    // Declaration keywords.
    static const std::string PN_CLASS, PN_VOLATILE, PN_STRUCT, PN_UNION, PN_INTERFACE,
        PN_NAMESPACE, PN_EXTERN, PN_ENUM, PN_PUBLIC, PN_PROTECTED, PN_PRIVATE, PN_STATIC,
        PN_SYNCHRONIZED, PN_OPERATOR, PN_TEMPLATE, PN_THROWS, PN_CONST, PN_SEALED,
        PN_OVERRIDE, PN_WHERE, PN_NEW;

    // Inline assembler keywords.
    static const std::string PN_ASM, PN__ASM__, PN_MS_ASM, PN_MS__ASM;

    // Braces and comment delimiters.
    static const std::string PN_OPEN_BRACKET, PN_CLOSE_BRACKET, PN_OPEN_LINE_COMMENT,
        PN_OPEN_COMMENT, PN_CLOSE_COMMENT;

    // Assignment operators, including the minimum and maximum operators.
    static const std::string PN_ASSIGN, PN_PLUS_ASSIGN, PN_MINUS_ASSIGN, PN_MULT_ASSIGN,
        PN_DIV_ASSIGN, PN_MOD_ASSIGN, PN_OR_ASSIGN, PN_AND_ASSIGN, PN_XOR_ASSIGN,
        PN_GR_GR_ASSIGN, PN_LS_LS_ASSIGN, PN_GR_GR_GR_ASSIGN, PN_LS_LS_LS_ASSIGN,
        PN_GCC_MIN_ASSIGN, PN_GCC_MAX_ASSIGN;

    // Other operators.
    static const std::string PN_EQUAL, PN_PLUS_PLUS, PN_MINUS_MINUS, PN_NOT_EQUAL,
        PN_GR_EQUAL, PN_GR_GR, PN_GR_GR_GR, PN_LS_EQUAL, PN_LS_LS, PN_LS_LS_LS,
        PN_QUESTION_QUESTION, PN_LAMBDA, PN_ARROW, PN_AND, PN_OR, PN_COLON_COLON, PN_PLUS,
        PN_MINUS, PN_MULT, PN_DIV, PN_MOD, PN_GR, PN_LS, PN_NOT, PN_BIT_OR, PN_BIT_AND,
        PN_BIT_NOT, PN_BIT_XOR, PN_QUESTION, PN_COLON;
    // The three-way comparison (C++) and the null-coalescing assignment (C#).
    static const std::string PN_THREE_WAY, PN_QUESTION_QUESTION_ASSIGN;

    // C# words.
    static const std::string PN_FOREACH, PN_LOCK, PN_FIXED, PN_GET, PN_SET, PN_ADD, PN_REMOVE,
        PN_DELEGATE, PN_UNCHECKED;

    // Cast keywords.
    static const std::string PN_CONST_CAST, PN_DYNAMIC_CAST, PN_REINTERPRET_CAST,
        PN_STATIC_CAST;

    // Table builders. Each appends to the table given (the caller empties it
    // before refilling) and then sorts the whole table: the header and keyword
    // tables by name (sortOnName), the operator tables longest first
    // (sortOnLength). buildCastOperators appends in name order and does not
    // sort. fileType is one of FT_C, FT_JAVA, FT_SHARP; forBeautifier is true
    // when the table is for the indentation engine.
    static void buildHeaders(std::vector<const std::string*>* headers, int fileType,
                             bool forBeautifier = false);
    static void buildNonParenHeaders(std::vector<const std::string*>* nonParenHeaders,
                                     int fileType, bool forBeautifier = false);
    static void buildPreBlockStatements(std::vector<const std::string*>* preBlockStatements,
                                        int fileType);
    static void buildPreCommandHeaders(std::vector<const std::string*>* preCommandHeaders,
                                       int fileType);
    static void buildPreDefinitionHeaders(
        std::vector<const std::string*>* preDefinitionHeaders, int fileType);
    static void buildIndentableHeaders(std::vector<const std::string*>* indentableHeaders);
    static void buildCastOperators(std::vector<const std::string*>* castOperators);
    static void buildOperators(std::vector<const std::string*>* operators, int fileType);
    static void buildAssignmentOperators(std::vector<const std::string*>* assignmentOperators);
    static void buildNonAssignmentOperators(
        std::vector<const std::string*>* nonAssignmentOperators);
};

// True when the text of a sorts before the text of b (byte-wise order).
bool sortOnName(const std::string* a, const std::string* b);

// True when the text of a is longer than the text of b.
bool sortOnLength(const std::string* a, const std::string* b);

} // namespace pelorn

#endif
