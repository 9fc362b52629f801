// PNLocalizer: language selection from the locale name and message lookup.
#include "localization/PNLocalizer.h"

#include <clocale>
#include <cstdio>

namespace pelorn {

PNLocalizer::PNLocalizer() : langID("en")
{
    const char* localeName = std::setlocale(LC_ALL, "");
    if (localeName == nullptr)
    {
        // The process keeps its earlier locale on failure, and langID still holds "en" from the
        // initializer, so the call below builds the English table.
        std::fprintf(stderr, "\n%s\n\n", "Cannot set native locale, reverting to English");
        setTranslationClass();
        return;
    }
    // A later setlocale call may overwrite this string; setLanguageFromName copies it at once.
    setLanguageFromName(localeName);
}

PNLocalizer::~PNLocalizer() = default;

// "zh_TW.UTF-8" gives langID "zh", region "TW" and so "CHT". Plain "zh" sets no sub-language,
// matches neither Chinese test and ends with the English table.
void PNLocalizer::setLanguageFromName(const char* localeName)
{
    const std::string name = localeName != nullptr ? localeName : "";
    langID = name.substr(0, 2);
    // The region names only the Chinese script; a name without one leaves no
    // sub-language from an earlier choice behind.
    subLangID.clear();
    // The size test guards name[2] and keeps position 3 valid for substr, which yields an empty
    // region for "zh_".
    if (langID == "zh" && name.size() > 2 && name[2] == '_')
    {
        const std::string region = name.substr(3, 2);
        subLangID = (region == "CN" || region == "SG") ? "CHS" : "CHT";
    }
    setTranslationClass();
}

// The final else supplies a table for any other language, which settext relies on when it uses
// translation without a null check. The reset also ends the life of a table obtained earlier
// through getTranslationClass.
void PNLocalizer::setTranslationClass()
{
    translation.reset();
    if (langID == "zh" && subLangID == "CHS")
        translation.reset(new ChineseSimplified);
    else if (langID == "zh" && subLangID == "CHT")
        translation.reset(new ChineseTraditional);
    else if (langID == "nl")
        translation.reset(new Dutch);
    else if (langID == "en")
        translation.reset(new English);
    else if (langID == "fi")
        translation.reset(new Finnish);
    else if (langID == "fr")
        translation.reset(new French);
    else if (langID == "de")
        translation.reset(new German);
    else if (langID == "hi")
        translation.reset(new Hindi);
    else if (langID == "it")
        translation.reset(new Italian);
    else if (langID == "ja")
        translation.reset(new Japanese);
    else if (langID == "ko")
        translation.reset(new Korean);
    else if (langID == "pl")
        translation.reset(new Polish);
    else if (langID == "pt")
        translation.reset(new Portuguese);
    else if (langID == "ru")
        translation.reset(new Russian);
    else if (langID == "es")
        translation.reset(new Spanish);
    else if (langID == "sv")
        translation.reset(new Swedish);
    else if (langID == "uk")
        translation.reset(new Ukrainian);
    else
        translation.reset(new English);
}

const char* PNLocalizer::settext(const char* text) const
{
    return translation->translate(text != nullptr ? text : "").c_str();
}

// This is the language asked for, not the table in use: "da_DK" gives "da" although English serves
// it.
std::string PNLocalizer::getLanguageID() const
{
    return langID;
}

const Translation* PNLocalizer::getTranslationClass() const
{
    return translation.get();
}

} // namespace pelorn
