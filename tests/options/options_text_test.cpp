// Cutting the options text into option strings, classifying long options,
// short clusters and bare options, and the text of rejected options.
#include <gtest/gtest.h>

#include "settings_probe.h"

namespace pelorn::test {
namespace {

using Strings = std::vector<std::string>;

TEST(OptionsText, CutsAtSeparatorsAndComments)
{
    const struct
    {
        const char* text;
        Strings expected;
    } cases[] = {
        {"style=allman, indent=spaces=2 # two blanks\npad-oper", {"style=allman", "indent=spaces=2", "pad-oper"}},
        {"", {}},
        {" ,\t,,\n\n# only a comment\n  #another", {}},
        {"a\tb,c d\ne", {"a", "b", "c", "d", "e"}},
        // A comment ends the option before it like an LF and runs to the LF.
        {"x#comment, y z\nw", {"x", "w"}},
        {"#comment without a line end", {}},
        // No quoting: quotes and backslashes are ordinary characters.
        {"\"a b\" c\\ d", {"\"a", "b\"", "c\\", "d"}},
        // CR is no separator; bytes of 128 and above are kept.
        {"pad-oper\r\ns4\r\n", {"pad-oper\r", "s4\r"}},
        {"\xc3\xa9t\xc3\xa9", {"\xc3\xa9t\xc3\xa9"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(importText(c.text), c.expected) << "options text: " << c.text;
        // The same cut from the text held in a string, as the driver reads it.
        Strings fromString;
        PNOptions::importOptions(std::string(c.text), fromString);
        EXPECT_EQ(fromString, c.expected) << "options text: " << c.text;
    }
}

TEST(OptionsText, ImportAppendsToTheList)
{
    SettingsProbe probe;
    PNOptions parser(probe);
    std::istringstream in("b c");
    Strings options{"a"};
    parser.importOptions(in, options);
    EXPECT_EQ(options, (Strings{"a", "b", "c"}));
}

// Short clusters are observed through the pieces that are rejected (the error
// text names each piece as parseOption received it) and through the settings
// the accepted pieces change.
TEST(OptionsText, SplitsShortClusters)
{
    const struct
    {
        const char* cluster;
        const char* errors;
    } cases[] = {
        {"-Zq", "Invalid Pelorn options:\nZ\nq\n"},
        // Digits stay with the letter before them.
        {"-Z12q3", "Invalid Pelorn options:\nZ12\nq3\n"},
        // A letter after 'x' stays with it.
        {"-xQxR", "Invalid Pelorn options:\nxQ\nxR\n"},
        {"-xQ5x", "Invalid Pelorn options:\nxQ5\nx\n"},
        // Other characters do not start a piece.
        {"-Z=q-r", "Invalid Pelorn options:\nZ=\nq-\nr\n"},
        // A lone dash passes one empty piece; a double dash an empty long option.
        {"-", "Invalid Pelorn options:\n\n"},
        {"--", "Invalid Pelorn options:\n\n"},
        // Bytes of 128 and above are no letters.
        {"-Z\xc3\xa9q", "Invalid Pelorn options:\nZ\xc3\xa9\nq\n"},
    };
    for (const auto& c : cases)
    {
        const Applied applied = applyOptions({c.cluster});
        EXPECT_EQ(applied.errors, c.errors) << "cluster " << c.cluster;
        EXPECT_FALSE(applied.accepted);
    }

    const Settings defaults = applyOptions({}).settings;
    const struct
    {
        const char* cluster;
        Settings changes;
    } accepted[] = {
        {"-s3p", {{"indentWidth", "3"}, {"indentUnit", "   "}, {"operatorPaddingMode", "1"}}},
        {"-bps3", {{"bracketFormatMode", std::to_string(BM_BREAK)}, {"operatorPaddingMode", "1"},
                   {"indentWidth", "3"}, {"indentUnit", "   "}}},
        {"-xdxe", {{"parensFirstPaddingMode", "1"}, {"deleteEmptyLinesMode", "1"}}},
        {"-xT6c", {{"indentUnit", "\t"}, {"tabWidth", "6"}, {"forceTabs", "1"}, {"tabSpaceConversionMode", "1"}}},
        {"-M60m0", {{"maxContinuationIndent", "60"}, {"minConditionalSetting", "0"}}},
        // A number ends where the next letter begins; after 'x' the letter stays.
        {"-xC80xL", {{"maxCodeLength", "80"}, {"breakAfterMode", "1"}}},
        {"-A7k3W2", {{"formattingStyle", std::to_string(FS_GNU)}, {"pointerAlignment", std::to_string(PA_NAME)},
                     {"referenceAlignment", std::to_string(RA_MIDDLE)}}},
        {"-t8xT6", {{"indentUnit", "\t"}, {"indentWidth", "8"}, {"tabWidth", "6"}, {"forceTabs", "1"}}},
        {"-m3M", {{"minConditionalSetting", "3"}}},
    };
    for (const auto& c : accepted)
    {
        const Applied applied = applyOptions({c.cluster});
        EXPECT_EQ(applied.errors, "") << "cluster " << c.cluster;
        EXPECT_TRUE(applied.accepted);
        EXPECT_EQ(changedSettings(defaults, applied.settings), c.changes) << "cluster " << c.cluster;
    }

    // One bad piece leaves the others of its cluster applied.
    const Applied mixed = applyOptions({"-ab1c"});
    EXPECT_EQ(mixed.errors, "Invalid Pelorn options:\nb1\n");
    EXPECT_EQ(changedSettings(defaults, mixed.settings),
              (Settings{{"bracketFormatMode", std::to_string(BM_ATTACH)}, {"tabSpaceConversionMode", "1"}}));
}

TEST(OptionsText, LongOptionsWithOrWithoutDashesAreTheSame)
{
    for (const char* name : {"style=allman", "indent=spaces=2", "pad-oper", "mode=java", "break-blocks=all"})
    {
        const std::string bare = name;
        EXPECT_EQ(applyOptions({"--" + bare}).settings, applyOptions({bare}).settings) << name;
        EXPECT_NE(applyOptions({bare}).settings, applyOptions({}).settings) << name;
    }
    // A long name given with one dash is a cluster of short options: p, a,
    // d-, o, p, e and r, of which d- and r are no options.
    EXPECT_EQ(applyOptions({"-pad-oper"}).errors, "Invalid Pelorn options:\nd-\nr\n");
}

TEST(OptionsText, CollectsEveryRejectedOptionUnderOneHeader)
{
    const Applied applied = applyOptions({"--foo", "s3", "-Z", "bar"});
    EXPECT_FALSE(applied.accepted);
    EXPECT_EQ(applied.errors, "Invalid Pelorn options:\nfoo\nZ\nbar\n");
    // The valid option between them is applied.
    EXPECT_EQ(applied.settings.at("indentWidth"), "3");

    SettingsProbe probe;
    PNOptions parser(probe);
    Strings none;
    EXPECT_TRUE(parser.parseOptions(none, "header"));
    EXPECT_EQ(parser.getOptionErrors(), "");
    // The header is the caller's; a second pass adds to the same text.
    Strings first{"foo"};
    EXPECT_FALSE(parser.parseOptions(first, "header"));
    Strings second{"pad-oper"};
    EXPECT_FALSE(parser.parseOptions(second, "header"));
    Strings third{"bar"};
    parser.parseOptions(third, "other");
    EXPECT_EQ(parser.getOptionErrors(), "header\nfoo\nbar\n");
}

TEST(OptionsText, OptionsEndingInCarriageReturn)
{
    // From an options text with CR LF line ends: a flag is rejected, a number
    // stops at the CR.
    const Strings options = importText("pad-oper\r\ns3\r\nindent=spaces=5\r\n");
    const Applied applied = applyOptions(options);
    EXPECT_EQ(applied.errors, "Invalid Pelorn options:\npad-oper\r\n");
    EXPECT_EQ(applied.settings.at("operatorPaddingMode"), "0");
    EXPECT_EQ(applied.settings.at("indentWidth"), "5");

    EXPECT_EQ(applyOptions({"s3\r"}).settings.at("indentWidth"), "3");
    // A one-letter name followed by CR is not that name.
    EXPECT_EQ(applyOptions({"s\r"}).errors, "Invalid Pelorn options:\ns\r\n");

    // A longer name followed by CR alone carries a number: the CR is white
    // space to the number reader, which then finds no digits and reads 0.
    const struct
    {
        const char* option;
        const char* setting;
        const char* value;  // nullptr: rejected
    } numbers[] = {
        {"xT6\r", "tabWidth", "6"},
        {"xC80\r", "maxCodeLength", "80"},
        {"max-code-length=60\r", "maxCodeLength", "60"},
        {"M60\r", "maxContinuationIndent", "60"},
        {"W2\r", "referenceAlignment", "2"},
        {"xC\r", nullptr, nullptr},
        {"xT\r", nullptr, nullptr},
        {"indent=spaces=\r", nullptr, nullptr},
        {"W\r", nullptr, nullptr},
    };
    for (const auto& n : numbers)
    {
        const Applied result = applyOptions({n.option});
        if (n.value == nullptr)
        {
            EXPECT_EQ(result.errors, "Invalid Pelorn options:\n" + std::string(n.option) + "\n") << n.option;
            EXPECT_EQ(result.settings, applyOptions({}).settings) << n.option;
        }
        else
        {
            EXPECT_EQ(result.errors, "") << n.option;
            EXPECT_EQ(result.settings.at(n.setting), n.value) << n.option;
        }
    }
}

}  // namespace
}  // namespace pelorn::test
