// Settings of the indentation engine, set before init.
#include "beautifier/PNBeautifier.h"

namespace pelorn {

// The three indentation setters each decide the whole indentation kind, so
// the last indentation option wins: the two that do not force a tab width
// set tabWidth back to 0 (setDefaultTabLength then makes it the indent
// width), and space indentation also turns forced tabs off.
void PNBeautifier::setSpaceIndentation(int length)
{
    indentUnit = std::string(length > 0 ? static_cast<size_t>(length) : 0, ' ');
    indentWidth = length;
    forceTabs = false;
    tabWidth = 0;
}

void PNBeautifier::setTabIndentation(int length, bool forceTabsArg)
{
    indentUnit = "\t";
    indentWidth = length;
    forceTabs = forceTabsArg;
    tabWidth = 0;
}

void PNBeautifier::setForceTabXIndentation(int length)
{
    indentUnit = "\t";
    tabWidth = length;
    forceTabs = true;
}

void PNBeautifier::setDefaultTabLength()
{
    tabWidth = indentWidth;
}

void PNBeautifier::setMinConditionalIndentOption(int min)
{
    minConditionalSetting = min;
}

void PNBeautifier::setMinConditionalIndentLength()
{
    switch (minConditionalSetting)
    {
    case 0:
        minConditionalWidth = 0;
        break;
    case 1:
        minConditionalWidth = indentWidth;
        break;
    case 3:
        minConditionalWidth = indentWidth / 2;
        break;
    default:
        minConditionalWidth = indentWidth * 2;
        break;
    }
}

void PNBeautifier::setMaxInStatementIndentLength(int max)
{
    maxContinuationIndent = max;
}

void PNBeautifier::setClassIndent(bool state) { classIndentOn = state; }
void PNBeautifier::setSwitchIndent(bool state) { switchIndentOn = state; }
void PNBeautifier::setCaseIndent(bool state) { caseIndentOn = state; }
void PNBeautifier::setNamespaceIndent(bool state) { namespaceIndentOn = state; }
void PNBeautifier::setBracketIndent(bool state) { bracketIndentOn = state; }
void PNBeautifier::setBlockIndent(bool state) { blockIndentOn = state; }
void PNBeautifier::setLabelIndent(bool state) { labelIndentOn = state; }
void PNBeautifier::setPreprocessorIndent(bool state) { preprocessorIndentOn = state; }
void PNBeautifier::setEmptyLineFill(bool state) { fillEmptyLines = state; }
void PNBeautifier::setModeManuallySet(bool state) { modeSetByUser = state; }

void PNBeautifier::setCStyle() { requestedFileType = FT_C; }
void PNBeautifier::setJavaStyle() { requestedFileType = FT_JAVA; }
void PNBeautifier::setSharpStyle() { requestedFileType = FT_SHARP; }

} // namespace pelorn
