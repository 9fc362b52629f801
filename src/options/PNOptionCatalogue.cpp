// The option catalogue: every option the options text may hold, tested in a
// fixed order; the first that matches is applied. An option that matches no
// row, or whose number is out of range, changes nothing and is recorded.
#include "formatter/PNFormatter.h"
#include "options/PNOptions.h"

namespace pelorn
{

// A row compares the whole option (isOption) or, for an option that carries a number, just its
// beginning (isParamOption); getParam then strips the matched name and paramValue reads the rest.
// Case counts: "t" and "T" are different options. The dashes must already be gone, as parseOptions
// leaves them. An empty option, which parseOptions passes on for a lone dash, fails every row and
// is recorded as an empty line. A rejection only adds to the error text, headed by errorInfo while
// that text is still empty, so options applied earlier stay in force.
void PNOptions::parseOption(const std::string& option, const std::string& errorInfo)
{
    // Style presets; what a style implies is applied by the formatter's init.
    if (isOption(option, "style=allman") || isOption(option, "style=ansi")
            || isOption(option, "style=bsd") || isOption(option, "style=break"))
        formatter.setFormattingStyle(FS_ALLMAN);
    else if (isOption(option, "style=java") || isOption(option, "style=attach"))
        formatter.setFormattingStyle(FS_JAVA);
    else if (isOption(option, "style=k&r") || isOption(option, "style=kr")
             || isOption(option, "style=k/r"))
        formatter.setFormattingStyle(FS_KR);
    else if (isOption(option, "style=stroustrup"))
        formatter.setFormattingStyle(FS_STROUSTRUP);
    else if (isOption(option, "style=whitesmith"))
        formatter.setFormattingStyle(FS_WHITESMITH);
    else if (isOption(option, "style=banner"))
        formatter.setFormattingStyle(FS_BANNER);
    else if (isOption(option, "style=gnu"))
        formatter.setFormattingStyle(FS_GNU);
    else if (isOption(option, "style=linux"))
        formatter.setFormattingStyle(FS_LINUX);
    else if (isOption(option, "style=horstmann"))
        formatter.setFormattingStyle(FS_HORSTMANN);
    else if (isOption(option, "style=1tbs") || isOption(option, "style=otbs"))
        formatter.setFormattingStyle(FS_1TBS);
    else if (isOption(option, "style=pico"))
        formatter.setFormattingStyle(FS_PICO);
    else if (isOption(option, "style=lisp") || isOption(option, "style=python"))
        formatter.setFormattingStyle(FS_LISP);
    // Style by number.
    else if (isParamOption(option, "A"))
    {
        // "A3" loses its one-letter name and leaves "3", which reads as 3. A bare "A" also matches
        // the row and reads as 0, so it meets the same range check as a written number.
        const int style = paramValue(getParam(option, "A"), 0);
        // The check comes before the cast, so only numbers from FS_ALLMAN to FS_LISP, both
        // included, become a FormatStyle. A style numbered outside these two bounds could not be
        // chosen by number until the bounds move.
        if (style < FS_ALLMAN || style > FS_LISP)
            isOptionError(option, errorInfo);
        else
            formatter.setFormattingStyle(static_cast<FormatStyle>(style));
    }
    // Language.
    else if (isOption(option, "mode=cs"))
    {
        // Each of the three mode rows sets the language and then the manual flag; a new mode row
        // needs both calls to act like the others.
        formatter.setSharpStyle();
        formatter.setModeManuallySet(true);
    }
    else if (isOption(option, "mode=c"))
    {
        formatter.setCStyle();
        formatter.setModeManuallySet(true);
    }
    else if (isOption(option, "mode=java"))
    {
        formatter.setJavaStyle();
        formatter.setModeManuallySet(true);
    }
    // Indentation unit.
    else if (isParamOption(option, "t", "indent=tab="))
    {
        // getParam tests the short name again to know which name to strip: "t8" and "indent=tab=8"
        // both give 8, while "t" and "indent=tab=" leave nothing and give 4. Text without digits,
        // as in "indent=tab=wide", reads as 0 and fails the lower bound. The limits 2 and 20 are
        // themselves accepted.
        const int spaceNum = paramValue(getParam(option, "t", "indent=tab="), 4);
        if (spaceNum < 2 || spaceNum > 20)
            isOptionError(option, errorInfo);
        else
            formatter.setTabIndentation(spaceNum, false);
    }
    else if (isOption(option, "indent=tab"))
        formatter.setTabIndentation(4, false);
    else if (isParamOption(option, "T", "indent=force-tab="))
    {
        // Same default and limits as the "t" row; only the second argument, true instead of false,
        // tells the formatter that tabs are forced.
        const int spaceNum = paramValue(getParam(option, "T", "indent=force-tab="), 4);
        if (spaceNum < 2 || spaceNum > 20)
            isOptionError(option, errorInfo);
        else
            formatter.setTabIndentation(spaceNum, true);
    }
    else if (isOption(option, "indent=force-tab"))
        formatter.setTabIndentation(4, true);
    else if (isParamOption(option, "xT", "indent=force-tab-x="))
    {
        // The digit rule of isParamOption covers one-letter names only, so "xTabc" gets as far as
        // this row, reads as 0 and is rejected here. In a cluster such as "-pxT8s4", parseOptions
        // keeps the letter after 'x' with it, so "xT8" arrives whole.
        const int tabNum = paramValue(getParam(option, "xT", "indent=force-tab-x="), 8);
        if (tabNum < 2 || tabNum > 20)
            isOptionError(option, errorInfo);
        else
            formatter.setForceTabXIndentation(tabNum);
    }
    else if (isOption(option, "indent=force-tab-x"))
        formatter.setForceTabXIndentation(8);
    else if (isParamOption(option, "s", "indent=spaces="))
    {
        // An unknown "style=foo" also begins with 's', but the character after it is not a digit,
        // so it passes this row by and is rejected at the end of the chain instead of being read
        // as a width.
        const int spaceNum = paramValue(getParam(option, "s", "indent=spaces="), 4);
        if (spaceNum < 2 || spaceNum > 20)
            isOptionError(option, errorInfo);
        else
            formatter.setSpaceIndentation(spaceNum);
    }
    else if (isOption(option, "indent=spaces"))
        formatter.setSpaceIndentation(4);
    // Continuation indentation.
    else if (isParamOption(option, "m", "min-conditional-indent="))
    {
        // Zero is a real choice here: "m0" hands 0 to the formatter, where "s0" is rejected. A
        // bare "m" gives 2, and 3 is the highest number accepted.
        const int minIndent = paramValue(getParam(option, "m", "min-conditional-indent="), 2);
        if (minIndent > 3)
            isOptionError(option, errorInfo);
        else
            formatter.setMinConditionalIndentOption(minIndent);
    }
    else if (isParamOption(option, "M", "max-instatement-indent="))
    {
        // A bare "M" gives 40, which is also the lowest length accepted; "M120" passes and "M121"
        // is recorded as an error.
        const int maxIndent = paramValue(getParam(option, "M", "max-instatement-indent="), 40);
        if (maxIndent < 40 || maxIndent > 120)
            isOptionError(option, errorInfo);
        else
            formatter.setMaxInStatementIndentLength(maxIndent);
    }
    // Indentation of blocks.
    else if (isOption(option, "N", "indent-namespaces"))
        formatter.setNamespaceIndent(true);
    else if (isOption(option, "C", "indent-classes"))
        formatter.setClassIndent(true);
    else if (isOption(option, "S", "indent-switches"))
        formatter.setSwitchIndent(true);
    else if (isOption(option, "K", "indent-cases"))
        formatter.setCaseIndent(true);
    else if (isOption(option, "L", "indent-labels"))
        formatter.setLabelIndent(true);
    // Braces.
    else if (isOption(option, "y", "break-closing-brackets"))
        formatter.setBreakClosingHeaderBracketsMode(true);
    else if (isOption(option, "b", "brackets=break"))
        formatter.setBracketFormatMode(BM_BREAK);
    else if (isOption(option, "a", "brackets=attach"))
        formatter.setBracketFormatMode(BM_ATTACH);
    else if (isOption(option, "l", "brackets=linux"))
        formatter.setBracketFormatMode(BM_LINUX);
    else if (isOption(option, "u", "brackets=stroustrup"))
        formatter.setBracketFormatMode(BM_STROUSTRUP);
    else if (isOption(option, "g", "brackets=run-in"))
        formatter.setBracketFormatMode(BM_RUN_IN);
    else if (isOption(option, "O", "keep-one-line-blocks"))
        formatter.setBreakOneLineBlocksMode(false);
    else if (isOption(option, "o", "keep-one-line-statements"))
        formatter.setSingleStatementsMode(false);
    // Padding.
    else if (isOption(option, "P", "pad-paren"))
    {
        // "P" makes the same two calls as "d" and "D" together, so "-P" and "-dD" set the same
        // modes.
        formatter.setParensOutsidePaddingMode(true);
        formatter.setParensInsidePaddingMode(true);
    }
    else if (isOption(option, "d", "pad-paren-out"))
        formatter.setParensOutsidePaddingMode(true);
    else if (isOption(option, "xd", "pad-first-paren-out"))
        formatter.setParensFirstPaddingMode(true);
    else if (isOption(option, "D", "pad-paren-in"))
        formatter.setParensInsidePaddingMode(true);
    else if (isOption(option, "H", "pad-header"))
        formatter.setParensHeaderPaddingMode(true);
    else if (isOption(option, "U", "unpad-paren"))
        formatter.setParensUnPaddingMode(true);
    else if (isOption(option, "p", "pad-oper"))
        formatter.setOperatorPaddingMode(true);
    // Empty lines, tabs, templates.
    else if (isOption(option, "xe", "delete-empty-lines"))
        formatter.setDeleteEmptyLinesMode(true);
    else if (isOption(option, "E", "fill-empty-lines"))
        formatter.setEmptyLineFill(true);
    else if (isOption(option, "w", "indent-preprocessor"))
        formatter.setPreprocessorIndent(true);
    else if (isOption(option, "c", "convert-tabs"))
        formatter.setTabSpaceConversionMode(true);
    else if (isOption(option, "xy", "close-templates"))
        formatter.setCloseTemplatesMode(true);
    // Blocks and statements.
    else if (isOption(option, "F", "break-blocks=all"))
    {
        // "F" is "f" plus the closing header mode, which no other row turns on.
        formatter.setBreakBlocksMode(true);
        formatter.setBreakClosingHeaderBlocksMode(true);
    }
    else if (isOption(option, "f", "break-blocks"))
        formatter.setBreakBlocksMode(true);
    else if (isOption(option, "e", "break-elseifs"))
        formatter.setBreakElseIfsMode(true);
    else if (isOption(option, "j", "add-brackets"))
        formatter.setAddBracketsMode(true);
    else if (isOption(option, "J", "add-one-line-brackets"))
        formatter.setAddOneLineBracketsMode(true);
    else if (isOption(option, "Y", "indent-col1-comments"))
        formatter.setIndentCol1CommentsMode(true);
    // Pointer and reference alignment.
    else if (isOption(option, "align-pointer=type"))
        formatter.setPointerAlignment(PA_TYPE);
    else if (isOption(option, "align-pointer=middle"))
        formatter.setPointerAlignment(PA_MIDDLE);
    else if (isOption(option, "align-pointer=name"))
        formatter.setPointerAlignment(PA_NAME);
    else if (isParamOption(option, "k"))
    {
        // The default 0 is none of the three choices, so a bare "k" is rejected like "k0" or "k4";
        // "k2" equals "align-pointer=middle".
        const int align = paramValue(getParam(option, "k"), 0);
        if (align == 1)
            formatter.setPointerAlignment(PA_TYPE);
        else if (align == 2)
            formatter.setPointerAlignment(PA_MIDDLE);
        else if (align == 3)
            formatter.setPointerAlignment(PA_NAME);
        else
            isOptionError(option, errorInfo);
    }
    else if (isOption(option, "align-reference=none"))
        formatter.setReferenceAlignment(RA_NONE);
    else if (isOption(option, "align-reference=type"))
        formatter.setReferenceAlignment(RA_TYPE);
    else if (isOption(option, "align-reference=middle"))
        formatter.setReferenceAlignment(RA_MIDDLE);
    else if (isOption(option, "align-reference=name"))
        formatter.setReferenceAlignment(RA_NAME);
    else if (isParamOption(option, "W"))
    {
        // Unlike "k", 0 is a choice here: a bare "W" means the same as "W0", no separate reference
        // alignment setting, RA_NONE.
        const int align = paramValue(getParam(option, "W"), 0);
        if (align == 0)
            formatter.setReferenceAlignment(RA_NONE);
        else if (align == 1)
            formatter.setReferenceAlignment(RA_TYPE);
        else if (align == 2)
            formatter.setReferenceAlignment(RA_MIDDLE);
        else if (align == 3)
            formatter.setReferenceAlignment(RA_NAME);
        else
            isOptionError(option, errorInfo);
    }
    // Long lines.
    else if (isParamOption(option, "max-code-length="))
    {
        // The '=' belongs to the name: "max-code-length=" without a number gives 50, but
        // "max-code-length" alone matches no row and is rejected.
        const int maxLength = paramValue(getParam(option, "max-code-length="), 50);
        if (maxLength < 50 || maxLength > 200)
            isOptionError(option, errorInfo);
        else
            formatter.setMaxCodeLength(maxLength);
    }
    else if (isParamOption(option, "xC"))
    {
        // The short form of the row above; default and limits must change in both rows together,
        // or "xC100" and "max-code-length=100" could be judged differently.
        const int maxLength = paramValue(getParam(option, "xC"), 50);
        if (maxLength < 50 || maxLength > 200)
            isOptionError(option, errorInfo);
        else
            formatter.setMaxCodeLength(maxLength);
    }
    else if (isOption(option, "xL", "break-after-logical"))
        formatter.setBreakAfterMode(true);
    else
        isOptionError(option, errorInfo);
}

}  // namespace pelorn
