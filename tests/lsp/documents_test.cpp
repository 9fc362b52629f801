// Open documents: uris, whole and incremental changes, the size limit.
#include <gtest/gtest.h>

#include "PNCliLspDocuments.h"

namespace pelorn
{
namespace cli
{
namespace
{

TEST(LspDocuments, PathFromUri)
{
    const std::pair<const char*, const char*> cases[] = {
        {"file:///home/me/a.cpp", "/home/me/a.cpp"},
        {"file://localhost/srv/b.java", "/srv/b.java"},
        {"file:///tmp/with%20space/%C3%A9t%C3%A9.cs", "/tmp/with space/\xC3\xA9t\xC3\xA9.cs"},
        {"file:///tmp/100%25.c", "/tmp/100%.c"},
        {"file:///tmp/bad%zz.c", "/tmp/bad%zz.c"},  // not an escape: kept as written
        {"file:///tmp/a.c?query#part", "/tmp/a.c"},
        {"file:///tmp/nul%00.c", ""},               // a NUL would cut the path short
        {"file://otherhost/a.c", ""},
        {"untitled:Untitled-1", ""},
        {"file://", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathFromUri(c.first), c.second) << c.first;
}

TextChange rangeChange(size_t l1, size_t c1, size_t l2, size_t c2, const std::string& text)
{
    TextChange change;
    change.whole = false;
    change.start.line = l1;
    change.start.character = c1;
    change.end.line = l2;
    change.end.character = c2;
    change.text = text;
    return change;
}

TEST(LspDocuments, ChangesApplyInOrderWithUtf16Positions)
{
    Documents documents;
    documents.open("file:///p/a.cpp", "cpp", 1, "int \xC3\xA9 = 1;\nint \xF0\x9F\x98\x80x;\n");
    struct Step
    {
        TextChange change;
        const char* after;
    };
    const Step steps[] = {
        // After the e-acute (one unit), not after its first byte.
        {rangeChange(0, 5, 0, 5, "t\xC3\xA9"), "int \xC3\xA9t\xC3\xA9 = 1;\nint \xF0\x9F\x98\x80x;\n"},
        // The face counts two units: character 6 is the x after it.
        {rangeChange(1, 6, 1, 7, "y"), "int \xC3\xA9t\xC3\xA9 = 1;\nint \xF0\x9F\x98\x80y;\n"},
        // Across the line end.
        {rangeChange(0, 12, 1, 0, " "), "int \xC3\xA9t\xC3\xA9 = 1; int \xF0\x9F\x98\x80y;\n"},
        // An end before the start deletes nothing.
        {rangeChange(0, 3, 0, 1, "!"), "int! \xC3\xA9t\xC3\xA9 = 1; int \xF0\x9F\x98\x80y;\n"},
        // Past the end: appended.
        {rangeChange(9, 0, 9, 0, "// end"), "int! \xC3\xA9t\xC3\xA9 = 1; int \xF0\x9F\x98\x80y;\n// end"},
    };
    long version = 1;
    for (const Step& step : steps)
    {
        std::vector<TextChange> changes = {step.change};
        ASSERT_TRUE(documents.change("file:///p/a.cpp", ++version, changes));
        EXPECT_EQ(documents.find("file:///p/a.cpp")->text, step.after);
    }

    // Several changes in one notification: each applies to the text the one
    // before left; a whole text replaces everything.
    TextChange whole;
    whole.text = "a\nb\n";
    std::vector<TextChange> changes = {whole, rangeChange(1, 0, 1, 1, "B"), rangeChange(0, 1, 0, 1, "A")};
    ASSERT_TRUE(documents.change("file:///p/a.cpp", 9, changes));
    const Document* document = documents.find("file:///p/a.cpp");
    EXPECT_EQ(document->text, "aA\nB\n");
    EXPECT_EQ(document->version, 9);
    EXPECT_EQ(document->path, "/p/a.cpp");

    std::vector<TextChange> none;
    EXPECT_FALSE(documents.change("file:///p/other.cpp", 1, none));
    documents.close("file:///p/a.cpp");
    EXPECT_EQ(documents.find("file:///p/a.cpp"), nullptr);
}

TEST(LspDocuments, TextBeyondTheLimitIsNotKept)
{
    Documents documents;
    documents.open("file:///p/big.c", "c", 1, std::string(Documents::g_maxSize, 'x'));
    EXPECT_FALSE(documents.find("file:///p/big.c")->tooLarge);

    // Growing past the limit drops the text; range changes cannot apply to
    // a text not kept, a whole text brings the document back.
    std::vector<TextChange> grow = {rangeChange(0, 0, 0, 0, "y")};
    ASSERT_TRUE(documents.change("file:///p/big.c", 2, grow));
    EXPECT_TRUE(documents.find("file:///p/big.c")->tooLarge);
    EXPECT_TRUE(documents.find("file:///p/big.c")->text.empty());
    std::vector<TextChange> edit = {rangeChange(0, 0, 0, 0, "z")};
    ASSERT_TRUE(documents.change("file:///p/big.c", 3, edit));
    EXPECT_TRUE(documents.find("file:///p/big.c")->tooLarge);
    TextChange whole;
    whole.text = "int x;\n";
    std::vector<TextChange> back = {whole};
    ASSERT_TRUE(documents.change("file:///p/big.c", 4, back));
    EXPECT_FALSE(documents.find("file:///p/big.c")->tooLarge);
    EXPECT_EQ(documents.find("file:///p/big.c")->text, "int x;\n");

    documents.open("file:///p/huge.c", "c", 1, std::string(Documents::g_maxSize + 1, 'x'));
    EXPECT_TRUE(documents.find("file:///p/huge.c")->tooLarge);
}

}  // namespace
}  // namespace cli
}  // namespace pelorn
