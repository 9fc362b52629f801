#include "corpus/brace_drift.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace pelorn::test {

namespace {

struct Brace {
    bool open;
    size_t line;         // 1-based
    size_t lineIndent;   // indentation of the brace's line, in columns
    bool beginsLine;     // nothing but blanks before it on its line
};

struct Pair {
    size_t openIndent;
    size_t closeIndent;
    size_t closeLine;
    bool closeBeginsLine;

    bool drifted() const { return closeBeginsLine && closeIndent > openIndent; }
};

bool isWordChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 128;
}

// Finds the braces of code, passing over comments, literals and preprocessor
// lines. The scan is shared by input and output, so a construct it misreads
// is misread alike in both and cancels out.
class BraceScanner {
public:
    BraceScanner(const std::string& text, Language language) : t(text), lang(language) {}

    std::vector<Brace> run()
    {
        startLine();
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                ++i;
                ++line;
                startLine();
            } else if (c == '/' && peek(1) == '/') {
                while (i < t.size() && t[i] != '\n')
                    ++i;
            } else if (c == '/' && peek(1) == '*') {
                skipTo("*/", i + 2);
            } else if (c == '{' || c == '}') {
                braces.push_back({c == '{', line, indent, !seenCode});
                seenCode = true;
                ++i;
            } else if (c == '"' || c == '\'') {
                literal();
            } else if (isWordChar(c)) {
                word();
            } else {
                if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
                    seenCode = true;
                ++i;
            }
        }
        return braces;
    }

private:
    const std::string& t;
    Language lang;
    size_t i = 0;
    size_t line = 1;
    size_t indent = 0;
    bool seenCode = false;
    std::vector<Brace> braces;

    char peek(size_t k) const { return i + k < t.size() ? t[i + k] : '\0'; }

    // Moves past the next occurrence of end at or after from, counting lines.
    void skipTo(const std::string& end, size_t from)
    {
        size_t at = t.find(end, from);
        size_t stop = at == std::string::npos ? t.size() : at + end.size();
        for (; i < stop; ++i)
            if (t[i] == '\n')
                ++line;
        seenCode = true;
    }

    // At the start of a line: measures its indentation and passes over a
    // preprocessor line with its continuations.
    void startLine()
    {
        for (;;) {
            indent = 0;
            seenCode = false;
            size_t k = i;
            for (; k < t.size() && (t[k] == ' ' || t[k] == '\t'); ++k)
                indent = t[k] == '\t' ? (indent / 8 + 1) * 8 : indent + 1;
            if (k >= t.size() || t[k] != '#' || lang == Language::Java)
                return;
            // A directive: up to a line end not escaped by a backslash.
            for (; k < t.size(); ++k) {
                if (t[k] == '\n') {
                    size_t e = k;
                    if (e > i && t[e - 1] == '\r')
                        --e;
                    if (e == 0 || t[e - 1] != '\\')
                        break;
                    ++line;
                }
            }
            if (k >= t.size()) {
                i = t.size();
                return;
            }
            i = k + 1;
            ++line;
        }
    }

    void word()
    {
        size_t start = i;
        while (i < t.size() && isWordChar(t[i]))
            ++i;
        seenCode = true;
        std::string w = t.substr(start, i - start);
        bool digits = t[start] >= '0' && t[start] <= '9';
        // A digit separator is no character literal.
        while (digits && i + 1 < t.size() && t[i] == '\'' && isWordChar(t[i + 1])) {
            ++i;
            while (i < t.size() && isWordChar(t[i]))
                ++i;
        }
        if (i >= t.size() || t[i] != '"')
            return;
        if (lang == Language::C && !w.empty() && w.back() == 'R') {
            // A raw string R"delim( ... )delim".
            size_t paren = t.find('(', i);
            if (paren == std::string::npos)
                return;
            std::string close = ")" + t.substr(i + 1, paren - i - 1) + "\"";
            skipTo(close, paren + 1);
        }
    }

    void literal()
    {
        char quote = t[i];
        seenCode = true;
        if (quote == '"' && peek(1) == '"' && peek(2) == '"' && lang != Language::C) {
            skipTo("\"\"\"", i + 3);  // a text block or raw string
            return;
        }
        bool verbatim = lang == Language::Sharp && quote == '"' && i > 0 && (t[i - 1] == '@' || (i > 1 && t[i - 2] == '@'));
        ++i;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n' && !verbatim)
                return;  // unclosed: the line ends it
            if (c == '\n')
                ++line;
            if (c == '\\' && !verbatim) {
                // An escape; a backslash-newline continues the literal on
                // the next line, which still counts as a line.
                size_t next = i + 1;
                if (peek(1) == '\r' && peek(2) == '\n')
                    ++next;
                if (next < t.size() && t[next] == '\n')
                    ++line;
                i = next + 1;
                continue;
            }
            ++i;
            if (c == quote) {
                if (verbatim && peek(0) == quote) {
                    ++i;
                    continue;
                }
                return;
            }
        }
    }
};

// Pairs in the order of their opening braces.
std::vector<Pair> pairsOf(const std::string& text, Language language)
{
    std::vector<Brace> braces = BraceScanner(text, language).run();
    std::vector<Pair> pairs;
    std::vector<std::pair<size_t, size_t>> open;  // pair index, indentation
    for (const Brace& b : braces) {
        if (b.open) {
            open.emplace_back(pairs.size(), b.lineIndent);
            pairs.push_back({b.lineIndent, 0, 0, false});
        } else if (!open.empty()) {
            Pair& p = pairs[open.back().first];
            p.closeIndent = b.lineIndent;
            p.closeLine = b.line;
            p.closeBeginsLine = b.beginsLine;
            open.pop_back();
        }
    }
    return pairs;
}

}  // namespace

BraceDrift braceDrift(const std::string& input, const std::string& output, Language language)
{
    BraceDrift drift;
    std::vector<Pair> before = pairsOf(input, language);
    std::vector<Pair> after = pairsOf(output, language);
    if (before.size() != after.size())
        return drift;
    for (size_t k = 0; k < after.size(); ++k) {
        if (!after[k].drifted() || before[k].drifted())
            continue;
        if (drift.count == 0 || after[k].closeLine < drift.firstLine)
            drift.firstLine = after[k].closeLine;
        ++drift.count;
    }
    return drift;
}

void BraceDriftTally::add(const std::string& path, const BraceDrift& drift)
{
    if (drift.count == 0)
        return;
    total += drift.count;
    named.push_back(path + ":" + std::to_string(drift.firstLine));
}

std::vector<std::string> BraceDriftTally::cases() const
{
    std::vector<std::string> sorted = named;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void writeDriftCases(const std::string& setName, const BraceDriftTally& tally)
{
    std::string dir = std::string(PELORN_CORPUS_DIR) + "/brace_drift";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir + "/" + setName + ".txt", std::ios::trunc);
    std::vector<std::string> cases = tally.cases();
    for (size_t k = 0; k < cases.size(); ++k) {
        out << cases[k] << "\n";
        if (k < 5)
            std::printf("  brace drift: %s\n", cases[k].c_str());
    }
}

}  // namespace pelorn::test
