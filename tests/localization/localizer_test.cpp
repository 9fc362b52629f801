// Language selection from locale names and message lookup through PNLocalizer.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "localization/PNLocalizer.h"

namespace pelorn {
namespace {

// Restores the process locale that was in force when it was made; a localizer
// adopts the user's locale when it is constructed.
class LocaleGuard
{
public:
    LocaleGuard() : saved(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved.c_str()); }

private:
    std::string saved;
};

std::type_index tableOf(const PNLocalizer& localizer)
{
    const Translation& table = *localizer.getTranslationClass();
    return std::type_index(typeid(table));
}

TEST(Localizer, SelectsTheLanguageFromTheLocaleName)
{
    LocaleGuard guard;
    PNLocalizer localizer;
    const struct
    {
        const char* name;
        std::type_index table;
        const char* langID;
    } cases[] = {
        {"zh_SG.UTF-8", typeid(ChineseSimplified), "zh"},
        {"zh_CN.GB2312", typeid(ChineseSimplified), "zh"},
        {"zh_TW.UTF-8", typeid(ChineseTraditional), "zh"},
        {"zh_HK", typeid(ChineseTraditional), "zh"},
        {"zh_", typeid(ChineseTraditional), "zh"},
        {"zh", typeid(English), "zh"},
        {"zh.UTF-8", typeid(English), "zh"},
        {"C", typeid(English), "C"},
        {"POSIX", typeid(English), "PO"},
        {"", typeid(English), ""},
        {"de_DE.UTF-8", typeid(German), "de"},
        {"de", typeid(German), "de"},
        {"nl_BE", typeid(Dutch), "nl"},
        {"en_GB.UTF-8", typeid(English), "en"},
        {"fi_FI", typeid(Finnish), "fi"},
        {"fr_CA.UTF-8", typeid(French), "fr"},
        {"hi_IN", typeid(Hindi), "hi"},
        {"it_IT", typeid(Italian), "it"},
        {"ja_JP.eucJP", typeid(Japanese), "ja"},
        {"ko_KR.UTF-8", typeid(Korean), "ko"},
        {"pl_PL", typeid(Polish), "pl"},
        {"pt_BR.UTF-8", typeid(Portuguese), "pt"},
        {"ru_RU.KOI8-R", typeid(Russian), "ru"},
        {"es_MX", typeid(Spanish), "es"},
        {"sv_SE", typeid(Swedish), "sv"},
        {"uk_UA.UTF-8", typeid(Ukrainian), "uk"},
        {"DE_de", typeid(English), "DE"},
        {"tr_TR", typeid(English), "tr"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        localizer.setLanguageFromName(c.name);
        EXPECT_EQ(c.table, tableOf(localizer));
        EXPECT_EQ(c.langID, localizer.getLanguageID());
    }
}

// A name without a region leaves nothing of an earlier Chinese choice behind.
TEST(Localizer, ChineseWithoutRegionAfterARegion)
{
    LocaleGuard guard;
    PNLocalizer localizer;
    localizer.setLanguageFromName("zh_TW.UTF-8");
    localizer.setLanguageFromName("zh");
    EXPECT_EQ(std::type_index(typeid(English)), tableOf(localizer));
    localizer.setLanguageFromName("zh_SG");
    localizer.setLanguageFromName("de");
    localizer.setLanguageFromName("zh");
    EXPECT_EQ(std::type_index(typeid(English)), tableOf(localizer));
}

TEST(Localizer, TranslatesKnownMessagesAndPassesOthersThrough)
{
    LocaleGuard guard;
    PNLocalizer localizer;
    localizer.setLanguageFromName("de_DE.UTF-8");
    EXPECT_STREQ("%s linien\n", localizer.settext("%s lines\n"));
    EXPECT_STREQ("\nPelorn ist beendet", localizer.settext("\nPelorn has terminated"));
    EXPECT_STREQ("%s lines", localizer.settext("%s lines"));
    EXPECT_STREQ("", localizer.settext(""));

    localizer.setLanguageFromName("C");
    EXPECT_STREQ("%s lines\n", localizer.settext("%s lines\n"));
    EXPECT_STREQ("Formatted  %s\n", localizer.settext("Formatted  %s\n"));
}

TEST(Localizer, NonAsciiTextFollowsTheLocaleEncoding)
{
    LocaleGuard guard;
    PNLocalizer localizer;
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr)
        GTEST_SKIP() << "the C library has no C.UTF-8 locale";
    localizer.setLanguageFromName("de_DE.UTF-8");
    EXPECT_STREQ("Unverändert  %s\n", localizer.settext("Unchanged  %s\n"));
    EXPECT_STREQ("Ausschließen (unerreichte)  %s\n",
                 localizer.settext("Exclude (unmatched)  %s\n"));
    localizer.setLanguageFromName("ru_RU.UTF-8");
    EXPECT_STREQ("%d мин %d сек   ", localizer.settext("%d min %d sec   "));
    localizer.setLanguageFromName("zh_TW.UTF-8");
    EXPECT_STREQ("無法開啟目錄", localizer.settext("Cannot open directory"));

    // The plain C locale cannot express these letters: English comes back.
    std::setlocale(LC_ALL, "C");
    localizer.setLanguageFromName("de_DE.UTF-8");
    EXPECT_STREQ("Unchanged  %s\n", localizer.settext("Unchanged  %s\n"));
    EXPECT_STREQ("%s linien\n", localizer.settext("%s lines\n"));
}

} // namespace
} // namespace pelorn
