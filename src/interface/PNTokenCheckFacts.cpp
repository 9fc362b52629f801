// The token check's facts, read from a formatter's settings.
#include "interface/PNTokenCheckFacts.h"

#include <new>
#include <vector>

#include "formatter/PNFormatter.h"
#include "options/PNOptions.h"
#include "vocabulary/PNBase.h"

namespace pelorn
{

PNTokenCheckFacts tokenCheckFacts(const PNFormatter& formatter)
{
    PNTokenCheckFacts facts;
    facts.fileType = formatter.getFileType();
    facts.closeTemplates = formatter.getCloseTemplatesMode();
    // style=1tbs turns add-brackets on when formatting starts, so the style
    // is asked as well as the mode.
    facts.bracesMayChange = formatter.getAddBracketsMode() || formatter.getAddOneLineBracketsMode()
                            || formatter.getFormattingStyle() == FS_1TBS;
    return facts;
}

PNTokenCheckFacts tokenCheckFacts(const std::string& optionsText, int fileType) noexcept
{
    PNTokenCheckFacts facts;
    facts.fileType = fileType;
    try
    {
        PNFormatter formatter;
        PNOptions options(formatter);
        std::vector<std::string> optionList;
        options.importOptions(optionsText, optionList);
        options.parseOptions(optionList, "");
        facts = tokenCheckFacts(formatter);
        if (!formatter.getModeManuallySet())
            facts.fileType = fileType;
    }
    catch (const std::bad_alloc&)
    {
        // The facts of the default options: the strictest check, which at
        // worst refuses a change the options allowed.
    }
    return facts;
}

}  // namespace pelorn
