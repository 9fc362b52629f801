// Settings, text helpers, copies and the lifecycle of the indentation engine.
#include <gtest/gtest.h>

#include "beautifier_driver.h"

namespace pelorn::test {
namespace {

TEST(BeautifierSettings, MinimalConditionalWidthFollowsSettingAndIndentWidth)
{
    struct Case { int indent; int setting; int width; };
    const Case cases[] = {{4, 0, 0}, {4, 1, 4}, {4, 2, 8}, {4, 3, 2}, {3, 3, 1}, {4, -1, 8}};
    for (const Case& c : cases)
    {
        DrivenBeautifier engine;
        engine.setSpaceIndentation(c.indent);
        engine.setMinConditionalIndentOption(c.setting);
        engine.setMinConditionalIndentLength();
        EXPECT_EQ(engine.minConditional(), c.width) << "indent " << c.indent << " setting " << c.setting;
    }
}

TEST(BeautifierSettings, ForceTabXKeepsIndentWidth)
{
    DrivenBeautifier engine;
    engine.setSpaceIndentation(4);
    engine.setForceTabXIndentation(8);
    EXPECT_EQ(engine.getIndentLength(), 4);
    EXPECT_EQ(engine.getTabLength(), 8);
    EXPECT_EQ(engine.getIndentString(), "\t");
    EXPECT_TRUE(engine.getForceTabIndentation());
}

// The last indentation setter decides the whole indentation kind.
TEST(BeautifierSettings, LastIndentationSetterWins)
{
    DrivenBeautifier spaces;
    spaces.setForceTabXIndentation(8);
    spaces.setSpaceIndentation(2);
    EXPECT_FALSE(spaces.getForceTabIndentation());
    EXPECT_EQ(spaces.getTabLength(), 0);
    EXPECT_EQ(spaces.getIndentString(), "  ");

    DrivenBeautifier tabs;
    tabs.setForceTabXIndentation(8);
    tabs.setTabIndentation(4, true);
    EXPECT_EQ(tabs.getTabLength(), 0);
    tabs.setDefaultTabLength();
    EXPECT_EQ(tabs.getTabLength(), 4);
}

TEST(BeautifierText, PreLineWhiteSpace)
{
    DrivenBeautifier engine;
    EXPECT_EQ(engine.preLineWS(3, 2), std::string(11, ' '));
    EXPECT_EQ(engine.preLineWS(-2, 0), "");
    engine.setTabIndentation(4, false);
    EXPECT_EQ(engine.preLineWS(3, 2), "\t\t   ");
}

TEST(BeautifierText, TabStopsFollowIndentWidth)
{
    DrivenBeautifier engine;
    engine.setForceTabXIndentation(8);
    EXPECT_EQ(engine.convertTabToSpaces(0, 0), 3);
    EXPECT_EQ(engine.convertTabToSpaces(5, 0), 2);
    EXPECT_EQ(engine.convertTabToSpaces(1, 3), 3);
}

TEST(BeautifierText, TrimKeepsBlanksAfterFinalBackslash)
{
    DrivenBeautifier engine;
    struct Case { const char* in; const char* trimmed; const char* rtrimmed; };
    const Case cases[] = {
        {"  a \\  ", "a \\  ", "  a \\"},
        {"   ", "", "   "},
        {"\t x \t", "x", "\t x"},
        {"", "", ""},
        {"x", "x", "x"},
        {"\\", "\\", "\\"},
        {" ", "", " "},
        {" \t\\", "\\", " \t\\"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(engine.trim(c.in), c.trimmed) << '"' << c.in << '"';
        EXPECT_EQ(engine.rtrim(c.in), c.rtrimmed) << '"' << c.in << '"';
    }
}

TEST(BeautifierText, NextWord)
{
    DrivenBeautifier engine;
    EXPECT_EQ(engine.getNextWord("# region x", 0), "region");
    EXPECT_EQ(engine.getNextWord("x foo.bar", 0), "foo");
    EXPECT_EQ(engine.getNextWord("x(", 0), "");
    EXPECT_EQ(engine.getNextWord("a.b", 0), ".b");
    EXPECT_EQ(engine.getNextWord("ab", 1), "");
    EXPECT_EQ(engine.getNextWord("a   ", 0), "");
}

// The end of a word is found sixteen bytes at a time while they lie inside
// the line, then by the name table of the file type: every byte value, at
// every place of the blocks before and after the line's last sixteen bytes,
// ends the word where the byte loop ends it, with the '$' of Java and the
// '@' of C# names.
TEST(BeautifierText, WordEndAnswersAsTheByteLoop)
{
    DrivenBeautifier engine;
    for (const char* options : {"mode=c", "mode=java", "mode=cs"})
    {
        configureBeautifier(engine, options);
        engine.init();
        for (int byte = 0; byte < 256; ++byte)
            ASSERT_EQ(engine.nameBytes()[byte], engine.isLegalNameChar(static_cast<char>(byte)))
                << options << " byte " << byte;
        for (size_t length : {2u, 17u, 18u, 33u, 40u})
            for (size_t at = 1; at < length; ++at)
                for (int byte = 1; byte < 256; ++byte)
                {
                    std::string line(length, 'a');
                    line[at] = static_cast<char>(byte);
                    if (at + 1 < length)
                        line[at + 1] = '_';
                    for (size_t start : {size_t(0), at > 1 ? at - 1 : size_t(0)})
                    {
                        size_t plain = start + 1;
                        while (plain < line.size() && engine.isLegalNameChar(line[plain]))
                            ++plain;
                        ASSERT_EQ(engine.wordEnd(line, start), plain)
                            << options << " length " << length << " byte " << byte << " at " << at;
                    }
                }
    }
}

// A directive line is searched for a '/' or a '"' sixteen bytes at a time:
// either one, or a near miss, at every place of lines on both sides of the
// block sizes answers as the plain search.
TEST(BeautifierText, SlashOrQuoteAnswersAsThePlainSearch)
{
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 47u})
    {
        const std::string plain(length, 'x');
        EXPECT_FALSE(DrivenBeautifier::holdsSlashOrQuote(plain)) << length;
        for (size_t at = 0; at < length; ++at)
            for (char ch : {'/', '"', '*', '.', '\'', '0', '\0', '\xaf'})
            {
                std::string line = plain;
                line[at] = ch;
                EXPECT_EQ(DrivenBeautifier::holdsSlashOrQuote(line), line.find_first_of("/\"") != std::string::npos)
                    << "length " << length << " '" << ch << "' at " << at;
            }
    }
}

TEST(BeautifierText, FindHeaderInCTable)
{
    DrivenBeautifier engine;
    engine.init();
    struct Case { const char* line; const std::string* header; };
    const Case cases[] = {
        {"default:", &PNResource::PN_DEFAULT},
        {"default;", nullptr},
        {"default(x)", nullptr},
        {"if(x)", &PNResource::PN_IF},
        {"if", &PNResource::PN_IF},
        {"ifx", nullptr},
        {"if, y", nullptr},
        {"while )", nullptr},
        {"template <class T>", &PNResource::PN_TEMPLATE},
        {"__except(1)", &PNResource::_PN_EXCEPT},
        {"zz", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.findHeader(c.line, 0, engine.headerTable), c.header) << c.line;
    EXPECT_EQ(engine.findHeader("x = if", 4, engine.headerTable), &PNResource::PN_IF);
}

// The header look-up as its definition reads: entries in table order, the
// search stopping at the first entry that sorts after the text.
const std::string* referenceFindHeader(const DrivenBeautifier& engine, const std::string& line, size_t i,
                                       const PNBeautifier::KeywordList& table)
{
    for (const std::string* entry : table)
    {
        const size_t len = entry->size();
        if (i + len > line.size())
            continue;
        const int order = line.compare(i, len, *entry);
        if (order > 0)
            continue;
        if (order < 0)
            return nullptr;
        if (i + len == line.size())
            return entry;
        if (engine.isLegalNameChar(line[i + len]))
            continue;
        size_t next = line.find_first_not_of(" \t", i + len);
        const char ch = next == std::string::npos ? ' ' : line[next];
        if (ch == ',' || ch == ')')
            return nullptr;
        if ((entry == &PNResource::PN_GET || entry == &PNResource::PN_SET || entry == &PNResource::PN_DEFAULT)
                && (ch == ';' || ch == '(' || ch == '='))
            return nullptr;
        return entry;
    }
    return nullptr;
}

// Look-ups index a table by first byte; whatever the table's order (a table
// out of name order loses keywords by definition), the answers must be those
// of the plain search.
TEST(BeautifierText, FindHeaderAnswersAsThePlainSearch)
{
    DrivenBeautifier engine;
    engine.init();
    const PNBeautifier::KeywordList unsorted = {&PNResource::PN_WHILE, &PNResource::PN_DO, &PNResource::PN_CASE,
                                                &PNResource::PN_DELEGATE, &PNResource::PN_DEFAULT,
                                                &PNResource::PN_IF, &PNResource::PN_ELSE, &PNResource::PN_GET};
    std::vector<const PNBeautifier::KeywordList*> tables = {engine.headerTable, &unsorted};
    std::vector<std::string> lines;
    for (const std::string* k : *engine.headerTable)
    {
        for (const char* tail : {"", "(x)", " x", "x", ",", ";", " =", ":", "\t)"})
            lines.push_back(*k + tail);
        lines.push_back(k->substr(0, k->size() - 1));
        lines.push_back("z" + *k);
    }
    for (const char* extra : {"get;", "set(", "default =", "delegate", "double", "", "{", "_x"})
        lines.push_back(extra);
    for (const PNBeautifier::KeywordList* table : tables)
        for (const std::string& line : lines)
            for (const std::string& prefix : {std::string(), std::string("  ")})
            {
                const std::string text = prefix + line;
                EXPECT_EQ(engine.findHeader(text, static_cast<int>(prefix.size()), table),
                          referenceFindHeader(engine, text, prefix.size(), *table))
                    << "\"" << text << "\"";
            }
}

// The first-byte indexes are shared between engines and found again by the
// entries of a table: a table refilled at the same address answers by its
// new entries once the engine is initialised again, and two tables that
// hold the same entries in another order keep their own answers.
TEST(BeautifierText, LookupsFollowTheTableEntries)
{
    DrivenBeautifier engine;
    engine.init();
    PNBeautifier::KeywordList table = {&PNResource::PN_IF};
    EXPECT_EQ(engine.findHeader("if (x)", 0, &table), &PNResource::PN_IF);
    table = {&PNResource::PN_ELSE};
    engine.init();
    EXPECT_EQ(engine.findHeader("if (x)", 0, &table), nullptr);
    EXPECT_EQ(engine.findHeader("else", 0, &table), &PNResource::PN_ELSE);

    DrivenBeautifier other;
    other.init();
    const PNBeautifier::KeywordList shortFirst = {&PNResource::PN_ASSIGN, &PNResource::PN_EQUAL};
    const PNBeautifier::KeywordList longFirst = {&PNResource::PN_EQUAL, &PNResource::PN_ASSIGN};
    EXPECT_EQ(engine.findOperator("a == b", 2, &shortFirst), &PNResource::PN_ASSIGN);
    EXPECT_EQ(other.findOperator("a == b", 2, &longFirst), &PNResource::PN_EQUAL);
    EXPECT_EQ(engine.findOperator("a == b", 2, &longFirst), &PNResource::PN_EQUAL);
}

TEST(BeautifierText, FindOperatorTakesLongest)
{
    DrivenBeautifier engine;
    PNBeautifier::KeywordList ops;
    PNResource::buildAssignmentOperators(&ops);
    EXPECT_EQ(engine.findOperator("a >>= 1", 2, &ops), &PNResource::PN_GR_GR_ASSIGN);
    EXPECT_EQ(engine.findOperator("a = 1", 2, &ops), &PNResource::PN_ASSIGN);
    EXPECT_EQ(engine.findOperator("a == 1", 4, &ops), nullptr);
}

// Beautifies the lines with an engine configured by the options.
std::vector<std::string> run(DrivenBeautifier& engine, const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(engine.beautify(line));
    return out;
}

// What a copy does to its stacks and header runs never shows in the engine
// it was copied from, and the copy finds the same keywords.
TEST(BeautifierCopy, CopyHasIndependentStructure)
{
    DrivenBeautifier engine;
    configureBeautifier(engine, "");
    engine.init();
    run(engine, {"void f()", "{", "if (a)", "{", "x();"});

    PNBeautifier copy(engine);
    const std::vector<std::string> copyLines = {"}", "else", "{", "g();", "}", "}"};
    const std::vector<std::string> copyExpected = {"    }", "    else", "    {", "        g();", "    }", "}"};
    for (size_t i = 0; i < copyLines.size(); i++)
        EXPECT_EQ(copy.beautify(copyLines[i]), copyExpected[i]) << copyLines[i];

    // The original still stands inside the if block.
    EXPECT_EQ(run(engine, {"y();", "}", "else", "z();", "}"}),
              (std::vector<std::string>{"        y();", "    }", "    else", "        z();", "}"}));
}

TEST(BeautifierLifecycle, InitTwiceResetsStateAndKeepsTables)
{
    DrivenBeautifier engine;
    configureBeautifier(engine, "");
    engine.init();
    const PNBeautifier::KeywordList* tables = engine.headerTable;
    const size_t headerCount = tables->size();
    run(engine, {"void f()", "{", "if (a", "/* open"});
    engine.init();
    EXPECT_EQ(engine.headerTable, tables);
    EXPECT_EQ(engine.headerTable->size(), headerCount);
    EXPECT_EQ(engine.getBeautifierFileType(), FT_C);
    EXPECT_EQ(run(engine, {"int x;", "{", "y;"}),
              (std::vector<std::string>{"int x;", "{", "    y;"}));
}

TEST(BeautifierLifecycle, TablesFollowFileType)
{
    DrivenBeautifier engine;
    engine.init();
    EXPECT_EQ(engine.headerTable->size(), 14u);
    engine.setJavaStyle();
    engine.init();
    EXPECT_EQ(engine.getBeautifierFileType(), FT_JAVA);
    EXPECT_EQ(engine.headerTable->size(), 13u);
    engine.deleteBeautifierVectors();
    EXPECT_EQ(engine.getBeautifierFileType(), 9);
    EXPECT_EQ(engine.findHeader("if (x)", 0, engine.headerTable), nullptr);
    engine.init();
    EXPECT_EQ(engine.findHeader("if (x)", 0, engine.headerTable), &PNResource::PN_IF);
}

} // namespace
} // namespace pelorn::test
