// Edits from the line diff: only the changed runs of lines, their positions
// in UTF-16 units, and applied in order they give the formatted text.
#include <gtest/gtest.h>

#include "PNCliLspEdits.h"

namespace pelorn
{
namespace cli
{
namespace
{

// Applies the edits from the last to the first, as a client does.
std::string applied(const std::string& text, const std::vector<TextEdit>& edits)
{
    std::string result = text;
    for (size_t i = edits.size(); i > 0; --i)
    {
        LineIndex index(result);
        size_t start = index.offsetOf(edits[i - 1].start);
        size_t end = index.offsetOf(edits[i - 1].end);
        result.replace(start, end - start, edits[i - 1].newText);
    }
    return result;
}

struct EditCase
{
    const char* name;
    const char* before;
    const char* after;
    // Each edit as "line:character-line:character=text".
    std::vector<std::string> edits;
};

std::string shown(const TextEdit& edit)
{
    return std::to_string(edit.start.line) + ":" + std::to_string(edit.start.character) + "-"
           + std::to_string(edit.end.line) + ":" + std::to_string(edit.end.character) + "=" + edit.newText;
}

TEST(LspEdits, ChangedRunsOnly)
{
    const EditCase cases[] = {
        {"equal", "a\nb\n", "a\nb\n", {}},
        {"one line", "a\n  b\nc\n", "a\n    b\nc\n", {"1:0-2:0=    b\n"}},
        {"two runs", "x\n a\ny\nz\n b\n", "x\na\ny\nz\nb\n", {"1:0-2:0=a\n", "4:0-5:0=b\n"}},
        {"lines joined", "if (x)\n{\n}\n", "if (x) {\n}\n", {"0:0-2:0=if (x) {\n"}},
        {"line added", "a {\n}\n", "a\n{\n}\n", {"0:0-1:0=a\n{\n"}},
        // Non-ASCII text before and inside the changed lines: the positions
        // are those of whole lines, so only line numbers count there.
        {"non-ASCII around", "// \xC3\xA9\xF0\x9F\x98\x80\nint \xE2\x82\xAC;\n  f(\"\xF0\x9F\x98\x80\");\n",
         "// \xC3\xA9\xF0\x9F\x98\x80\nint \xE2\x82\xAC;\nf(\"\xF0\x9F\x98\x80\");\n",
         {"2:0-3:0=f(\"\xF0\x9F\x98\x80\");\n"}},
        // A last line with no line end: the edit ends at its end, in UTF-16
        // units (the face counts two).
        {"last line open", "a\n  \xF0\x9F\x98\x80", "a\n\xF0\x9F\x98\x80", {"1:0-1:4=\xF0\x9F\x98\x80"}},
        {"line end added", "a\nb", "a\nb\n", {"1:0-1:1=b\n"}},
        {"CR LF kept", "a\r\n b\r\nc\r\n", "a\r\nb\r\nc\r\n", {"1:0-2:0=b\r\n"}},
        {"all dropped", "a\n", "", {"0:0-1:0="}},
    };
    for (const EditCase& c : cases)
    {
        std::vector<TextEdit> edits = editsBetween(c.before, c.after);
        std::vector<std::string> got;
        for (const TextEdit& edit : edits)
            got.push_back(shown(edit));
        EXPECT_EQ(got, c.edits) << c.name;
        EXPECT_EQ(applied(c.before, edits), c.after) << c.name;
    }
}

TEST(LspEdits, ManyScatteredChangesStillApplyExactly)
{
    // Beyond the diff's bound on edits the middle goes as one block; either
    // way the edits must give the text exactly.
    std::string before;
    std::string after;
    for (int i = 0; i < 5000; ++i)
    {
        std::string line = "x" + std::to_string(i) + " \xC3\xA9;\n";
        before += (i % 2 == 0 ? "  " : "") + line;
        after += line;
    }
    std::vector<TextEdit> edits = editsBetween(before, after);
    EXPECT_FALSE(edits.empty());
    EXPECT_EQ(applied(before, edits), after);
}

}  // namespace
}  // namespace cli
}  // namespace pelorn
