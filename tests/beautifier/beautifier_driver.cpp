#include "beautifier_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "source/PNStreamIterator.h"
#include "support/fixture_runner.h"

namespace pelorn::test {

namespace {

std::vector<std::string> optionWords(const std::string& options)
{
    std::vector<std::string> words;
    std::istringstream in(options);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, 2, "#!") == 0)
            continue;
        std::istringstream lineIn(line);
        std::string word;
        while (lineIn >> word)
        {
            size_t start = word.find_first_not_of('-');
            if (start != std::string::npos)
                words.push_back(word.substr(start));
        }
    }
    return words;
}

// The number after a long name or a short letter, or the default when there
// is none. False when the word is not that option.
bool numericOption(const std::string& word, const std::string& longName, const std::string& shortName,
                   int defaultValue, int& value)
{
    std::string rest;
    if (word == longName || word.compare(0, longName.size() + 1, longName + "=") == 0)
        rest = word.size() > longName.size() ? word.substr(longName.size() + 1) : std::string();
    else if (!shortName.empty() && word.compare(0, shortName.size(), shortName) == 0
             && word.find_first_not_of("0123456789", shortName.size()) == std::string::npos)
        rest = word.substr(shortName.size());
    else
        return false;
    value = rest.empty() ? defaultValue : std::atoi(rest.c_str());
    return true;
}

bool flagOption(const std::string& word, const std::string& longName, const std::string& shortName)
{
    return word == longName || (!shortName.empty() && word == shortName);
}

void applyOption(PNBeautifier& engine, const std::string& word)
{
    int n = 0;
    if (word == "mode=c")
        engine.setCStyle();
    else if (word == "mode=java")
        engine.setJavaStyle();
    else if (word == "mode=cs")
        engine.setSharpStyle();
    else if (numericOption(word, "indent=force-tab-x", "xT", 8, n))
        engine.setForceTabXIndentation(n);
    else if (numericOption(word, "indent=force-tab", "T", 4, n))
        engine.setTabIndentation(n, true);
    else if (numericOption(word, "indent=tab", "t", 4, n))
        engine.setTabIndentation(n, false);
    else if (numericOption(word, "indent=spaces", "s", 4, n))
        engine.setSpaceIndentation(n);
    else if (numericOption(word, "min-conditional-indent", "m", 2, n))
        engine.setMinConditionalIndentOption(n);
    else if (numericOption(word, "max-instatement-indent", "M", 40, n))
        engine.setMaxInStatementIndentLength(n);
    else if (flagOption(word, "indent-namespaces", "N"))
        engine.setNamespaceIndent(true);
    else if (flagOption(word, "indent-classes", "C"))
        engine.setClassIndent(true);
    else if (flagOption(word, "indent-switches", "S"))
        engine.setSwitchIndent(true);
    else if (flagOption(word, "indent-cases", "K"))
        engine.setCaseIndent(true);
    else if (flagOption(word, "indent-labels", "L"))
        engine.setLabelIndent(true);
    else if (flagOption(word, "fill-empty-lines", "E"))
        engine.setEmptyLineFill(true);
    else if (flagOption(word, "indent-preprocessor", "w"))
        engine.setPreprocessorIndent(true);
    else if (word == "indent-brackets")
        engine.setBracketIndent(true);
    else if (word == "indent-blocks")
        engine.setBlockIndent(true);
    else
        ADD_FAILURE() << "unknown beautifier test option: " << word;
}

using LineInputs = std::map<int, std::set<std::string>>;

LineInputs lineInputs(const std::string& options)
{
    static const std::set<std::string> known = {"extern", "sql", "no-beautify", "array",
                                                "accessor", "delegate", "struct-access",
                                                "else-comment"};
    LineInputs inputs;
    for (const std::string& directive : fixtureDirectives(options))
    {
        std::istringstream in(directive);
        std::string kind;
        in >> kind;
        if (kind == "once")
            continue;
        std::string name;
        in >> name;
        if (kind != "input" || known.count(name) == 0)
        {
            ADD_FAILURE() << "unknown beautifier test directive: " << directive;
            continue;
        }
        int lineNumber = 0;
        while (in >> lineNumber)
            inputs[lineNumber].insert(name);
    }
    return inputs;
}

void setLineInputs(DrivenBeautifier& engine, const std::set<std::string>& names)
{
    engine.isInExtern = names.count("extern") != 0;
    engine.isInExecSQLLine = names.count("sql") != 0;
    engine.lineCommentNoBeautify = names.count("no-beautify") != 0;
    engine.isInNonInStatementArray = names.count("array") != 0;
    engine.isSharpAccessor = names.count("accessor") != 0;
    engine.isSharpDelegateOrUnchecked = names.count("delegate") != 0;
    engine.isInStructAccessModified = names.count("struct-access") != 0;
    engine.elseHeaderFollowsComment = names.count("else-comment") != 0;
}

} // namespace

void configureBeautifier(PNBeautifier& engine, const std::string& options)
{
    for (const std::string& word : optionWords(options))
        applyOption(engine, word);
    engine.setMinConditionalIndentLength();
    if (engine.getTabLength() == 0)
        engine.setDefaultTabLength();
}

std::string beautifyText(const std::string& text, const std::string& options)
{
    DrivenBeautifier engine;
    configureBeautifier(engine, options);
    const LineInputs inputs = lineInputs(options);
    static const std::set<std::string> none;

    std::istringstream in(text);
    PNStreamIterator<> source(&in);
    engine.init(&source);
    std::string out;
    int lineNumber = 0;
    while (source.hasMoreLines())
    {
        std::string line = source.nextLine();
        lineNumber++;
        auto found = inputs.find(lineNumber);
        setLineInputs(engine, found == inputs.end() ? none : found->second);
        out += engine.beautify(line);
        if (source.hasMoreLines())
            out += source.getOutputEOL();
    }
    return out;
}

std::string beautifyLines(const std::vector<std::string>& lines, const std::string& options)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); i++)
    {
        if (i > 0)
            text += "\n";
        text += lines[i];
    }
    return beautifyText(text, options);
}

} // namespace pelorn::test
