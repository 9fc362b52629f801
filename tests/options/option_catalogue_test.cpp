// The option catalogue: every option changes exactly the settings of its row,
// numeric options take their defaults and ranges, and every other option is
// rejected without changing anything.
#include <gtest/gtest.h>

#include <cstdint>

#include "settings_probe.h"

namespace pelorn::test {
namespace {

// Renders a number the way the probe does, through std::to_string on a long long, so expected and
// actual values compare as equal strings. The enum constants in the tables below convert to long
// long without a cast.
std::string v(long long value)
{
    return std::to_string(value);
}

// The probe stores flags as numbers, so a flag that is set reads back as "1" and a cleared one as
// "0".
const std::string on = "1";
const std::string off = "0";

// Applies prefix and then option; returns the settings the option changed
// relative to prefix alone, and the error text.
struct Outcome
{
    Settings changes;
    // Covers the prefix as well, since the second run applies it again; a rejected prefix option
    // would show up here.
    std::string errors;
};

// Runs the parser twice from fresh defaults, once with the prefix alone and once with the option
// added, and compares the two snapshots, so the effects of the prefix cancel out. With the prefix
// s2 and the option indent=tab, the width goes from 2 to 4 and is reported. An option that sets a
// value already in place reports nothing for that setting.
Outcome applyAfter(const std::vector<std::string>& prefix, const std::string& option)
{
    const Applied before = applyOptions(prefix);
    std::vector<std::string> all = prefix;
    all.push_back(option);
    const Applied after = applyOptions(all);
    return {changedSettings(before.settings, after.settings), after.errors};
}

struct FlagRow
{
    const char* shortName;  // "" when the option has no short form
    std::vector<const char*> longNames;
    // The complete set of expected differences: a setting that changes without being listed fails
    // the row, just as a listed one that stays the same does.
    Settings changes;
    // Moves settings away from values the option would set anyway, so that its effect becomes
    // visible. When left out, the option is applied to the defaults.
    std::vector<std::string> prefix = {};
};

TEST(OptionCatalogue, FlagOptionsChangeExactlyTheirSettings)
{
    const std::string bracket = "bracketFormatMode";
    // The two mode=c rows check separate effects. After mode=java only fileType changes, because
    // modeSetByUser is already on; from the defaults only modeSetByUser changes, because the type
    // is already FT_C. The two keep rows expect off, since these options clear a mode that is on
    // by default.
    const FlagRow rows[] = {
        {"", {"style=allman", "style=ansi", "style=bsd", "style=break"}, {{"formattingStyle", v(FS_ALLMAN)}}},
        {"", {"style=java", "style=attach"}, {{"formattingStyle", v(FS_JAVA)}}},
        {"", {"style=k&r", "style=kr", "style=k/r"}, {{"formattingStyle", v(FS_KR)}}},
        {"", {"style=stroustrup"}, {{"formattingStyle", v(FS_STROUSTRUP)}}},
        {"", {"style=whitesmith"}, {{"formattingStyle", v(FS_WHITESMITH)}}},
        {"", {"style=banner"}, {{"formattingStyle", v(FS_BANNER)}}},
        {"", {"style=gnu"}, {{"formattingStyle", v(FS_GNU)}}},
        {"", {"style=linux"}, {{"formattingStyle", v(FS_LINUX)}}},
        {"", {"style=horstmann"}, {{"formattingStyle", v(FS_HORSTMANN)}}},
        {"", {"style=1tbs", "style=otbs"}, {{"formattingStyle", v(FS_1TBS)}}},
        {"", {"style=pico"}, {{"formattingStyle", v(FS_PICO)}}},
        {"", {"style=lisp", "style=python"}, {{"formattingStyle", v(FS_LISP)}}},
        {"", {"mode=cs"}, {{"fileType", v(FT_SHARP)}, {"modeSetByUser", on}}},
        {"", {"mode=java"}, {{"fileType", v(FT_JAVA)}, {"modeSetByUser", on}}},
        {"", {"mode=c"}, {{"fileType", v(FT_C)}}, {"mode=java"}},
        {"", {"mode=c"}, {{"modeSetByUser", on}}},
        {"", {"indent=tab"}, {{"indentUnit", "\t"}, {"indentWidth", "4"}}, {"s2"}},
        {"", {"indent=force-tab"}, {{"indentUnit", "\t"}, {"indentWidth", "4"}, {"forceTabs", on}}, {"s2"}},
        // The indent width stays as it was.
        {"", {"indent=force-tab-x"}, {{"indentUnit", "\t"}, {"tabWidth", "8"}, {"forceTabs", on}}, {"s2"}},
        {"", {"indent=spaces"}, {{"indentUnit", "    "}, {"indentWidth", "4"}}, {"t6"}},
        {"N", {"indent-namespaces"}, {{"namespaceIndentOn", on}}},
        {"C", {"indent-classes"}, {{"classIndentOn", on}}},
        {"S", {"indent-switches"}, {{"switchIndentOn", on}}},
        {"K", {"indent-cases"}, {{"caseIndentOn", on}}},
        {"L", {"indent-labels"}, {{"labelIndentOn", on}}},
        {"y", {"break-closing-brackets"}, {{"breakClosingHeaderBracketsMode", on}}},
        {"b", {"brackets=break"}, {{bracket, v(BM_BREAK)}}},
        {"a", {"brackets=attach"}, {{bracket, v(BM_ATTACH)}}},
        {"l", {"brackets=linux"}, {{bracket, v(BM_LINUX)}}},
        {"u", {"brackets=stroustrup"}, {{bracket, v(BM_STROUSTRUP)}}},
        {"g", {"brackets=run-in"}, {{bracket, v(BM_RUN_IN)}}},
        {"O", {"keep-one-line-blocks"}, {{"breakOneLineBlocksMode", off}}},
        {"o", {"keep-one-line-statements"}, {{"singleStatementsMode", off}}},
        {"P", {"pad-paren"}, {{"parensOutsidePaddingMode", on}, {"parensInsidePaddingMode", on}}},
        {"d", {"pad-paren-out"}, {{"parensOutsidePaddingMode", on}}},
        {"xd", {"pad-first-paren-out"}, {{"parensFirstPaddingMode", on}}},
        {"D", {"pad-paren-in"}, {{"parensInsidePaddingMode", on}}},
        {"H", {"pad-header"}, {{"parensHeaderPaddingMode", on}}},
        {"U", {"unpad-paren"}, {{"parensUnPaddingMode", on}}},
        {"p", {"pad-oper"}, {{"operatorPaddingMode", on}}},
        {"xe", {"delete-empty-lines"}, {{"deleteEmptyLinesMode", on}}},
        {"E", {"fill-empty-lines"}, {{"fillEmptyLines", on}}},
        {"w", {"indent-preprocessor"}, {{"preprocessorIndentOn", on}}},
        {"c", {"convert-tabs"}, {{"tabSpaceConversionMode", on}}},
        {"xy", {"close-templates"}, {{"closeTemplatesMode", on}}},
        {"F", {"break-blocks=all"}, {{"breakBlocksMode", on}, {"breakClosingHeaderBlocksMode", on}}},
        {"f", {"break-blocks"}, {{"breakBlocksMode", on}}},
        {"e", {"break-elseifs"}, {{"breakElseIfsMode", on}}},
        {"j", {"add-brackets"}, {{"addBracketsMode", on}}},
        {"J", {"add-one-line-brackets"}, {{"addBracketsMode", on}, {"addOneLineBracketsMode", on}}},
        {"Y", {"indent-col1-comments"}, {{"indentCol1CommentsMode", on}}},
        {"", {"align-pointer=type"}, {{"pointerAlignment", v(PA_TYPE)}}},
        {"", {"align-pointer=middle"}, {{"pointerAlignment", v(PA_MIDDLE)}}},
        {"", {"align-pointer=name"}, {{"pointerAlignment", v(PA_NAME)}}},
        {"", {"align-reference=none"}, {{"referenceAlignment", v(RA_NONE)}}},
        {"", {"align-reference=type"}, {{"referenceAlignment", v(RA_TYPE)}}},
        {"", {"align-reference=middle"}, {{"referenceAlignment", v(RA_MIDDLE)}}},
        {"", {"align-reference=name"}, {{"referenceAlignment", v(RA_NAME)}}},
        {"xL", {"break-after-logical"}, {{"breakAfterMode", on}}},
    };
    for (const FlagRow& row : rows)
    {
        std::vector<std::string> forms;
        // An empty short name has to be skipped, since a lone dash would reach the parser as an
        // option of its own and be rejected.
        if (*row.shortName != '\0')
            forms.push_back(std::string("-") + row.shortName);
        for (const char* name : row.longNames)
            forms.push_back(std::string("--") + name);
        for (const std::string& form : forms)
        {
            // Each form gets its own pair of runs, so the effect of one spelling cannot hide the
            // failure of the next.
            const Outcome outcome = applyAfter(row.prefix, form);
            EXPECT_EQ(outcome.errors, "") << form;
            EXPECT_EQ(outcome.changes, row.changes) << form;
        }
    }
}

struct NumericRow
{
    // Written without dashes, since the test puts two in front. This holds for short names such as
    // A7 too, so they reach the parser whole and are not split as a cluster of short options.
    const char* option;
    Settings changes;  // empty: the option is rejected
    // Needed where the option may set a value that is already in place: m sets 2, which is sure to
    // appear as a change after m0.
    std::vector<std::string> prefix = {};
};

TEST(OptionCatalogue, NumericOptionsDefaultsAndRanges)
{
    const std::string style = "formattingStyle";
    // The rows probe the ends of the accepted ranges and values just outside them. Widths for t,
    // T, xT and s run from 2 to 20, so 2 and 20 pass while 1 and 21 fail; M takes 40 to 120 and xC
    // 50 to 200. A bare name takes a default: 4 for t, T and s, 8 for xT, 40 for M and 50 for xC.
    // A and k have no default and are rejected when bare. A value without digits reads as 0, so
    // xCx fails for being below 50.
    const NumericRow rows[] = {
        {"A", {}},
        {"A0", {}},
        {"A1", {{style, v(FS_ALLMAN)}}},
        {"A7", {{style, v(FS_GNU)}}},
        {"A12", {{style, v(FS_LISP)}}},
        {"A13", {}},
        {"A-1", {}},

        {"t", {{"indentUnit", "\t"}, {"indentWidth", "4"}}, {"s2"}},
        {"t2", {{"indentUnit", "\t"}, {"indentWidth", "2"}}},
        {"t20", {{"indentUnit", "\t"}, {"indentWidth", "20"}}},
        {"t1", {}},
        {"t21", {}},
        {"indent=tab=", {{"indentUnit", "\t"}, {"indentWidth", "4"}}, {"s2"}},
        {"indent=tab=7", {{"indentUnit", "\t"}, {"indentWidth", "7"}}},
        {"indent=tab=1", {}},
        {"indent=tab=21", {}},

        {"T", {{"indentUnit", "\t"}, {"indentWidth", "4"}, {"forceTabs", on}}, {"s2"}},
        {"T20", {{"indentUnit", "\t"}, {"indentWidth", "20"}, {"forceTabs", on}}},
        {"T2", {{"indentUnit", "\t"}, {"indentWidth", "2"}, {"forceTabs", on}}},
        {"T1", {}},
        {"T21", {}},
        {"indent=force-tab=", {{"indentUnit", "\t"}, {"indentWidth", "4"}, {"forceTabs", on}}, {"s2"}},
        {"indent=force-tab=21", {}},
        {"indent=force-tab=3", {{"indentUnit", "\t"}, {"indentWidth", "3"}, {"forceTabs", on}}},

        {"xT", {{"indentUnit", "\t"}, {"tabWidth", "8"}, {"forceTabs", on}}},
        {"xT2", {{"indentUnit", "\t"}, {"tabWidth", "2"}, {"forceTabs", on}}},
        {"xT1", {}},
        {"xT21", {}},
        {"indent=force-tab-x=", {{"indentUnit", "\t"}, {"tabWidth", "8"}, {"forceTabs", on}}},
        {"indent=force-tab-x=20", {{"indentUnit", "\t"}, {"tabWidth", "20"}, {"forceTabs", on}}},
        {"indent=force-tab-x=1", {}},
        {"indent=force-tab-x=21", {}},

        {"s", {{"indentUnit", "    "}, {"indentWidth", "4"}}, {"t6"}},
        {"s2", {{"indentUnit", "  "}, {"indentWidth", "2"}}},
        {"s20", {{"indentUnit", std::string(20, ' ')}, {"indentWidth", "20"}}},
        {"s1", {}},
        {"s21", {}},
        {"s99999999999", {}},
        {"indent=spaces=", {{"indentUnit", "    "}, {"indentWidth", "4"}}, {"t6"}},
        // The number is read as atoi reads it.
        {"indent=spaces=4x", {{"indentUnit", "    "}, {"indentWidth", "4"}}, {"s2"}},
        {"indent=spaces=+3", {{"indentUnit", "   "}, {"indentWidth", "3"}}},
        {"indent=spaces=x", {}},

        {"m", {{"minConditionalSetting", "2"}}, {"m0"}},
        {"m0", {{"minConditionalSetting", "0"}}},
        {"m3", {{"minConditionalSetting", "3"}}},
        {"m4", {}},
        {"m99999999999", {}},
        // Negative values pass the range test; the short form cannot carry a sign.
        {"min-conditional-indent=-5", {{"minConditionalSetting", "-5"}}},
        {"m-5", {}},
        {"min-conditional-indent=", {{"minConditionalSetting", "2"}}, {"m0"}},

        {"M", {{"maxContinuationIndent", "40"}}, {"M60"}},
        {"M39", {}},
        {"M40", {{"maxContinuationIndent", "40"}}, {"M60"}},
        {"M120", {{"maxContinuationIndent", "120"}}},
        {"M121", {}},
        {"max-instatement-indent=80", {{"maxContinuationIndent", "80"}}},
        {"max-instatement-indent=", {{"maxContinuationIndent", "40"}}, {"M60"}},
        {"max-instatement-indent=121", {}},

        {"k", {}},
        {"k0", {}},
        {"k1", {{"pointerAlignment", v(PA_TYPE)}}},
        {"k2", {{"pointerAlignment", v(PA_MIDDLE)}}},
        {"k3", {{"pointerAlignment", v(PA_NAME)}}},
        {"k4", {}},

        {"W", {{"referenceAlignment", v(RA_NONE)}}},
        {"W0", {{"referenceAlignment", v(RA_NONE)}}},
        {"W1", {{"referenceAlignment", v(RA_TYPE)}}},
        {"W2", {{"referenceAlignment", v(RA_MIDDLE)}}},
        {"W3", {{"referenceAlignment", v(RA_NAME)}}},
        {"W4", {}},

        {"xC", {{"maxCodeLength", "50"}}},
        {"xC49", {}},
        {"xC50", {{"maxCodeLength", "50"}}},
        {"xC200", {{"maxCodeLength", "200"}}},
        {"xC201", {}},
        {"xCx", {}},
        {"max-code-length=", {{"maxCodeLength", "50"}}},
        {"max-code-length=200", {{"maxCodeLength", "200"}}},
        {"max-code-length=49", {}},
        {"max-code-length=201", {}},
        {"max-code-length=50", {{"maxCodeLength", "50"}}},
    };
    for (const NumericRow& row : rows)
    {
        const Outcome outcome = applyAfter(row.prefix, std::string("--") + row.option);
        EXPECT_EQ(outcome.changes, row.changes) << row.option;
        // The changes column also decides the expected error text: an empty one means rejection,
        // so t1 must yield the header line followed by a line with t1. An accepted option that
        // changes nothing cannot be written as a row; it needs a prefix that makes its effect
        // visible.
        EXPECT_EQ(outcome.errors, row.changes.empty()
                  ? "Invalid Pelorn options:\n" + std::string(row.option) + "\n"
                  : std::string())
            << row.option;
    }
}

TEST(OptionCatalogue, UnknownOptionsAreRejectedAndChangeNothing)
{
    // Names are compared whole and with their case: xC60 would be accepted, but xc60 is not, nor
    // is pad-oper with an equals sign after it. An empty value selects the default after a numeric
    // option such as indent=tab=, while style= and mode= have no default and are rejected.
    for (const char* option : {"Style=allman", "PAD-OPER", "pad-oper=", "style=", "style=allman2", "mode=",
                               "mode=C", "mode=csharp", "brackets=horstmann", "B", "indent-brackets", "G",
                               "indent-blocks", "so", "pad", "x", "xT-2", "align-pointer=",
                               "align-reference=same", "q", "Z",
                               // Wrong case of two-letter short forms and of long forms.
                               "XT8", "xt8", "xc60", "XC60", "xD", "XD", "xE", "xY", "xl", "XL",
                               "Indent=spaces=4", "MAX-CODE-LENGTH=60", "Mode=java", "STYLE=GNU",
                               "Brackets=break", "ALIGN-POINTER=type"})
    {
        const Outcome outcome = applyAfter({}, std::string("--") + option);
        // The prefix is empty, so an empty map here means that every setting still has its default
        // value.
        EXPECT_EQ(outcome.changes, Settings{}) << option;
        EXPECT_EQ(outcome.errors, "Invalid Pelorn options:\n" + std::string(option) + "\n") << option;
    }
}

// Applies whole option lists and compares the result with the defaults, so unlike in applyAfter
// the expected changes cover the combined effect of the list. Short, long and dashless forms are
// mixed because they act on the same settings.
TEST(OptionCatalogue, LaterOptionsWin)
{
    const Settings defaults = applyOptions({}).settings;
    // In the row with s2, the width is first 2, then indent=tab=6 makes it 6 with a tab as the
    // unit, and xT adds forced tabs and a tab width of 8 without touching the 6.
    const struct
    {
        std::vector<std::string> options;
        Settings changes;
    } cases[] = {
        {{"-b", "--brackets=attach"}, {{"bracketFormatMode", v(BM_ATTACH)}}},
        {{"style=gnu", "A3"}, {{"formattingStyle", v(FS_KR)}}},
        {{"s2", "indent=tab=6", "xT"}, {{"indentUnit", "\t"}, {"indentWidth", "6"}, {"tabWidth", "8"}, {"forceTabs", on}}},
        {{"k1", "align-pointer=name"}, {{"pointerAlignment", v(PA_NAME)}}},
        {{"mode=cs", "mode=java"}, {{"fileType", v(FT_JAVA)}, {"modeSetByUser", on}}},
        // No option turns a setting off again, apart from the two keep options.
        {{"pad-paren", "unpad-paren"},
         {{"parensOutsidePaddingMode", on}, {"parensInsidePaddingMode", on}, {"parensUnPaddingMode", on}}},
        // A rejected number leaves the earlier value.
        {{"s3", "s30"}, {{"indentUnit", "   "}, {"indentWidth", "3"}}},
    };
    // Only settings are compared, so the error text that s30 produces plays no part here. A
    // failure is labelled with the last option of its list.
    for (const auto& c : cases)
        EXPECT_EQ(changedSettings(defaults, applyOptions(c.options).settings), c.changes) << c.options.back();
}

}  // namespace
}  // namespace pelorn::test
