// Preprocessor directives. Every branch of an #if ... #elif ... #else ...
// #endif is indented as if it were the only one: the #if saves a copy of the
// engine, each later branch is beautified by a copy that starts from that
// saved state, and the #endif throws the copies away, so that the code after
// the conditional goes on from the end of the first branch. Multi-line
// #define bodies, when preprocessor indentation is on, are beautified by a copy
// too, so that a macro body never disturbs the surrounding structure.
//
// extern "C" guards: the contents of an extern "C" { } block written inside
// an #if that tests __cplusplus lose one level. The guard holds only inside
// the first branch of that #if: its #else, #elif or #endif ends a guard that
// met no block brace (the ';' and '}' ends are handled by the scanner).
#include "beautifier/PNBeautifier.h"

#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelorn {

namespace {

// Compared in place: the prefixes are a few bytes.
template<size_t N>
bool startsWith(std::string_view text, const char (&prefix)[N])
{
    return text.size() >= N - 1 && std::memcmp(text.data(), prefix, N - 1) == 0;
}

// line holds first directly followed by second; memchr finds the candidates.
bool containsPair(const std::string& line, char first, char second)
{
    const char* text = line.data();
    const char* end = text + line.length();
    for (const char* p = text; p + 1 < end; ++p)
    {
        p = static_cast<const char*>(std::memchr(p, first, static_cast<size_t>(end - 1 - p)));
        if (p == nullptr)
            return false;
        if (p[1] == second)
            return true;
    }
    return false;
}

// The n bytes at pos of line are word (n is inside the line).
template<size_t N>
bool isWordAt(const std::string& line, size_t pos, size_t n, const char (&word)[N])
{
    return n == N - 1 && std::memcmp(line.data() + pos, word, N - 1) == 0;
}

} // namespace

PNBeautifier* PNBeautifier::branchEngineAtMark(int mark)
{
    if (mark <= 0 || !delegateCopies || static_cast<size_t>(mark) > delegateCopies->size())
        return this;
    return (*delegateCopies)[static_cast<size_t>(mark) - 1].get();
}

void PNBeautifier::endExternCGuardBranch()
{
    if (!branchStartMarks || branchStartMarks->empty() || !delegateMarks
        || delegateMarks->empty())
        return;
    // The engine that beautified the first branch of the innermost #if.
    PNBeautifier* first = branchEngineAtMark(delegateMarks->back());
    const int depth = static_cast<int>(branchStartMarks->size());
    if (first->externCConditionalDepth == depth
        && (first->externCState == 1 || first->externCState == 2))
    {
        first->externCState = 0;
        first->externCConditionalDepth = -1;
    }
}

void PNBeautifier::processPreProcessor(const std::string& line)
{
    // A line that continues a directive (after a backslash or inside an open
    // comment) is never a directive itself, whatever it begins with.
    if (preprocessorContinues)
        return;
    // The text after the '#', trimmed, read in place.
    const std::string_view directive
            = line.empty() ? std::string_view() : trimmedView(std::string_view(line).substr(1));

    if (preprocessorIndentOn && startsWith(directive, "define") && !line.empty()
        && line.back() == '\\')
    {
        if (defineCopyActive)
        {
            // The copy that beautifies the #define body meets its first line.
            inDefineBody = true;
        }
        else if (delegateCopies)
        {
            // The copy made here has defineCopyActive set as well.
            defineCopyActive = true;
            delegateCopies->push_back(makeCopy(*this));
        }
        return;
    }

    // Conditionals change only an engine that holds the preprocessor stacks.
    if (!branchStartCopies || !delegateCopies || !branchStartMarks || !delegateMarks)
        return;

    if (startsWith(directive, "if"))
    {
        PNBeautifier* active = delegateCopies->empty() ? this : delegateCopies->back().get();
        branchStartMarks->push_back(static_cast<int>(branchStartCopies->size()));
        delegateMarks->push_back(static_cast<int>(delegateCopies->size()));
        // The saved copy keeps the guard state from before this #if: the
        // guard holds only in the first branch.
        branchStartCopies->push_back(makeCopy(*active));
        if (isPreprocessorDefinedCplusplus(directive))
        {
            active->externCState = 1;
            active->externCConditionalDepth = static_cast<int>(branchStartMarks->size());
        }
    }
    else if (startsWith(directive, "else"))
    {
        if (!branchStartCopies->empty())
        {
            endExternCGuardBranch();
            delegateCopies->push_back(std::move(branchStartCopies->back()));
            branchStartCopies->pop_back();
        }
    }
    else if (startsWith(directive, "elif"))
    {
        if (!branchStartCopies->empty())
        {
            endExternCGuardBranch();
            delegateCopies->push_back(makeCopy(*branchStartCopies->back()));
        }
    }
    else if (startsWith(directive, "endif"))
    {
        if (!branchStartMarks->empty())
        {
            endExternCGuardBranch();
            const size_t startMark = static_cast<size_t>(branchStartMarks->back());
            branchStartMarks->pop_back();
            while (branchStartCopies->size() > startMark)
            {
                spareCopy(std::move(branchStartCopies->back()));
                branchStartCopies->pop_back();
            }
            if (!delegateMarks->empty())
            {
                const size_t delegateMark = static_cast<size_t>(delegateMarks->back());
                delegateMarks->pop_back();
                while (delegateCopies->size() > delegateMark)
                {
                    spareCopy(std::move(delegateCopies->back()));
                    delegateCopies->pop_back();
                }
            }
        }
    }
}

bool PNBeautifier::isIndentedPreprocessor(const std::string& line, size_t index) const
{
    // The word after index, as getNextWord reads it, found in place: the
    // scanner asks at every position of a directive line it parses.
    if (index + 1 >= line.length())
        return false;
    const size_t wordStart = findNonBlank(line, index + 1);
    if (wordStart == std::string::npos || !isLegalNameChar(line[wordStart]))
        return false;
    // Each of the words below begins with one of these.
    const char first = line[wordStart];
    if (first != 'r' && first != 'e' && first != 'p')
        return false;
    size_t wordEnd = wordStart + 1;
    while (wordEnd < line.length() && isLegalNameChar(line[wordEnd]) && line[wordEnd] != '.')
        ++wordEnd;
    const size_t wordLength = wordEnd - wordStart;
    if (isWordAt(line, wordStart, wordLength, "region") || isWordAt(line, wordStart, wordLength, "endregion"))
        return true;
    if (!isWordAt(line, wordStart, wordLength, "pragma"))
        return false;

    // #pragma omp, #pragma region and #pragma endregion are indented like code.
    size_t pos = line.find("pragma");
    if (pos == std::string::npos || !isLegalNameChar(line[pos]))
        return false;
    while (pos < line.length() && isLegalNameChar(line[pos]))
        ++pos;
    ++pos;
    if (pos >= line.length())
        return false;
    pos = findNonBlank(line, pos);
    if (pos == std::string::npos)
        return false;
    size_t end = pos;
    while (end < line.length() && isLegalNameChar(line[end]))
        ++end;
    const size_t length = end - pos;
    return isWordAt(line, pos, length, "omp") || isWordAt(line, pos, length, "region")
           || isWordAt(line, pos, length, "endregion");
}

bool PNBeautifier::isPreprocessorDefinedCplusplus(std::string_view directive) const
{
    if (startsWith(directive, "ifdef"))
    {
        // The word after "ifdef", as getNextWord reads it, in place.
        const size_t length = directive.size();
        size_t start = 5;
        while (start < length && (directive[start] == ' ' || directive[start] == '\t'))
            ++start;
        if (start >= length || !isLegalNameChar(directive[start]))
            return false;
        size_t end = start + 1;
        while (end < length && isLegalNameChar(directive[end]) && directive[end] != '.')
            ++end;
        return directive.substr(start, end - start) == "__cplusplus";
    }
    if (!startsWith(directive, "if"))
        return false;

    size_t pos = directive.find_first_not_of(" \t", 2);
    if (pos == std::string::npos || directive.compare(pos, 7, "defined") != 0)
        return false;
    pos = directive.find_first_not_of(" \t", pos + 7);
    if (pos == std::string::npos || directive[pos] != '(')
        return false;
    pos = directive.find_first_not_of(" \t", pos + 1);
    return pos != std::string::npos && directive.compare(pos, 11, "__cplusplus") == 0;
}

bool PNBeautifier::isInPreprocessorUnterminatedComment(const std::string& line)
{
    if (!preprocessorCommentOpen && !containsPair(line, '/', '*'))
        return false;
    if (!containsPair(line, '*', '/'))
    {
        preprocessorCommentOpen = true;
        return true;
    }
    preprocessorCommentOpen = false;
    return false;
}

bool PNBeautifier::holdsSlashOrQuote(const std::string& line)
{
    const char* text = line.data();
    const size_t length = line.length();
#if defined(__SSE2__)
    // Sixteen bytes at a time, the last block ending with the line (it may
    // read again bytes of the block before it, which changes no answer).
    if (length >= 16)
    {
        const __m128i slash = _mm_set1_epi8('/');
        const __m128i quote = _mm_set1_epi8('"');
        const auto holds = [&](size_t at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, slash), _mm_cmpeq_epi8(block, quote))) != 0;
        };
        size_t at = 0;
        for (; at + 16 <= length; at += 16)
        {
            if (holds(at))
                return true;
        }
        return at < length && holds(length - 16);
    }
#endif
    for (size_t k = 0; k < length; ++k)
    {
        if (text[k] == '/' || text[k] == '"')
            return true;
    }
    return false;
}

} // namespace pelorn
