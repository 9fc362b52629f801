// Every language table: the same messages, each translated with its format
// placeholders in order and its leading and trailing line ends and blanks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "localization/Translation.h"

namespace pelorn {
namespace {

// Each entry is both the lookup key and the pattern its translations are compared with, so it must
// match the key in the tables exactly, double blanks included. There are 23 entries, the same
// number the test expects in every table, so a new message changes both.
const char* const messages[] = {
    "Formatted  %s\n",
    "Unchanged  %s\n",
    "Directory  %s\n",
    "Exclude  %s\n",
    "Exclude (unmatched)  %s\n",
    " %s formatted   %s unchanged   ",
    " seconds   ",
    "%d min %d sec   ",
    "%s lines\n",
    "Using default options file %s\n",
    "Invalid option file options:",
    "Invalid command line options:",
    "For help on options type 'pelorn -h'",
    "Cannot open options file",
    "Cannot open directory",
    "Cannot process the input stream",
    "Missing filename in %s\n",
    "Recursive option with no wildcard",
    "Did you intend quote the filename",
    "No file to process %s\n",
    "Did you intend to use --recursive",
    "Cannot process UTF-32 encoding",
    "\nPelorn has terminated",
};

// The conversions of a message: every '%' with the character after it.
template <typename Text>
std::vector<int> placeholders(const Text& text)
{
    // Characters are stored as int so that the result for a narrow key can be compared with the
    // result for a wide translation. "%d min %d sec   " gives the codes of d and d.
    std::vector<int> found;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%')
        {
            // A '%' that ends the text is recorded as 0, which keeps it visible in the comparison
            // without reading past the end.
            found.push_back(i + 1 < text.size() ? static_cast<int>(text[i + 1]) : 0);
            // Steps over the conversion character too, so "%%" counts as one conversion and not
            // two.
            ++i;
        }
    }
    return found;
}

// Collects the unbroken run of blanks and line ends at one end of a text, walking inward, so a
// trailing run comes out in reverse order. The result is empty when another character stands at
// that end or the text is empty. For " seconds   " the leading run has one blank and the trailing
// run three.
template <typename Text>
std::vector<int> edge(const Text& text, bool leading)
{
    std::vector<int> found;
    size_t n = 0;
    while (n < text.size())
    {
        const auto ch = leading ? text[n] : text[text.size() - 1 - n];
        if (ch != ' ' && ch != '\n')
            break;
        found.push_back(static_cast<int>(ch));
        ++n;
    }
    return found;
}

struct Language
{
    const char* name;
    std::unique_ptr<Translation> table;
};

std::vector<Language> translatedLanguages()
{
    // Language holds a unique_ptr and cannot be copied, so the entries are moved in one by one; an
    // initializer list would have to copy them.
    std::vector<Language> all;
    all.push_back({"ChineseSimplified", std::make_unique<ChineseSimplified>()});
    all.push_back({"ChineseTraditional", std::make_unique<ChineseTraditional>()});
    all.push_back({"Dutch", std::make_unique<Dutch>()});
    all.push_back({"Finnish", std::make_unique<Finnish>()});
    all.push_back({"French", std::make_unique<French>()});
    all.push_back({"German", std::make_unique<German>()});
    all.push_back({"Hindi", std::make_unique<Hindi>()});
    all.push_back({"Italian", std::make_unique<Italian>()});
    all.push_back({"Japanese", std::make_unique<Japanese>()});
    all.push_back({"Korean", std::make_unique<Korean>()});
    all.push_back({"Polish", std::make_unique<Polish>()});
    all.push_back({"Portuguese", std::make_unique<Portuguese>()});
    all.push_back({"Russian", std::make_unique<Russian>()});
    all.push_back({"Spanish", std::make_unique<Spanish>()});
    all.push_back({"Swedish", std::make_unique<Swedish>()});
    all.push_back({"Ukrainian", std::make_unique<Ukrainian>()});
    return all;
}

TEST(TranslationTables, EveryMessageTranslatedFaithfully)
{
    for (const Language& language : translatedLanguages())
    {
        SCOPED_TRACE(language.name);
        EXPECT_EQ(23u, language.table->getTranslationVectorSize());
        for (const char* message : messages)
        {
            SCOPED_TRACE(message);
            const std::string key = message;
            std::wstring translated;
            // A missing translation ends the whole test, so later messages and languages go
            // unchecked; the two traces name the place.
            ASSERT_TRUE(language.table->getWideTranslation(key, translated));
            EXPECT_EQ(placeholders(key), placeholders(translated));
            EXPECT_EQ(edge(key, true), edge(translated, true));
            EXPECT_EQ(edge(key, false), edge(translated, false));
        }
    }
}

TEST(TranslationTables, EnglishAndUnknownMessages)
{
    English english;
    EXPECT_EQ(0u, english.getTranslationVectorSize());
    for (const char* message : messages)
        EXPECT_EQ(message, english.translate(message));

    German german;
    std::wstring translated = L"left over";
    // This key has one blank where the table's key has two, so the lookup fails, and the text left
    // in the output must be cleared.
    EXPECT_FALSE(german.getWideTranslation("Formatted %s\n", translated));
    EXPECT_EQ(L"", translated);
    EXPECT_TRUE(german.getWideTranslation("Missing filename in %s\n", translated));
    EXPECT_EQ(L"Missing in %s Dateiname\n", translated);
    EXPECT_EQ("Not a message", german.translate("Not a message"));
}

// An added pair is found; the first of two pairs with the same key wins.
TEST(TranslationTables, AddedPairsAreLookedUpFromTheFront)
{
    Translation table;
    table.addPair("a", L"first");
    table.addPair("a", L"second");
    table.addPair("empty", L"");
    // The size counts stored pairs, so the duplicate key is included.
    EXPECT_EQ(3u, table.getTranslationVectorSize());
    EXPECT_EQ("first", table.translate("a"));
    // An empty translation falls back to the English text.
    EXPECT_EQ("empty", table.translate("empty"));
}

} // namespace
} // namespace pelorn
