// The token check: one walk over the pair of texts, code tokens paired one
// by one and comments paired in their own order, stopping at the first
// token that differs. Where the texts hold the same bytes only the source
// is cut into tokens.
#include "source/PNTokenCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "source/PNTokenLexer.h"

namespace pelorn {

namespace {

// Texts longer than this are cut in messages.
constexpr size_t SHOWN_LENGTH = 40;
// A split or join is looked for over at most this many tokens of one side.
constexpr int SPAN_TOKENS = 16;

inline bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// The comments a text has passed that still wait for their partners in
// the other text: the comments before its next code token, and those a
// formatter moved past code.
class CommentQueue
{
public:
    bool empty() const { return head == items.size(); }
    const PNToken& front() const { return items[head]; }
    // The one after the front, or an End token.
    PNToken second() const { return head + 1 < items.size() ? items[head + 1] : PNToken(); }

    void push(const PNToken& token) { items.push_back(token); }

    void pop()
    {
        if (++head == items.size())
            clear();
    }

    // Keeps the storage for the next comments.
    void clear()
    {
        items.clear();
        head = 0;
    }

private:
    std::vector<PNToken> items;
    size_t head = 0;
};

// One text's code tokens (directive ends included), read one at a time;
// the comments passed wait in comments. prev is the last code token before
// cur outside directive lines.
struct Reader
{
    Reader(const char* text, size_t length, int fileType) : lexer(text, length, fileType) { read(); }

    void advance()
    {
        // A directive line between a header and its statement is passed
        // over: prev is the code before it.
        if (!cur.inDirective)
            prev = cur;
        read();
    }

    void read()
    {
        for (;;)
        {
            cur = lexer.next();
            if (cur.kind != PNTokenKind::Comment)
                return;
            comments.push(cur);
        }
    }

    PNTokenLexer lexer;
    PNToken cur;
    PNToken prev;
    CommentQueue comments;
};

// The characters of a token as compared: in a literal every line end reads
// as LF; in a comment every run of white space reads as one blank, and the
// white space at its end as nothing.
class Compared
{
public:
    Compared(const PNToken& token)
        : p(token.begin), end(token.end), comment(token.kind == PNTokenKind::Comment)
    {
    }

    // The next character, or -1 at the end.
    int next()
    {
        if (p == end)
            return -1;
        const char ch = *p++;
        if (comment && isBlank(ch))
        {
            while (p < end && isBlank(*p))
                ++p;
            return p == end ? -1 : ' ';
        }
        if (ch == '\r')
        {
            if (p < end && *p == '\n')
                ++p;
            return '\n';
        }
        return static_cast<unsigned char>(ch);
    }

private:
    const char* p;
    const char* end;
    bool comment;
};

bool sameToken(const PNToken& a, const PNToken& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.size() == b.size() && memcmp(a.begin, b.begin, a.size()) == 0)
        return true;
    if (a.kind != PNTokenKind::Literal && a.kind != PNTokenKind::Comment)
        return false;
    Compared x(a);
    Compared y(b);
    for (;;)
    {
        const int c = x.next();
        if (c != y.next())
            return false;
        if (c < 0)
            return true;
    }
}

bool isBrace(const PNToken& token, char brace)
{
    return token.kind == PNTokenKind::Punctuator && !token.inDirective && token.is(brace);
}

bool isWord(const PNToken& token, const char* word)
{
    return token.kind == PNTokenKind::Word && token.size() == strlen(word)
           && memcmp(token.begin, word, token.size()) == 0;
}

// A brace added or removed must open the statement of a header (after its
// parenthesis, else or do) ...
bool opensStatement(const PNToken& before)
{
    return !before.inDirective
           && ((before.kind == PNTokenKind::Punctuator && before.is(')')) || isWord(before, "else")
               || isWord(before, "do"));
}

// ... and close it after its end.
bool endsStatement(const PNToken& before)
{
    return !before.inDirective && before.kind == PNTokenKind::Punctuator
           && (before.is(';') || before.is('}'));
}

// A token as a message shows it: white space runs as one blank, cut when long.
std::string shown(const char* begin, const char* end, PNTokenKind kind)
{
    if (kind == PNTokenKind::DirectiveEnd)
        return "\\n";
    std::string text;
    for (const char* q = begin; q < end; ++q)
    {
        if (isBlank(*q))
        {
            if (!text.empty() && text.back() != ' ')
                text.push_back(' ');
        }
        else
            text.push_back(*q);
        if (text.size() > SHOWN_LENGTH)
        {
            text.resize(SHOWN_LENGTH);
            text += "...";
            break;
        }
    }
    return text;
}

std::string shown(const PNToken& token)
{
    return shown(token.begin, token.end, token.kind);
}

// "\"a\" became \"b\"" for two texts; when both are long, each is shown
// from a little before the first byte that differs.
std::string became(const char* a, const char* aEnd, PNTokenKind aKind, const char* b, const char* bEnd,
                   PNTokenKind bKind)
{
    size_t same = 0;
    while (a + same < aEnd && b + same < bEnd && a[same] == b[same])
        ++same;
    std::string lead;
    if (same > SHOWN_LENGTH / 2 && aKind != PNTokenKind::DirectiveEnd && bKind != PNTokenKind::DirectiveEnd)
    {
        const size_t skip = same - SHOWN_LENGTH / 4;
        a += skip;
        b += skip;
        lead = "...";
    }
    return "\"" + lead + shown(a, aEnd, aKind) + "\" became \"" + lead + shown(b, bEnd, bKind) + "\"";
}

PNTokenCheckResult failure(size_t line, std::string message)
{
    PNTokenCheckResult result;
    result.ok = false;
    result.line = line;
    result.message = std::move(message);
    return result;
}

PNTokenCheckResult lost(const PNToken& token)
{
    return failure(token.line, "\"" + shown(token) + "\" was lost");
}

PNTokenCheckResult added(const PNToken& token, size_t line)
{
    return failure(line, "\"" + shown(token) + "\" was added");
}

// The difference at in.cur and out.cur, named as a loss, an addition or a
// change by what follows each.
PNTokenCheckResult difference(const Reader& in, const Reader& out)
{
    const PNToken& a = in.cur;
    const PNToken& b = out.cur;
    if (b.kind == PNTokenKind::End)
        return lost(a);
    if (a.kind == PNTokenKind::End)
        return added(b, a.line);
    Reader inAhead = in;
    inAhead.advance();
    if (sameToken(inAhead.cur, b))
        return lost(a);
    Reader outAhead = out;
    outAhead.advance();
    if (sameToken(a, outAhead.cur))
        return added(b, a.line);
    return failure(a.line, became(a.begin, a.end, a.kind, b.begin, b.end, b.kind));
}

// Plain code characters, the stuff a split or a join is made of.
bool isPlain(const PNToken& token)
{
    return token.kind != PNTokenKind::End && token.kind != PNTokenKind::DirectiveEnd;
}

// Whether the tokens from in.cur and out.cur are the same characters cut
// into tokens differently (a split or a join). If so, in and out are left
// at the last token of each span and inTokens, outTokens count them.
bool sameCharacters(Reader& in, Reader& out, int& inTokens, int& outTokens)
{
    inTokens = 1;
    outTokens = 1;
    const char* ip = in.cur.begin;
    const char* op = out.cur.begin;
    for (;;)
    {
        while (ip < in.cur.end && op < out.cur.end)
        {
            if (*ip++ != *op++)
                return false;
        }
        const bool inDone = ip == in.cur.end;
        const bool outDone = op == out.cur.end;
        if (inDone && outDone)
            return inTokens + outTokens > 2;
        Reader& side = inDone ? in : out;
        int& count = inDone ? inTokens : outTokens;
        if (++count > SPAN_TOKENS)
            return false;
        side.advance();
        if (!isPlain(side.cur))
            return false;
        (inDone ? ip : op) = side.cur.begin;
    }
}

bool onlyCloser(const char* begin, const char* end)
{
    for (const char* q = begin; q < end; ++q)
    {
        if (*q != '>' && !isBlank(*q))
            return false;
    }
    return true;
}

// Pairs the comments both texts have passed, in order.
PNTokenCheckResult matchComments(Reader& in, Reader& out)
{
    while (!in.comments.empty() && !out.comments.empty())
    {
        const PNToken& a = in.comments.front();
        const PNToken& b = out.comments.front();
        if (!sameToken(a, b))
        {
            if (sameToken(in.comments.second(), b))
                return lost(a);
            if (sameToken(a, out.comments.second()))
                return added(b, a.line);
            return failure(a.line, became(a.begin, a.end, a.kind, b.begin, b.end, b.kind));
        }
        in.comments.pop();
        out.comments.pop();
    }
    return PNTokenCheckResult();
}

// The number of bytes, up to the end of either, that a and b have alike.
size_t sameBytes(const char* a, const char* aEnd, const char* b, const char* bEnd)
{
    const size_t most = static_cast<size_t>(std::min(aEnd - a, bEnd - b));
    size_t n = 0;
    while (n + sizeof(uint64_t) <= most)
    {
        uint64_t x;
        uint64_t y;
        memcpy(&x, a + n, sizeof x);
        memcpy(&y, b + n, sizeof y);
        if (x != y)
            break;
        n += sizeof x;
    }
    while (n < most && a[n] == b[n])
        ++n;
    return n;
}

inline bool isSpaceOrLineEnd(char ch, bool& lineEnd)
{
    if (ch == '\n' || ch == '\r')
    {
        lineEnd = true;
        return true;
    }
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

// How the formatted text lies against the source where both hold the same
// bytes: the formatted text's place for a place in the source, counted by
// offsets from the start of each (the texts are apart in memory).
class Alignment
{
public:
    Alignment(const PNTokenLexer& source, const PNTokenLexer& formatted)
        : sourceBegin(source.begin()), formattedBegin(formatted.begin()), formattedEnd(formatted.end())
    {
    }

    void set(const char* sourceAt, const char* formattedAt)
    {
        shift = (formattedAt - formattedBegin) - (sourceAt - sourceBegin);
    }

    // The formatted text's place for at, or null past its end.
    const char* operator()(const char* at) const
    {
        const ptrdiff_t offset = (at - sourceBegin) + shift;
        return offset >= 0 && offset <= formattedEnd - formattedBegin ? formattedBegin + offset : nullptr;
    }

private:
    const char* sourceBegin;
    const char* formattedBegin;
    const char* formattedEnd;
    ptrdiff_t shift = 0;
};

// Whether the source's token, which lies within the bytes alike, is
// followed by white space in the formatted text. The lexer cut it at its
// end in the source: the formatted text, with the same bytes up to there
// and white space after, is cut there too, whatever followed in the source.
// Not so for a literal, whose raw delimiter is looked for further on.
bool endsAtWhiteSpace(const Reader& in, const Reader& out, const Alignment& align, const char* runEnd)
{
    const PNToken& token = in.cur;
    if (token.end > runEnd || token.kind == PNTokenKind::Literal || token.kind == PNTokenKind::DirectiveEnd)
        return false;
    const char* const after = align(token.end);
    bool lineEnd = false;
    return after != nullptr && after < out.lexer.end() && isSpaceOrLineEnd(*after, lineEnd);
}

// The bytes alike ended within the source's next token or its look-ahead,
// from being the last place both texts were known to be alike (align tells
// the formatted text's place). Where they part only by the white space
// before that token, and the token and its look-ahead follow alike, the
// same bytes go on from there: align and runEnd are set anew. White space
// may be added or changed, not removed (tokens could join), nor a line end
// added or removed in a directive line or before a '#'.
bool acrossWhiteSpace(const Reader& in, const PNTokenLexer::Position& from, const char* formattedEnd,
                      Alignment& align, const char*& runEnd)
{
    const char* const sourceEnd = in.lexer.end();
    const PNToken& token = in.cur;
    const char* ip = from.at;
    const char* const outFrom = align(from.at);
    const char* op = outFrom;
    bool inLineEnd = false;
    bool outLineEnd = false;
    while (ip < sourceEnd && isSpaceOrLineEnd(*ip, inLineEnd))
        ++ip;
    while (op < formattedEnd && isSpaceOrLineEnd(*op, outLineEnd))
        ++op;
    // A comment, a splice or the end of a directive line lies between.
    if (ip != token.begin)
        return false;
    if (op == outFrom && ip != from.at)
        return false;
    if (inLineEnd != outLineEnd && (from.directive || *ip == '#'))
        return false;
    const size_t same = sameBytes(ip, sourceEnd, op, formattedEnd);
    if (same < token.size())
        return false;
    // The token is cut alike where its look-ahead is alike, where white
    // space follows it in the formatted text (see endsAtWhiteSpace), or
    // where both texts end with it.
    bool lineEnd = false;
    const char* const after = op + token.size();
    if (same < token.size() + in.lexer.lookAheadOf(token)
        && !(token.kind != PNTokenKind::Literal && after < formattedEnd && isSpaceOrLineEnd(*after, lineEnd))
        && !(ip + same == sourceEnd && op + same == formattedEnd))
        return false;
    align.set(ip, op);
    runEnd = ip + same;
    return true;
}

// Both readers stand on the same token, in the same state, with no comment
// waiting. Where the texts go on with the same bytes, their tokens are the
// same: only the source is cut into tokens there, and the formatted text's
// reader is set on the tokens found. Both end on their next token, at least
// one read afresh; braces passed count in both depths. Plain code is passed
// without tokens (PNTokenLexer::skim); where braces may be added or removed,
// the token before the end of the bytes alike is still cut, for the rule on
// the token before an added brace.
void followSameBytes(Reader& in, Reader& out, long& inDepth, long& outDepth, bool braces)
{
    PNTokenLexer::Position from = in.lexer.position();
    const PNTokenLexer::Position outFrom = out.lexer.position();
    if (from.directive != outFrom.directive || from.lineStart != outFrom.lineStart)
    {
        in.advance();
        out.advance();
        return;
    }
    Alignment align(in.lexer, out.lexer);
    align.set(from.at, outFrom.at);
    const char* runEnd = from.at + sameBytes(from.at, in.lexer.end(), outFrom.at, out.lexer.end());
    const char* scanned = from.at;
    PNTokenLexer::Position rewind;
    for (;;)
    {
        // Plain code needs no tokens at all.
        long depth = 0;
        bool passedCode = false;
        if (in.lexer.at() >= scanned && in.lexer.skim(runEnd, braces, scanned, depth, rewind, passedCode))
        {
            from = in.lexer.position();
            inDepth += depth;
            outDepth += depth;
            // Past code, the token before is not known here; it is cut again
            // below if it is needed. Past a directive line only, it stays.
            if (passedCode)
            {
                in.cur = PNToken();
                in.prev = PNToken();
            }
        }
        in.advance();
        const PNToken& token = in.cur;
        if (token.kind == PNTokenKind::End)
            break;
        if (runEnd - token.end < static_cast<ptrdiff_t>(in.lexer.lookAheadOf(token))
            && !endsAtWhiteSpace(in, out, align, runEnd)
            && !acrossWhiteSpace(in, from, out.lexer.end(), align, runEnd))
            break;
        // The comments passed lie in the same bytes: they pair.
        in.comments.clear();
        if (token.kind == PNTokenKind::Punctuator)
        {
            if (isBrace(token, '{'))
            {
                ++inDepth;
                ++outDepth;
            }
            else if (isBrace(token, '}'))
            {
                --inDepth;
                --outDepth;
            }
        }
        from = in.lexer.position();
    }
    // The token before, passed by a skim, is wanted where it may lead a
    // brace to add or remove.
    if (in.prev.kind == PNTokenKind::End && rewind.at != nullptr)
    {
        PNTokenLexer again = in.lexer;
        again.resume(rewind, rewind.at);
        for (PNToken token = again.next(); token.kind != PNTokenKind::End && token.begin < from.at;
             token = again.next())
        {
            if (token.kind != PNTokenKind::Comment && !token.inDirective)
                in.prev = token;
        }
    }
    // The formatted text's reader takes on where the same bytes were last
    // known to give the same tokens. Its token before is the source's, the
    // same bytes (only its kind and bytes are asked for).
    out.prev = in.prev;
    out.lexer.resume(from, align(from.at));
    out.read();
}

PNTokenCheckResult check(const char* source, size_t sourceLength, const char* formatted,
                             size_t formattedLength, const PNTokenCheckFacts& facts)
{
    Reader in(source, sourceLength, facts.fileType);
    Reader out(formatted, formattedLength, facts.fileType);
    // The brace depth of each side, and the depths at which braces were
    // added to the output or removed from the source: their closers must
    // follow at the same depth.
    long inDepth = 0;
    long outDepth = 0;
    std::vector<long> addedAt;
    std::vector<long> removedAt;
    size_t addedLine = 0;  // the line of the last brace added or removed
    size_t removedLine = 0;
    for (;;)
    {
        PNTokenCheckResult comments = matchComments(in, out);
        if (!comments.ok)
            return comments;
        const PNToken& a = in.cur;
        const PNToken& b = out.cur;
        if (a.kind == PNTokenKind::End && b.kind == PNTokenKind::End)
        {
            if (!in.comments.empty())
                return lost(in.comments.front());
            if (!out.comments.empty())
                return added(out.comments.front(), a.line);
            // A brace added or removed whose partner never came.
            if (!addedAt.empty())
                return failure(addedLine, "\"{\" was added");
            if (!removedAt.empty())
                return failure(removedLine, "\"{\" was lost");
            return PNTokenCheckResult();
        }
        if (!addedAt.empty() && isBrace(b, '}') && addedAt.back() == outDepth - 1)
        {
            if (!endsStatement(out.prev))
                return added(b, a.line);
            addedAt.pop_back();
            --outDepth;
            out.advance();
            continue;
        }
        if (!removedAt.empty() && isBrace(a, '}') && removedAt.back() == inDepth - 1)
        {
            if (!endsStatement(in.prev))
                return lost(a);
            removedAt.pop_back();
            --inDepth;
            in.advance();
            continue;
        }
        if (sameToken(a, b))
        {
            if (isBrace(a, '{'))
            {
                ++inDepth;
                ++outDepth;
            }
            else if (isBrace(a, '}'))
            {
                --inDepth;
                --outDepth;
            }
            if (addedAt.empty() && removedAt.empty() && in.comments.empty() && out.comments.empty())
                followSameBytes(in, out, inDepth, outDepth, facts.bracesMayChange);
            else
            {
                in.advance();
                out.advance();
            }
            continue;
        }
        if (facts.bracesMayChange)
        {
            if (isBrace(b, '{') && opensStatement(out.prev))
            {
                addedAt.push_back(outDepth++);
                addedLine = a.line;
                out.advance();
                continue;
            }
            if (isBrace(a, '{') && opensStatement(in.prev))
            {
                removedAt.push_back(inDepth++);
                removedLine = a.line;
                in.advance();
                continue;
            }
        }
        if (isPlain(a) && isPlain(b))
        {
            Reader inSpan = in;
            Reader outSpan = out;
            int inTokens = 0;
            int outTokens = 0;
            if (sameCharacters(inSpan, outSpan, inTokens, outTokens))
            {
                const char* inEnd = inSpan.cur.end;
                const char* outEnd = outSpan.cur.end;
                // close-templates: "> >" may become ">>".
                if (facts.closeTemplates && inTokens > outTokens && onlyCloser(a.begin, inEnd))
                {
                    in = inSpan;
                    out = outSpan;
                    in.advance();
                    out.advance();
                    continue;
                }
                return failure(a.line, became(a.begin, inEnd, a.kind, b.begin, outEnd, b.kind));
            }
        }
        return difference(in, out);
    }
}

} // namespace

PNTokenCheckResult checkTokens(const char* source, size_t sourceLength, const char* formatted,
                               size_t formattedLength, const PNTokenCheckFacts& facts) noexcept
{
    try
    {
        return check(source, sourceLength, formatted, formattedLength, facts);
    }
    catch (const std::bad_alloc&)
    {
        // Only a message or the brace depths could not be stored: the
        // texts are not proven equal.
        PNTokenCheckResult result;
        result.ok = false;
        return result;
    }
}

} // namespace pelorn
