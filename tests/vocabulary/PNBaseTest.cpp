// Character classes and word tests of PNBase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "vocabulary/PNBase.h"
#include "vocabulary/PNResource.h"

namespace pelorn {
namespace {

static_assert(std::has_virtual_destructor<PNBase>::value, "PNBase is a base class");
static_assert(std::has_virtual_destructor<PNResource>::value, "PNResource is a base class");

PNBase baseFor(int fileType)
{
    PNBase base;
    base.init(fileType);
    return base;
}

TEST(PNBaseTest, FileType)
{
    PNBase base;
    EXPECT_TRUE(base.isCStyle());
    EXPECT_FALSE(base.isJavaStyle());
    EXPECT_FALSE(base.isSharpStyle());
    base.init(FT_JAVA);
    EXPECT_TRUE(base.isJavaStyle());
    EXPECT_FALSE(base.isCStyle());
    base.init(FT_SHARP);
    EXPECT_TRUE(base.isSharpStyle());
    PNBase copy(base);
    EXPECT_TRUE(copy.isSharpStyle());
    EXPECT_FALSE(copy.isCStyle());
}

bool inList(int byte, const char* list)
{
    return byte != 0 && std::strchr(list, byte) != nullptr;
}

// Every byte value against the classes written out character by character.
TEST(PNBaseTest, CharacterClassesOverAllBytes)
{
    const char* letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const char* digits = "0123456789";
    const char* operators = "!$%&*+-./:<=>?@^_`|~";
    for (int fileType : {FT_C, FT_JAVA, FT_SHARP})
    {
        const PNBase base = baseFor(fileType);
        for (int byte = 0; byte < 256; ++byte)
        {
            SCOPED_TRACE("file type " + std::to_string(fileType) + ", byte " +
                         std::to_string(byte));
            const char ch = static_cast<char>(byte);
            const bool digit = inList(byte, digits);
            bool name = digit || inList(byte, letters) || byte == '.' || byte == '_';
            if (byte == '$')
                name = fileType == FT_JAVA;
            if (byte == '@')
                name = fileType == FT_SHARP;
            EXPECT_EQ(base.isWhiteSpace(ch), byte == ' ' || byte == '\t');
            EXPECT_EQ(base.isDigit(ch), digit);
            EXPECT_EQ(base.isLegalNameChar(ch), name);
            EXPECT_EQ(base.isCharPotentialOperator(ch), inList(byte, operators));
        }
    }
}

struct WordCase
{
    int fileType;
    std::string line;
    size_t pos;
    bool potentialHeader;
    std::string word;
};

TEST(PNBaseTest, WordStartAndCurrentWord)
{
    const std::vector<WordCase> cases = {
        {FT_C, "x = if", 4, true, "if"},
        {FT_C, "x = if", 5, false, "f"},
        {FT_C, "x = if", 0, true, "x"},
        {FT_C, "x = if", 1, false, ""},
        {FT_C, "obj.field(x)", 0, true, "obj.field"},
        {FT_C, "obj.field(x)", 4, false, "field"},
        {FT_C, "obj.field(x)", 9, false, ""},
        {FT_C, "obj.field(x)", 10, true, "x"},
        {FT_C, "a$b c", 0, true, "a"},
        {FT_C, "a$b c", 2, true, "b"},
        {FT_JAVA, "a$b c", 0, true, "a$b"},
        {FT_JAVA, "a$b c", 2, false, "b"},
        {FT_SHARP, "@this x", 0, true, "@this"},
        {FT_C, "@this x", 1, true, "this"},
        // A byte of another encoding ends a word and may precede one.
        {FT_C, "ab\xc3\xa9if", 0, true, "ab"},
        {FT_C, "ab\xc3\xa9if", 4, true, "if"},
        {FT_C, "ab\xc3\xa9if", 2, false, ""},
        {FT_C, "\tif", 1, true, "if"},
    };
    for (const WordCase& c : cases)
    {
        SCOPED_TRACE("\"" + c.line + "\" at " + std::to_string(c.pos));
        const PNBase base = baseFor(c.fileType);
        EXPECT_EQ(base.isCharPotentialHeader(c.line, c.pos), c.potentialHeader);
        EXPECT_EQ(base.getCurrentWord(c.line, c.pos), c.word);
    }
    // At the end of the line there is no word.
    EXPECT_EQ(PNBase().getCurrentWord("abc", 3), "");
}

TEST(PNBaseTest, PeekNextChar)
{
    struct Case
    {
        std::string line;
        int pos;
        char expected;
    };
    const std::vector<Case> cases = {
        {"a  ", 0, ' '},      // only blanks follow
        {"a \tb", 0, 'b'},    // spaces and tabs are skipped
        {"ab", 0, 'b'},       // the character at the position itself is skipped
        {"a", 0, ' '},        // nothing follows
        {"a", 5, ' '},        // past the end
        {"", 0, ' '},
        {"  x", -1, 'x'},     // from before the line: the search starts at 0
        {"a\fb", 0, '\f'},    // a form feed is not blank
        {"a \xa0", 0, '\xa0'} // neither is a byte of 160
    };
    const PNBase base;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("\"" + c.line + "\" at " + std::to_string(c.pos));
        EXPECT_EQ(base.peekNextChar(c.line, c.pos), c.expected);
    }
}

TEST(PNBaseTest, FindCommentCloseAsFind)
{
    // The same answer as find("*/", from) for every start, on lines where
    // the closer stands first, last, after stars and slashes, split across
    // the start, or not at all.
    const std::vector<std::string> lines = {
        "*/", "a */", " * text */ b", "**/", "//*/", "/ * /", "*", "/", "",
        "x */ y */", "*/*/", " * ** / *", "/*/"};
    for (const std::string& line : lines)
    {
        for (size_t from = 0; from <= line.size() + 2; ++from)
        {
            SCOPED_TRACE("\"" + line + "\" from " + std::to_string(from));
            EXPECT_EQ(PNBase::findCommentClose(line, from), line.find("*/", from));
        }
    }
}

TEST(PNBaseTest, FindCommentCloseAtEveryPlace)
{
    // Closers, lone stars and slashes and star runs at every place of lines
    // up to 40 bytes long, searched from every place.
    const char* const pieces[] = {"*/", "**/", "*", "/", "/*", "*x/", "* /"};
    for (const char* piece : pieces)
    {
        for (size_t length = 0; length <= 40; ++length)
        {
            for (size_t at = 0; at <= length; ++at)
            {
                std::string line(length, 'x');
                line.replace(at, std::string::npos, piece);
                line.resize(std::max(line.size(), length), ' ');
                for (size_t from = 0; from <= line.size() + 1; ++from)
                {
                    SCOPED_TRACE(line + " from " + std::to_string(from));
                    EXPECT_EQ(PNBase::findCommentClose(line, from), line.find("*/", from));
                }
            }
        }
    }
    // Two closers: the first from the place counts; a slash at the place
    // closes nothing.
    for (const std::string line : {"x */ y */", "/ x", "/* x */", "**/**/", "*//*"})
    {
        for (size_t from = 0; from < 4; ++from)
        {
            SCOPED_TRACE(line + " from " + std::to_string(from));
            EXPECT_EQ(PNBase::findCommentClose(line, from), line.find("*/", from));
        }
    }
}

TEST(PNBaseTest, FindKeyword)
{
    struct Case
    {
        int fileType;
        std::string line;
        int pos;
        std::string keyword;
        bool expected;
    };
    const std::vector<Case> cases = {
        {FT_C, "if(x)", 0, "if", true},
        {FT_C, "if", 0, "if", true},          // ends with the line
        {FT_C, "if;", 0, "if", true},
        {FT_C, "if \t x", 0, "if", true},
        {FT_C, "iffy", 0, "if", false},       // start of a longer word
        {FT_C, "if_x", 0, "if", false},
        {FT_C, "if.x", 0, "if", false},       // the dot continues a name
        {FT_C, "if , x", 0, "if", false},     // a name in a list
        {FT_C, "f(int if)", 6, "if", false},  // a parameter name
        {FT_C, "f(int if\t)", 6, "if", false},
        {FT_C, "i", 0, "if", false},          // line too short
        {FT_C, "x if", 3, "if", false},       // too short from that position
        {FT_C, "x if", 2, "if", true},
        {FT_C, "xif", 1, "if", true},         // the character before is not examined
        {FT_C, "of", 0, "if", false},
        {FT_C, "if\xe9", 0, "if", true},      // a byte of 128 and above ends the word
        {FT_C, "if$", 0, "if", true},
        {FT_JAVA, "if$", 0, "if", false},
        {FT_C, "if@", 0, "if", true},
        {FT_SHARP, "if@", 0, "if", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("\"" + c.line + "\" at " + std::to_string(c.pos) + " for " + c.keyword);
        EXPECT_EQ(baseFor(c.fileType).findKeyword(c.line, c.pos, c.keyword), c.expected);
    }
}

} // namespace
} // namespace pelorn
