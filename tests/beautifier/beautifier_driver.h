// Drives a PNBeautifier the way the formatter does: settings from an options
// text, then setMinConditionalIndentLength() and, when no tab width was
// set, setDefaultTabLength(); init over a stream line source; every line
// handed to beautify one by one, with the per-line inputs a fixture asks
// for; the results joined with the line source's output line end.
//
// Options text (a beautifier fixture's NAME.opt): options separated by
// blanks or line ends, with or without leading dashes, named as the
// formatter's options name them:
//     mode=c  mode=java  mode=cs
//     indent=spaces[=N]  sN      indent=tab[=N]  tN
//     indent=force-tab[=N]  TN   indent=force-tab-x[=N]  xTN
//     min-conditional-indent=N  mN    max-instatement-indent=N  MN
//     indent-namespaces N   indent-classes C   indent-switches S
//     indent-cases K   indent-labels L   fill-empty-lines E
//     indent-preprocessor w
// and two settings that only style presets reach in the formatter:
//     indent-brackets   indent-blocks
// A number left out takes the formatter's default (4, or 8 for force-tab-x).
//
// Lines beginning with "#!" are directives. "#! once" is the fixture
// runner's; "#! input NAME LINE..." sets the per-line input NAME for the
// (1-based) lines listed, as the formatter would while formatting them:
//     extern        isInExtern (the line of an extern "C" {)
//     sql           isInExecSQLLine
//     no-beautify   lineCommentNoBeautify
//     array         isInNonInStatementArray
//     accessor      isSharpAccessor
//     delegate      isSharpDelegateOrUnchecked
//     struct-access isInStructAccessModified
//     else-comment  elseHeaderFollowsComment
// An unknown option or directive fails the test that uses it.
#pragma once

#include <string>
#include <vector>

#include "beautifier/PNBeautifier.h"

namespace pelorn::test {

// A PNBeautifier whose helpers and per-line inputs the tests reach.
class DrivenBeautifier : public PNBeautifier
{
public:
    using PNBeautifier::convertTabToSpaces;
    using PNBeautifier::findHeader;
    using PNBeautifier::findOperator;
    using PNBeautifier::getNextWord;
    using PNBeautifier::headerTable;
    using PNBeautifier::nameBytes;
    using PNBeautifier::holdsSlashOrQuote;
    using PNBeautifier::preLineWS;
    using PNBeautifier::rtrim;
    using PNBeautifier::trim;
    using PNBeautifier::wordEnd;

    using PNBeautifier::elseHeaderFollowsComment;
    using PNBeautifier::isInExecSQLLine;
    using PNBeautifier::isInExtern;
    using PNBeautifier::isInNonInStatementArray;
    using PNBeautifier::isInStructAccessModified;
    using PNBeautifier::isSharpAccessor;
    using PNBeautifier::isSharpDelegateOrUnchecked;
    using PNBeautifier::lineCommentNoBeautify;

    int minConditional() const { return minConditionalWidth; }
};

// Applies the options of an options text to the engine, then the formatter's
// final reconciliation (minimal conditional width, default tab width).
void configureBeautifier(PNBeautifier& engine, const std::string& options);

// Configures a new engine with the options and beautifies the text.
std::string beautifyText(const std::string& text, const std::string& options);

// Beautifies a list of lines (joined with "\n") with the options.
std::string beautifyLines(const std::vector<std::string>& lines, const std::string& options);

} // namespace pelorn::test
