// A lexical view of a source text that formatting must not change: the code
// characters without white space, each comment's text without white space,
// and each string and character literal byte for byte.
#pragma once

#include <string>
#include <vector>

namespace pelorn::test {

enum class Language { C, Java, Sharp };

struct LexicalView {
    std::string code;                   // non-blank characters outside comments
    std::vector<std::string> comments;  // comment texts, white space removed
    std::vector<std::string> literals;  // literal texts, exactly as written
};

// Knows line and block comments, escapes, C++ raw strings with prefixes,
// digit separators, Java text blocks, C# verbatim, interpolated and raw
// strings. Unclosed constructs run to the end of the text.
LexicalView lexicalView(const std::string& text, Language language);

Language languageOfPath(const std::string& path);

}  // namespace pelorn::test
