// Translation: a table of English messages and their translations into one
// language, and the classes that fill it, one per language.
#ifndef PELORN_LOCALIZATION_TRANSLATION_H
#define PELORN_LOCALIZATION_TRANSLATION_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pelorn {

class Translation
{
public:
    Translation() = default;
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;
    virtual ~Translation();

    // Adds one English message and its translation at the end of the table.
    void addPair(const std::string& english, const std::wstring& translated);

    size_t getTranslationVectorSize() const;

    // The translation of english as wide text; false and an empty text when
    // the message is not in the table.
    bool getWideTranslation(const std::string& english, std::wstring& translated) const;

    // The translation of english in the current locale's multi-byte encoding,
    // or english itself when there is none or it cannot be expressed. Every
    // table returns the same result string, valid until the next translation.
    std::string& translate(const std::string& english) const;

    // Converts wide text to the current locale's multi-byte encoding; empty
    // when the text cannot be converted (noted once on standard error).
    std::string convertToMultiByte(const std::wstring& text) const;

private:
    std::vector<std::pair<std::string, std::wstring>> translationVector;
};

// Every language adds the same messages in the same order; English adds none,
// so every message translates to itself.
class ChineseSimplified : public Translation { public: ChineseSimplified(); };
class ChineseTraditional : public Translation { public: ChineseTraditional(); };
class Dutch : public Translation { public: Dutch(); };
class English : public Translation { public: English(); };
class Finnish : public Translation { public: Finnish(); };
class French : public Translation { public: French(); };
class German : public Translation { public: German(); };
class Hindi : public Translation { public: Hindi(); };
class Italian : public Translation { public: Italian(); };
class Japanese : public Translation { public: Japanese(); };
class Korean : public Translation { public: Korean(); };
class Polish : public Translation { public: Polish(); };
class Portuguese : public Translation { public: Portuguese(); };
class Russian : public Translation { public: Russian(); };
class Spanish : public Translation { public: Spanish(); };
class Swedish : public Translation { public: Swedish(); };
class Ukrainian : public Translation { public: Ukrainian(); };

} // namespace pelorn

#endif
