// Character classes of the lexical tests, kept in the project's own table so
// that they do not depend on the process locale. Every test looks at one byte;
// bytes of 128 and above belong to no class.
#ifndef PELORN_VOCABULARY_PNCHARCLASS_H
#define PELORN_VOCABULARY_PNCHARCLASS_H

#include <array>

namespace pelorn {
namespace charclass {

enum : unsigned char
{
    BLANK = 1,     // space, tab
    DIGIT = 2,     // '0'..'9'
    NAME = 4,      // ASCII letters and digits, '.', '_'
    OPERATOR = 8,  // punctuation that may start or continue an operator
    LETTER = 16    // ASCII letters
};

constexpr std::array<unsigned char, 256> buildTable()
{
    std::array<unsigned char, 256> t{};
    t[' '] = BLANK;
    t['\t'] = BLANK;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = DIGIT | NAME;
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = NAME | LETTER;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = NAME | LETTER;
    t['.'] = NAME;
    t['_'] = NAME;
    const char ops[] = "!$%&*+-./:<=>?@^_`|~";
    for (const char* p = ops; *p != '\0'; ++p)
        t[static_cast<unsigned char>(*p)] |= OPERATOR;
    return t;
}

inline constexpr std::array<unsigned char, 256> table = buildTable();

inline constexpr bool has(char ch, unsigned char cls)
{
    return (table[static_cast<unsigned char>(ch)] & cls) != 0;
}

} // namespace charclass
} // namespace pelorn

#endif
