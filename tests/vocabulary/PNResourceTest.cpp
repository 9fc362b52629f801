// The keyword constants and the lookup tables built from them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vocabulary/PNResource.h"

namespace pelorn {
namespace {

typedef std::vector<const std::string*> Table;
typedef PNResource R;

struct Constant
{
    const std::string* address;
    const char* text;
};

// Every constant with the text it must hold.
const std::vector<Constant>& allConstants()
{
    static const std::vector<Constant> constants = {
        {&R::PN_IF, "if"}, {&R::PN_ELSE, "else"}, {&R::PN_FOR, "for"}, {&R::PN_DO, "do"},
        {&R::PN_WHILE, "while"}, {&R::PN_SWITCH, "switch"}, {&R::PN_CASE, "case"},
        {&R::PN_DEFAULT, "default"}, {&R::PN_TRY, "try"}, {&R::PN_CATCH, "catch"},
        {&R::PN_THROW, "throw"}, {&R::PN_FINALLY, "finally"}, {&R::_PN_TRY, "__try"},
        {&R::_PN_FINALLY, "__finally"}, {&R::_PN_EXCEPT, "__except"},
        {&R::PN_RETURN, "return"},

        {&R::PN_CLASS, "class"}, {&R::PN_VOLATILE, "volatile"}, {&R::PN_STRUCT, "struct"},
        {&R::PN_UNION, "union"}, {&R::PN_INTERFACE, "interface"},
        {&R::PN_NAMESPACE, "namespace"}, {&R::PN_EXTERN, "extern"}, {&R::PN_ENUM, "enum"},
        {&R::PN_PUBLIC, "public"}, {&R::PN_PROTECTED, "protected"},
        {&R::PN_PRIVATE, "private"}, {&R::PN_STATIC, "static"},
        {&R::PN_SYNCHRONIZED, "synchronized"}, {&R::PN_OPERATOR, "operator"},
        {&R::PN_TEMPLATE, "template"}, {&R::PN_THROWS, "throws"}, {&R::PN_CONST, "const"},
        {&R::PN_SEALED, "sealed"}, {&R::PN_OVERRIDE, "override"}, {&R::PN_WHERE, "where"},
        {&R::PN_NEW, "new"},

        {&R::PN_ASM, "asm"}, {&R::PN__ASM__, "__asm__"}, {&R::PN_MS_ASM, "_asm"},
        {&R::PN_MS__ASM, "__asm"},

        {&R::PN_OPEN_BRACKET, "{"}, {&R::PN_CLOSE_BRACKET, "}"},
        {&R::PN_OPEN_LINE_COMMENT, "//"}, {&R::PN_OPEN_COMMENT, "/*"},
        {&R::PN_CLOSE_COMMENT, "*/"},

        {&R::PN_ASSIGN, "="}, {&R::PN_PLUS_ASSIGN, "+="}, {&R::PN_MINUS_ASSIGN, "-="},
        {&R::PN_MULT_ASSIGN, "*="}, {&R::PN_DIV_ASSIGN, "/="}, {&R::PN_MOD_ASSIGN, "%="},
        {&R::PN_OR_ASSIGN, "|="}, {&R::PN_AND_ASSIGN, "&="}, {&R::PN_XOR_ASSIGN, "^="},
        {&R::PN_GR_GR_ASSIGN, ">>="}, {&R::PN_LS_LS_ASSIGN, "<<="},
        {&R::PN_GR_GR_GR_ASSIGN, ">>>="}, {&R::PN_LS_LS_LS_ASSIGN, "<<<="},
        {&R::PN_GCC_MIN_ASSIGN, "<?"}, {&R::PN_GCC_MAX_ASSIGN, ">?"},

        {&R::PN_EQUAL, "=="}, {&R::PN_PLUS_PLUS, "++"}, {&R::PN_MINUS_MINUS, "--"},
        {&R::PN_NOT_EQUAL, "!="}, {&R::PN_GR_EQUAL, ">="}, {&R::PN_GR_GR, ">>"},
        {&R::PN_GR_GR_GR, ">>>"}, {&R::PN_LS_EQUAL, "<="}, {&R::PN_LS_LS, "<<"},
        {&R::PN_LS_LS_LS, "<<<"}, {&R::PN_QUESTION_QUESTION, "??"}, {&R::PN_LAMBDA, "=>"},
        {&R::PN_ARROW, "->"}, {&R::PN_AND, "&&"}, {&R::PN_OR, "||"},
        {&R::PN_COLON_COLON, "::"}, {&R::PN_PLUS, "+"}, {&R::PN_MINUS, "-"},
        {&R::PN_MULT, "*"}, {&R::PN_DIV, "/"}, {&R::PN_MOD, "%"}, {&R::PN_GR, ">"},
        {&R::PN_LS, "<"}, {&R::PN_NOT, "!"}, {&R::PN_BIT_OR, "|"}, {&R::PN_BIT_AND, "&"},
        {&R::PN_BIT_NOT, "~"}, {&R::PN_BIT_XOR, "^"}, {&R::PN_QUESTION, "?"},
        {&R::PN_COLON, ":"}, {&R::PN_THREE_WAY, "<=>"}, {&R::PN_QUESTION_QUESTION_ASSIGN, "?\?="},

        {&R::PN_FOREACH, "foreach"}, {&R::PN_LOCK, "lock"}, {&R::PN_FIXED, "fixed"},
        {&R::PN_GET, "get"}, {&R::PN_SET, "set"}, {&R::PN_ADD, "add"},
        {&R::PN_REMOVE, "remove"}, {&R::PN_DELEGATE, "delegate"},
        {&R::PN_UNCHECKED, "unchecked"},

        {&R::PN_CONST_CAST, "const_cast"}, {&R::PN_DYNAMIC_CAST, "dynamic_cast"},
        {&R::PN_REINTERPRET_CAST, "reinterpret_cast"}, {&R::PN_STATIC_CAST, "static_cast"},
    };
    return constants;
}

// The constant that holds text (the texts are all distinct).
const std::string* constantFor(const std::string& text)
{
    for (const Constant& c : allConstants())
        if (text == c.text)
            return c.address;
    return nullptr;
}

std::vector<std::string> textsOf(const Table& table)
{
    std::vector<std::string> texts;
    for (const std::string* entry : table)
        texts.push_back(*entry);
    return texts;
}

// Every entry must be the constant itself, not an equal string elsewhere.
void expectEntriesAreConstants(const Table& table)
{
    for (const std::string* entry : table)
        EXPECT_EQ(entry, constantFor(*entry)) << "entry \"" << *entry << "\" is a copy";
}

TEST(PNResourceTest, ConstantsHoldTheirTextsAndAreDistinct)
{
    std::set<std::string> seen;
    for (const Constant& c : allConstants())
    {
        EXPECT_EQ(*c.address, c.text);
        EXPECT_TRUE(seen.insert(c.text).second) << "duplicate text " << c.text;
    }
    EXPECT_EQ(allConstants().size(), 106u);
}

enum Builder
{
    HEADERS,
    NON_PAREN_HEADERS,
    PRE_BLOCK,
    PRE_COMMAND,
    PRE_DEFINITION,
    INDENTABLE,
    CASTS
};

struct NameTableCase
{
    Builder builder;
    int fileType;
    bool forBeautifier;
    std::vector<std::string> expected;
};

Table build(Builder builder, int fileType, bool forBeautifier)
{
    Table table;
    switch (builder)
    {
    case HEADERS:
        R::buildHeaders(&table, fileType, forBeautifier);
        break;
    case NON_PAREN_HEADERS:
        R::buildNonParenHeaders(&table, fileType, forBeautifier);
        break;
    case PRE_BLOCK:
        R::buildPreBlockStatements(&table, fileType);
        break;
    case PRE_COMMAND:
        R::buildPreCommandHeaders(&table, fileType);
        break;
    case PRE_DEFINITION:
        R::buildPreDefinitionHeaders(&table, fileType);
        break;
    case INDENTABLE:
        R::buildIndentableHeaders(&table);
        break;
    case CASTS:
        R::buildCastOperators(&table);
        break;
    }
    return table;
}

// The keyword tables in their exact final order, per file type and engine.
TEST(PNResourceTest, KeywordTablesPerFileTypeInNameOrder)
{
    const std::vector<std::string> cHeaders = {"__except", "__finally", "__try", "case",
        "catch", "default", "do", "else", "for", "if", "switch", "template", "try", "while"};
    const std::vector<std::string> cHeadersFormatter = {"__except", "__finally", "__try",
        "case", "catch", "default", "do", "else", "for", "if", "switch", "try", "while"};
    const std::vector<std::string> javaHeaders = {"case", "catch", "default", "do", "else",
        "finally", "for", "if", "static", "switch", "synchronized", "try", "while"};
    const std::vector<std::string> javaHeadersFormatter = {"case", "catch", "default", "do",
        "else", "finally", "for", "if", "switch", "synchronized", "try", "while"};
    const std::vector<std::string> sharpHeaders = {"add", "case", "catch", "default", "do",
        "else", "finally", "fixed", "for", "foreach", "get", "if", "lock", "remove", "set",
        "switch", "try", "while"};
    const std::vector<std::string> cNonParen = {"__finally", "__try", "case", "catch",
        "default", "do", "else", "template", "try"};
    const std::vector<std::string> cNonParenFormatter = {"__finally", "__try", "case",
        "catch", "default", "do", "else", "try"};
    const std::vector<std::string> javaNonParen = {"case", "catch", "default", "do", "else",
        "finally", "static", "try"};
    const std::vector<std::string> javaNonParenFormatter = {"case", "catch", "default", "do",
        "else", "finally", "try"};
    const std::vector<std::string> sharpNonParen = {"add", "case", "catch", "default", "do",
        "else", "finally", "get", "remove", "set", "try"};
    const std::vector<std::string> casts = {"const_cast", "dynamic_cast", "reinterpret_cast",
        "static_cast"};

    const std::vector<NameTableCase> cases = {
        {HEADERS, FT_C, true, cHeaders},
        {HEADERS, FT_C, false, cHeadersFormatter},
        {HEADERS, FT_JAVA, true, javaHeaders},
        {HEADERS, FT_JAVA, false, javaHeadersFormatter},
        {HEADERS, FT_SHARP, true, sharpHeaders},
        {HEADERS, FT_SHARP, false, sharpHeaders},
        {NON_PAREN_HEADERS, FT_C, true, cNonParen},
        {NON_PAREN_HEADERS, FT_C, false, cNonParenFormatter},
        {NON_PAREN_HEADERS, FT_JAVA, true, javaNonParen},
        {NON_PAREN_HEADERS, FT_JAVA, false, javaNonParenFormatter},
        {NON_PAREN_HEADERS, FT_SHARP, true, sharpNonParen},
        {NON_PAREN_HEADERS, FT_SHARP, false, sharpNonParen},
        {PRE_BLOCK, FT_C, false, {"class", "namespace", "struct", "union"}},
        {PRE_BLOCK, FT_JAVA, false, {"class", "interface", "throws"}},
        {PRE_BLOCK, FT_SHARP, false, {"class", "interface", "namespace", "struct", "where"}},
        {PRE_COMMAND, FT_C, false, {"const", "override", "sealed", "volatile"}},
        {PRE_COMMAND, FT_JAVA, false, {"throws"}},
        {PRE_COMMAND, FT_SHARP, false, {"where"}},
        {PRE_DEFINITION, FT_C, false, {"class", "namespace", "struct", "union"}},
        {PRE_DEFINITION, FT_JAVA, false, {"class", "interface"}},
        {PRE_DEFINITION, FT_SHARP, false, {"class", "interface", "namespace", "struct"}},
        {INDENTABLE, FT_C, false, {"return"}},
        {CASTS, FT_C, false, casts},
    };
    for (size_t n = 0; n < cases.size(); ++n)
    {
        const NameTableCase& c = cases[n];
        SCOPED_TRACE("case " + std::to_string(n));
        const Table table = build(c.builder, c.fileType, c.forBeautifier);
        EXPECT_EQ(textsOf(table), c.expected);
        expectEntriesAreConstants(table);
    }
}

// A file type outside the three languages adds no language-specific entry.
TEST(PNResourceTest, UnknownFileTypeAddsOnlyCommonEntries)
{
    const std::vector<std::string> commonHeaders = {"case", "catch", "default", "do", "else",
        "for", "if", "switch", "try", "while"};
    EXPECT_EQ(textsOf(build(HEADERS, 3, true)), commonHeaders);
    EXPECT_EQ(textsOf(build(NON_PAREN_HEADERS, 3, true)),
              (std::vector<std::string>{"case", "catch", "default", "do", "else", "try"}));
    EXPECT_EQ(textsOf(build(PRE_BLOCK, 3, false)), std::vector<std::string>{"class"});
    EXPECT_TRUE(build(PRE_COMMAND, 3, false).empty());
    Table operators;
    R::buildOperators(&operators, 3);
    EXPECT_EQ(operators.size(), 43u);
}

// Building appends; the caller empties a table before refilling it.
TEST(PNResourceTest, BuildingAgainAppends)
{
    Table table;
    R::buildHeaders(&table, FT_C, true);
    R::buildHeaders(&table, FT_C, true);
    ASSERT_EQ(table.size(), 28u);
    for (size_t i = 0; i < table.size(); i += 2)
    {
        EXPECT_EQ(table[i], table[i + 1]);
        if (i + 2 < table.size())
        {
            EXPECT_LT(*table[i], *table[i + 2]);
        }
    }

    Table operators;
    R::buildAssignmentOperators(&operators);
    R::buildAssignmentOperators(&operators);
    EXPECT_EQ(operators.size(), 26u);
}

struct OperatorTableCase
{
    const char* name;
    Table table;
    // The expected entries, one group per length, longest group first.
    std::vector<std::set<std::string>> groups;
};

// Operator tables: the right set of operators in each length group, and the
// groups in descending length, so the longest operator at a position wins.
TEST(PNResourceTest, OperatorTablesLongestFirst)
{
    const std::set<std::string> four = {">>>=", "<<<="};
    const std::set<std::string> three = {">>=", ">>>", "<<=", "<<<"};
    std::set<std::string> threeC = three;
    threeC.insert("<=>");
    std::set<std::string> threeSharp = three;
    threeSharp.insert("?\?=");
    const std::set<std::string> twoCommon = {"+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=",
        "==", "++", "--", "!=", ">=", ">>", "<=", "<<", "??", "=>", "->", "&&", "||", "::"};
    std::set<std::string> twoC = twoCommon;
    twoC.insert("<?");
    twoC.insert(">?");
    const std::set<std::string> one = {"+", "-", "*", "/", "%", "?", ":", "=", "<", ">", "!",
        "|", "&", "~", "^"};

    std::vector<OperatorTableCase> cases(5);
    cases[0] = {"operators C", {}, {four, threeC, twoC, one}};
    R::buildOperators(&cases[0].table, FT_C);
    cases[1] = {"operators Java", {}, {four, three, twoCommon, one}};
    R::buildOperators(&cases[1].table, FT_JAVA);
    cases[2] = {"operators C#", {}, {four, threeSharp, twoCommon, one}};
    R::buildOperators(&cases[2].table, FT_SHARP);
    cases[3] = {"assignment", {}, {four, {">>=", "<<="},
        {"+=", "-=", "*=", "/=", "%=", "|=", "&=", "^="}, {"="}}};
    R::buildAssignmentOperators(&cases[3].table);
    cases[4] = {"non-assignment", {}, {{">>>", "<<<"},
        {"==", "++", "--", "!=", ">=", ">>", "<=", "<<", "->", "&&", "||", "=>"}}};
    R::buildNonAssignmentOperators(&cases[4].table);

    for (const OperatorTableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectEntriesAreConstants(c.table);
        size_t expectedSize = 0;
        for (const auto& g : c.groups)
            expectedSize += g.size();
        ASSERT_EQ(c.table.size(), expectedSize);
        size_t pos = 0;
        for (const auto& group : c.groups)
        {
            std::set<std::string> found;
            for (size_t k = 0; k < group.size(); ++k)
                found.insert(*c.table[pos++]);
            EXPECT_EQ(found, group);
        }
    }
    EXPECT_EQ(cases[0].table.size(), 46u);
    EXPECT_EQ(cases[1].table.size(), 43u);
}

TEST(PNResourceTest, Orderings)
{
    const std::string upper("B"), lower("a"), shortText("ab"), longText("abc");
    EXPECT_TRUE(sortOnName(&upper, &lower)); // byte order: 'B' < 'a'
    EXPECT_FALSE(sortOnName(&lower, &upper));
    EXPECT_FALSE(sortOnName(&lower, &lower));
    EXPECT_TRUE(sortOnName(&shortText, &longText));
    EXPECT_TRUE(sortOnName(&R::_PN_EXCEPT, &R::PN_ADD)); // '_' sorts before letters

    EXPECT_TRUE(sortOnLength(&longText, &shortText));
    EXPECT_FALSE(sortOnLength(&shortText, &longText));
    EXPECT_FALSE(sortOnLength(&shortText, &shortText));
}

} // namespace
} // namespace pelorn
