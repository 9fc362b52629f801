// Preprocessor handling that the fixtures cannot show: which directives test
// __cplusplus or are indented like code, and how many engine copies the
// conditionals and #define bodies hold at each point, also for unbalanced
// input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "beautifier_driver.h"
#include "source/PNStreamIterator.h"

namespace pelorn::test {

namespace {

class PreprocessorEngine : public DrivenBeautifier
{
public:
    using PNBeautifier::isIndentedPreprocessor;
    using PNBeautifier::isPreprocessorDefinedCplusplus;

    size_t savedCopies() const { return branchStartCopies ? branchStartCopies->size() : 0; }
    size_t delegates() const { return delegateCopies ? delegateCopies->size() : 0; }
    int guardState() const { return externCState; }
};

TEST(BeautifierPreprocessor, RecognisesOnlyTheGuardsThatTestCplusplus)
{
    const struct
    {
        const char* directive;   // the text after '#', trimmed
        bool guard;
    } cases[] = {
        {"ifdef __cplusplus", true},
        {"ifdef  __cplusplus", true},
        {"if defined(__cplusplus)", true},
        {"if defined ( __cplusplus ) && X", true},
        {"if defined __cplusplus", false},
        {"ifndef __cplusplus", false},
        {"if __cplusplus", false},
        {"ifdef __cplusplus_x", false},
        {"if defined(", false},
        {"if defined", false},
        {"if", false},
        {"ifdef", false},
        {"elif defined(__cplusplus)", false},
        {"endif", false},
    };
    PreprocessorEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(engine.isPreprocessorDefinedCplusplus(c.directive), c.guard) << c.directive;
}

TEST(BeautifierPreprocessor, IndentsRegionsAndSomePragmasLikeCode)
{
    const struct
    {
        const char* line;
        bool indented;
    } cases[] = {
        {"#region Fields", true},
        {"#endregion", true},
        {"#  region x", true},
        {"#pragma omp parallel", true},
        {"#pragma  omp", true},
        {"#pragma\tregion R", true},
        {"#pragma endregion", true},
        {"#pragma once", false},
        {"#pragma", false},
        {"#pragma ", false},
        {"#pragma ompx", false},
        {"#pragmatic omp", false},
        {"#regions", false},
        {"#include <x>", false},
        {"#", false},
    };
    PreprocessorEngine engine;
    for (const auto& c : cases)
        EXPECT_EQ(engine.isIndentedPreprocessor(c.line, 0), c.indented) << c.line;
}

// Feeds lines to an initialised engine and returns, after each line, the
// number of saved branch copies and of delegate copies as "saved/delegates".
std::vector<std::string> copyCounts(PreprocessorEngine& engine, const std::vector<std::string>& lines)
{
    std::vector<std::string> counts;
    for (const std::string& line : lines)
    {
        engine.beautify(line);
        counts.push_back(std::to_string(engine.savedCopies()) + "/"
                         + std::to_string(engine.delegates()));
    }
    return counts;
}

TEST(BeautifierPreprocessor, CopiesLiveFromTheirDirectiveToTheEndOfTheConditional)
{
    const struct
    {
        std::vector<std::string> lines;
        std::vector<std::string> counts;
    } cases[] = {
        // #elif copies the saved state and keeps it; #else moves it.
        {{"#if A", "x;", "#elif B", "y;", "#elif C", "#else", "z;", "#endif", "w;"},
         {"1/0", "1/0", "1/1", "1/1", "1/2", "0/3", "0/3", "0/0", "0/0"}},
        // A conditional inside a delegated branch saves the delegate and
        // removes only what it added.
        {{"#if A", "#else", "#if B", "#else", "#endif", "#endif"},
         {"1/0", "0/1", "1/1", "0/2", "0/1", "0/0"}},
        // Directives without their #if change nothing; an #if left open
        // keeps its copy.
        {{"#endif", "#else", "#elif X", "#if A", "#if B", "#endif"},
         {"0/0", "0/0", "0/0", "1/0", "2/0", "1/0"}},
        // A multi-line #define holds one delegate until its last line.
        {{"#define M(a) \\", "f(a); \\", "g(a)", "x;"}, {"0/1", "0/1", "0/0", "0/0"}},
        // A line that continues a directive is not a directive itself.
        {{"#if A /* comment", "#else", "*/", "#endif"}, {"1/0", "1/0", "1/0", "0/0"}},
    };
    for (const auto& c : cases)
    {
        PreprocessorEngine engine;
        configureBeautifier(engine, "indent-preprocessor");
        std::istringstream in;
        PNStreamIterator<> source(&in);
        engine.init(&source);
        EXPECT_EQ(copyCounts(engine, c.lines), c.counts) << c.lines.front();
    }
}

TEST(BeautifierPreprocessor, InitReleasesTheCopiesOfAnUnfinishedText)
{
    PreprocessorEngine engine;
    configureBeautifier(engine, "indent-preprocessor");
    std::istringstream in;
    PNStreamIterator<> source(&in);
    engine.init(&source);
    copyCounts(engine, {"#if A", "#if B", "#else", "#define M \\"});
    ASSERT_EQ(engine.savedCopies() + engine.delegates(), 3u);
    engine.init(&source);
    EXPECT_EQ(engine.savedCopies() + engine.delegates(), 0u);
    // The text after init starts from nothing: a line is not delegated.
    EXPECT_EQ(engine.beautify("  x;"), "x;");
}

TEST(BeautifierPreprocessor, GuardHoldsOnlyInTheFirstBranchOfItsConditional)
{
    const struct
    {
        std::vector<std::string> lines;
        int state;   // the guard state after the last line
    } cases[] = {
        {{"#ifdef __cplusplus"}, 1},
        {{"#ifdef __cplusplus", "#endif"}, 0},
        {{"#ifdef __cplusplus", "#else"}, 0},
        {{"#ifdef __cplusplus", "#elif X"}, 0},
        {{"#ifdef __cplusplus", "extern \"C\" {"}, 3},
        {{"#ifdef __cplusplus", "extern \"C\" {", "#endif"}, 3},
        {{"#ifdef __cplusplus", "extern int x;"}, 0},
        // A nested conditional does not end the guard of the outer one.
        {{"#ifdef __cplusplus", "#if A", "#endif"}, 1},
        {{"#ifdef __cplusplus", "#if A", "#endif", "extern \"C\""}, 2},
        {{"#if", "#endif"}, 0},
    };
    for (const auto& c : cases)
    {
        PreprocessorEngine engine;
        configureBeautifier(engine, "");
        std::istringstream in;
        PNStreamIterator<> source(&in);
        engine.init(&source);
        for (const std::string& line : c.lines)
        {
            engine.isInExtern = line.find('{') != std::string::npos;
            engine.beautify(line);
        }
        EXPECT_EQ(engine.guardState(), c.state) << c.lines.back();
    }
}

} // namespace

} // namespace pelorn::test
