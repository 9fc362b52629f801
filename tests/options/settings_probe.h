// A formatter whose every option-controlled setting can be read back as one
// map of names to values, so a test can tell exactly which settings an option
// changed.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formatter/PNFormatter.h"
#include "options/PNOptions.h"

namespace pelorn::test {

using Settings = std::map<std::string, std::string>;

// Deriving from the formatter lets one function read both the settings that have getters and those
// read as plain members. A setting missing from the map is invisible to the tests, so a new
// option-controlled setting has to be added to settings().
class SettingsProbe : public PNFormatter
{
public:
    // Builds a new map on each call, with the same names every time; changedSettings relies on
    // that when it looks up a name in the other snapshot.
    Settings settings() const
    {
        Settings s;
        // Flags and enum values convert to long long, so an enum is stored as its number and not
        // its name.
        auto put = [&s](const char* name, long long value) { s[name] = std::to_string(value); };
        put("formattingStyle", getFormattingStyle());
        put("bracketFormatMode", getBracketFormatMode());
        put("pointerAlignment", getPointerAlignment());
        put("referenceAlignment", getReferenceAlignment());
        put("maxCodeLength", static_cast<long long>(getMaxCodeLength()));
        put("operatorPaddingMode", getOperatorPaddingMode());
        put("parensOutsidePaddingMode", getParensOutsidePaddingMode());
        put("parensFirstPaddingMode", getParensFirstPaddingMode());
        put("parensInsidePaddingMode", getParensInsidePaddingMode());
        put("parensHeaderPaddingMode", getParensHeaderPaddingMode());
        put("parensUnPaddingMode", getParensUnPaddingMode());
        put("tabSpaceConversionMode", getTabSpaceConversionMode());
        put("indentCol1CommentsMode", getIndentCol1CommentsMode());
        put("closeTemplatesMode", getCloseTemplatesMode());
        put("attachClosingBracketMode", getAttachClosingBracket());
        put("breakOneLineBlocksMode", getBreakOneLineBlocksMode());
        put("singleStatementsMode", getSingleStatementsMode());
        put("breakClosingHeaderBracketsMode", getBreakClosingHeaderBracketsMode());
        put("breakElseIfsMode", getBreakElseIfsMode());
        put("breakAfterMode", getBreakAfterMode());
        put("addBracketsMode", getAddBracketsMode());
        put("addOneLineBracketsMode", getAddOneLineBracketsMode());
        put("deleteEmptyLinesMode", getDeleteEmptyLinesMode());
        put("breakBlocksMode", getBreakBlocksMode());
        put("breakClosingHeaderBlocksMode", getBreakClosingHeaderBlocksMode());
        put("fileType", getFileType());
        put("modeSetByUser", getModeManuallySet());
        put("indentWidth", getIndentLength());
        put("tabWidth", getTabLength());
        put("forceTabs", getForceTabIndentation());
        // Already text, so it bypasses put: a tab or a run of blanks is stored as it is.
        s["indentUnit"] = getIndentString();
        put("minConditionalSetting", minConditionalSetting);
        put("maxContinuationIndent", maxContinuationIndent);
        put("namespaceIndentOn", namespaceIndentOn);
        put("classIndentOn", getClassIndent());
        put("switchIndentOn", getSwitchIndent());
        put("caseIndentOn", getCaseIndent());
        put("labelIndentOn", labelIndentOn);
        put("bracketIndentOn", getBracketIndent());
        put("blockIndentOn", getBlockIndent());
        put("preprocessorIndentOn", getPreprocessorIndent());
        put("fillEmptyLines", getEmptyLineFill());
        return s;
    }
};

// The settings after the option strings are applied, and the error text.
struct Applied
{
    Settings settings;
    std::string errors;
    // False as soon as one option is rejected, even though the valid ones around it are still
    // applied.
    bool accepted;
};

// Uses a new probe and parser for each call, so the settings start from the defaults. The header
// passed to parseOptions becomes the first line of the error text, which tests compare in full.
inline Applied applyOptions(std::vector<std::string> options)
{
    SettingsProbe probe;
    PNOptions parser(probe);
    const bool accepted = parser.parseOptions(options, "Invalid Pelorn options:");
    return {probe.settings(), parser.getOptionErrors(), accepted};
}

// The probe is there because the parser needs a formatter to be constructed; its settings are not
// read. The list starts empty, as importOptions appends to it.
inline std::vector<std::string> importText(const std::string& text)
{
    SettingsProbe probe;
    PNOptions parser(probe);
    std::istringstream in(text);
    std::vector<std::string> options;
    parser.importOptions(in, options);
    return options;
}

// The settings that differ between two snapshots, with their values in after.
inline Settings changedSettings(const Settings& before, const Settings& after)
{
    Settings changed;
    // at() throws when a name is missing from before, and a name found only in before would go
    // unnoticed, so both maps must hold the same names.
    for (const auto& [name, value] : after)
        if (before.at(name) != value)
            changed[name] = value;
    return changed;
}

}  // namespace pelorn::test
