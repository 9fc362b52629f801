// PNLocalizer: chooses a language from the user's locale and translates the
// fixed English messages of the tools built around the library into it.
//
// Nothing on the formatting path uses it. Constructing a localizer adopts the
// user's locale for the whole process, and all translations share one result
// string, so translations must not run on several threads at once.
#ifndef PELORN_LOCALIZATION_PNLOCALIZER_H
#define PELORN_LOCALIZATION_PNLOCALIZER_H

#include <memory>
#include <string>

#include "localization/Translation.h"

namespace pelorn {

class PNLocalizer
{
public:
    // Adopts the user's locale and chooses the language from its name.
    PNLocalizer();
    PNLocalizer(const PNLocalizer&) = delete;
    PNLocalizer& operator=(const PNLocalizer&) = delete;
    virtual ~PNLocalizer();

    // Chooses the language from a locale name such as "de_DE.UTF-8": its
    // first two letters, and for Chinese the region (CN and SG simplified,
    // any other traditional).
    void setLanguageFromName(const char* localeName);

    // Replaces the table by the one for the current language; a language
    // without a table gets English.
    void setTranslationClass();

    // The translation of an English message, as multi-byte text in the
    // current locale; valid until the next translation by any localizer.
    const char* settext(const char* text) const;

    std::string getLanguageID() const;
    const Translation* getTranslationClass() const;

private:
    std::unique_ptr<Translation> translation;
    std::string langID;
    std::string subLangID;
};

} // namespace pelorn

#endif
