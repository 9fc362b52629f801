// PNFormatter: look-ahead detectors. Decisions that need text lying ahead of
// the character being handled: whether a "<" opens a template argument list,
// whether a brace after static or a C# property opens a block, whether a
// struct body uses access modifiers, which program text follows a comment;
// and the hook that keeps the brace stack consistent across #if and #else.
// A detector that reads further lines through the line source closes its
// look-ahead run with one peekReset before it returns.
#include "formatter/PNFormatter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "source/PNSourceIterator.h"

namespace pelorn
{

namespace
{

// The word at index (a run of name characters) equals upperWord in any
// letter case; wordEnd receives the index after the word.
template<typename IsNameChar>
bool wordEqualsIgnoringCase(const std::string& line, size_t index, const char* upperWord,
                            IsNameChar isNameChar, size_t& wordEnd)
{
	size_t end = index;
	while (end < line.length() && isNameChar(line[end]))
		++end;
	wordEnd = end;
	size_t i = 0;
	for (; upperWord[i] != '\0'; ++i)
	{
		if (index + i >= end)
			return false;
		const int upper = std::toupper(static_cast<unsigned char>(line[index + i]));
		if (upper != static_cast<unsigned char>(upperWord[i]))
			return false;
	}
	return index + i == end;
}

// The characters the struct access scan passes in code without a test: all
// but 'p', '$' and '@' (names in Java and C#), the braces, '/', the quotes
// and the backslash. Of the words only those that begin with 'p' can be an
// access modifier; the other name characters, at a word's start or within
// it, are passed as the word would be. A 'p' within a word stops the pass
// but follows a name character, so it begins no word and is passed in turn.
constexpr char structScanStops[] = "p$@{}/\"\\'";

constexpr std::array<bool, 256> buildStructScanPassed()
{
	std::array<bool, 256> passed{};
	for (int c = 0; c < 256; ++c)
		passed[static_cast<size_t>(c)] = true;
	for (const char* p = structScanStops; *p != '\0'; ++p)
		passed[static_cast<unsigned char>(*p)] = false;
	return passed;
}

constexpr std::array<bool, 256> structScanPassed = buildStructScanPassed();

// The first index from i on of a character structScanPassed does not pass,
// or the text's length. From a passed character, sixteen bytes at a time are
// compared with the nine stopping characters while a whole block remains;
// the bytes after the last whole block are passed one by one.
size_t structScanStop(const std::string& text, size_t i)
{
	const size_t length = text.length();
	const char* const data = text.data();
#if defined(__SSE2__)
	if (i + 16 <= length && structScanPassed[static_cast<unsigned char>(data[i])])
	{
		const auto stopsAt = [data](size_t block) {
			const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
			__m128i hits = _mm_setzero_si128();
#pragma GCC unroll 9
			for (size_t k = 0; k + 1 < sizeof structScanStops; ++k)
				hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(structScanStops[k])));
			return static_cast<unsigned>(_mm_movemask_epi8(hits));
		};
		for (; i + 16 <= length; i += 16)
		{
			const unsigned hits = stopsAt(i);
			if (hits != 0)
				return i + static_cast<size_t>(__builtin_ctz(hits));
		}
	}
#endif
	while (i < length && structScanPassed[static_cast<unsigned char>(data[i])])
		++i;
	return i;
}

}  // namespace

// The first program text, from firstLine on and then on the following input
// lines, that is neither blank nor a comment.
std::string PNFormatter::peekNextText(const std::string& firstLine, bool endOnEmptyLine,
                                      bool resetPeek, size_t firstFrom) const
{
	const size_t npos = std::string::npos;
	bool isFirst = true;
	bool needReset = resetPeek;
	bool isInComment_ = false;
	std::string nextLineText;
	const std::string* line = &firstLine;
	size_t firstChar = npos;
	size_t from = firstFrom;    // where the text of the line looked at begins

	while (true)
	{
		if (!isFirst)
		{
			if (!lineSource->hasMoreLines())
				break;
			lineSource->peekNextLineInto(nextLineText);
			line = &nextLineText;
			needReset = true;
		}
		isFirst = false;

		firstChar = findNonBlank(*line, from);
		from = 0;
		if (firstChar == npos)
		{
			if (endOnEmptyLine && !isInComment_)
				break;
			continue;
		}
		if (isPairAt(*line, firstChar, '/', '*'))
		{
			firstChar += 2;
			isInComment_ = true;
		}
		if (isInComment_)
		{
			firstChar = findCommentClose(*line, firstChar);
			if (firstChar == npos)
				continue;    // the comment goes on on the next line
			isInComment_ = false;
			firstChar = findNonBlank(*line, firstChar + 2);
			if (firstChar == npos)
				continue;
		}
		if (isPairAt(*line, firstChar, '/', '/'))
			continue;
		break;
	}

	if (needReset)
		lineSource->peekReset();
	if (firstChar == npos)
		return std::string();
	return line->substr(firstChar);
}

// The index of searchChar in line from searchStart, outside comments and
// literals and before any opening brace, or npos.
size_t PNFormatter::findNextChar(const std::string& line, char searchChar, int searchStart) const
{
	const size_t npos = std::string::npos;
	std::string closer;
	bool escapes = false;
	const size_t lineLength = line.length();

	for (size_t i = searchStart < 0 ? 0 : static_cast<size_t>(searchStart); i < lineLength; ++i)
	{
		if (isPairAt(line, i, '/', '/'))
			return npos;
		if (isPairAt(line, i, '/', '*'))
		{
			const size_t endComment = findCommentClose(line, i + 2);
			if (endComment == npos)
				return npos;
			i = endComment + 2;
			if (i >= lineLength)
				return npos;
		}
		if (line[i] == '"' || (line[i] == '\'' && !isDigitSeparator(line, i)))
		{
			size_t bodyStart = 0;
			if (line[i] == '"' && findRawQuoteOpener(line, i, closer, escapes, bodyStart))
			{
				const size_t end = findRawQuoteEnd(line, bodyStart, closer, escapes);
				if (end == npos)
					return npos;
				i = end - 1;    // on the closing quote
			}
			else if (bool verbatim = false;
			         line[i] == '"' && isSharpStyle() && opensInterpolatedString(line, i, verbatim))
			{
				// an interpolated string, the literals in its holes included
				const size_t end = findInterpolatedStringEnd(line, i, verbatim);
				if (end == npos)
					return npos;
				i = end - 1;
			}
			else
			{
				const char quote = line[i];
				while (true)
				{
					const size_t endQuote = line.find(quote, i + 1);
					if (endQuote == npos)
						return npos;
					i = endQuote;
					// an escaped quote does not count, unless its backslash is escaped
					if (line[endQuote - 1] != '\\' || line[endQuote - 2] == '\\')
						break;
				}
			}
		}
		if (line[i] == searchChar)
			return i;
		if (line[i] == '{')
			return npos;
	}
	return npos;
}

// Called at a "<": sets isInTemplate and templateDepth when it opens a
// template argument list. The scan from a "<" ends at the ">" that closes it,
// at a ")" with no "(" after the "<", or at a character no template argument
// list holds; a list the line's end leaves open is followed on the next lines
// (continueTemplateWalk). The answers for all the "<" of a stretch come from
// one pass over it (scanTemplateStretch), so a line full of "<" is not
// rescanned to its end at each of them.
void PNFormatter::checkIfTemplateOpener()
{
	const size_t start = static_cast<size_t>(charIndex);
	TemplateScan& scan = templateScan;
	TemplateWalk walk;
	const bool kept = scan.edits == currentLineEdits && start >= scan.begin && start < scan.end;
	if (kept || !findTemplateAnswerNearby(start, walk))
	{
		if (!kept)
			scanTemplateStretch(start);
		const size_t k = start - scan.begin;
		const size_t span = scan.end - scan.begin;
		walk.answer = scan.answers[k];
		walk.depth = scan.depths[k];
		walk.parens = scan.parens[span] - scan.parens[k];
		walk.openers = scan.openers[span] - scan.openers[k];
	}
	if (walk.answer == kNoTemplateStart)
	{
		isInTemplate = false;    // <=, <<= and a "<" at the end of the line
		return;
	}
	// Undecided with '<' still open: the line ended inside the list.
	if (walk.answer == kKeep && walk.depth > 0)
		continueTemplateWalk(walk);
	// The scan counts in templateDepth: a '<' it refuses or leaves undecided
	// leaves the count of '<' it had not seen closed, so that a "&&" inside
	// (as in "R<T&&>") is taken for no binary operator.
	templateDepth = walk.depth;
	isInTemplate = walk.answer > 0;
}

// The scan of a '<' whose line ended inside its list, on over the text of
// the next lines with the counts it had at the line's end.
void PNFormatter::continueTemplateWalk(TemplateWalk& walk)
{
	const std::string& tail = templateTailText();
	const size_t length = tail.length();
	for (size_t i = 0; i < length; ++i)
	{
		const char ch = tail[i];
		if (ch == '\n')
			continue;
		if (!continuesTemplateStretch(tail, i))
		{
			walk.answer = kNotTemplate;
			return;
		}
		if (ch == '<')
		{
			++walk.depth;
			++walk.openers;
		}
		else if (ch == '>')
		{
			if (--walk.depth == 0)
			{
				walk.answer = walk.parens == 0 ? walk.openers : kKeep;
				walk.depth = walk.answer;
				return;
			}
		}
		else if (ch == '(')
		{
			++walk.parens;
		}
		else if (ch == ')' && --walk.parens < 0)
		{
			walk.answer = kNotTemplate;
			return;
		}
	}
	// Undecided within the limit: not a template, as at the input's end.
}

// The text of the lines after the current one, read once per line.
const std::string& PNFormatter::templateTailText()
{
	TemplateTail& tail = templateTail;
	if (tail.filled && tail.linesRead == sourceLinesRead)
		return tail.text;
	tail.filled = true;
	tail.linesRead = sourceLinesRead;
	tail.text.clear();
	bool peeked = false;
	while (tail.text.length() < kTemplateTailLimit && lineSource->hasMoreLines())
	{
		lineSource->peekNextLineInto(tail.line);
		peeked = true;
		tail.text.push_back('\n');
		tail.text.append(tail.line, 0, kTemplateTailLimit - std::min(kTemplateTailLimit, tail.text.length()));
	}
	if (peeked)
		lineSource->peekReset();
	return tail.text;
}

// The answer scanTemplateStretch would find for the "<" at start, found by
// one walk from it when the walk decides within a few characters: at the
// first "=" or other character that is no "<" or blank, at the ">" that
// brings the angle count back, at the ")" that takes the paren count below
// its start, or at the stretch's end. False when the walk is longer: the
// whole stretch is then scanned once for all its "<".
bool PNFormatter::findTemplateAnswerNearby(size_t start, TemplateWalk& walk) const
{
	const std::string& line = currentLine;
	const size_t lineLength = line.length();
	const size_t walkLimit = 96;
	if (start >= lineLength || line[start] != '<')
		return false;
	bool otherSeen = false;
	int angles = 0;
	int parens = 0;
	int openers = 0;
	for (size_t i = start; i < lineLength && i - start < walkLimit; ++i)
	{
		if (!continuesTemplateStretch(line, i))
		{
			// The stretch ends here, at a character that is no "=".
			walk.answer = kNotTemplate;
			walk.depth = angles;
			return true;
		}
		const char ch = line[i];
		if (!otherSeen && ch != '<' && ch != ' ' && ch != '\t')
		{
			if (ch == '=')
			{
				walk.answer = kNoTemplateStart;
				return true;
			}
			otherSeen = true;
		}
		if (ch == '<')
		{
			++angles;
			++openers;
		}
		else if (ch == '>')
		{
			if (--angles == 0)
			{
				walk.answer = parens == 0 ? openers : kKeep;
				walk.depth = parens == 0 ? openers : 0;
				return true;
			}
		}
		else if (ch == '(')
		{
			++parens;
		}
		else if (ch == ')')
		{
			if (--parens < 0)
			{
				walk.answer = kNotTemplate;
				walk.depth = angles;
				return true;
			}
		}
	}
	if (lineLength - start > walkLimit)
		return false;
	// The stretch runs to the line's end.
	walk.answer = otherSeen ? kKeep : kNoTemplateStart;
	walk.depth = angles;
	walk.parens = parens;
	walk.openers = openers;
	return true;
}

// Fills templateScan with the answers for the "<" from start to the first
// character that ends every scan. With the counts of "<" minus ">" and of "("
// minus ")" from the stretch's beginning, the ">" closing the "<" at i is the
// first later index where the angle count is back at its value at i, and the
// ")" with no "(" is the first where the paren count drops below its value.
void PNFormatter::scanTemplateStretch(size_t start)
{
	TemplateScan& scan = templateScan;
	const std::string& line = currentLine;
	const size_t lineLength = line.length();

	size_t end = start;
	while (end < lineLength && continuesTemplateStretch(line, end))
		++end;

	scan.edits = currentLineEdits;
	scan.begin = start;
	scan.end = end;

	// counts before each index of [start, end]
	const size_t span = end - start;
	scan.angles.resize(span + 1);
	scan.parens.resize(span + 1);
	scan.openers.resize(span + 1);
	int angles = 0;
	int parens = 0;
	int openers = 0;
	for (size_t k = 0; k < span; ++k)
	{
		scan.angles[k] = angles;
		scan.parens[k] = parens;
		scan.openers[k] = openers;
		const char ch = line[start + k];
		if (ch == '<')
		{
			++angles;
			++openers;
		}
		else if (ch == '>')
		{
			--angles;
		}
		else if (ch == '(')
		{
			++parens;
		}
		else if (ch == ')')
		{
			--parens;
		}
	}
	scan.angles[span] = angles;
	scan.parens[span] = parens;
	scan.openers[span] = openers;

	// nextAngle[v + span], nextParen[v + span]: the least index k seen so far
	// (going backwards) whose count is v; span + 1 when there is none
	const int none = static_cast<int>(span) + 1;
	const int offset = static_cast<int>(span);
	scan.nextAngle.assign(2 * span + 2, none);
	scan.nextParen.assign(2 * span + 2, none);
	scan.answers.resize(span);
	scan.depths.resize(span);
	const int atEnd = (end < lineLength) ? kNotTemplate : kKeep;
	size_t firstOther = end;    // first index not in "< \t" from k on
	scan.nextAngle[static_cast<size_t>(scan.angles[span] + offset)] = static_cast<int>(span);
	scan.nextParen[static_cast<size_t>(scan.parens[span] + offset)] = static_cast<int>(span);
	for (size_t k = span; k-- > 0;)
	{
		const char ch = line[start + k];
		if (ch != '<' && ch != ' ' && ch != '\t')
			firstOther = start + k;
		if (ch == '<')
		{
			int answer = atEnd;
			// the scan stops at the stretch's end unless something comes first
			int depth = scan.angles[span] - scan.angles[k];
			if (firstOther >= lineLength || line[firstOther] == '=')
			{
				answer = kNoTemplateStart;
			}
			else
			{
				const int closer = scan.nextAngle[static_cast<size_t>(scan.angles[k] + offset)];
				const int paren = (scan.parens[k] - 1 + offset >= 0)
				                  ? scan.nextParen[static_cast<size_t>(scan.parens[k] - 1 + offset)]
				                  : none;
				if (closer < paren && closer != none)
				{
					const size_t after = static_cast<size_t>(closer);
					answer = (scan.parens[after] == scan.parens[k])
					         ? scan.openers[after] - scan.openers[k]
					         : kKeep;
					depth = answer == kKeep ? 0 : answer;
				}
				else if (paren != none)
				{
					answer = kNotTemplate;
					depth = scan.angles[static_cast<size_t>(paren)] - scan.angles[k];
				}
			}
			scan.depths[k] = depth;
			scan.answers[k] = answer;
		}
		scan.nextAngle[static_cast<size_t>(scan.angles[k] + offset)] = static_cast<int>(k);
		scan.nextParen[static_cast<size_t>(scan.parens[k] + offset)] = static_cast<int>(k);
	}
}

// Called at the "#" of a preprocessor line. A brace opened in both branches of
// a conditional is counted once: #else cuts the brace stack back to its size
// at the latest #if.
void PNFormatter::processPreprocessor()
{
	const size_t preproc = findNonBlank(currentLine, static_cast<size_t>(charIndex) + 1);
	if (preproc == std::string::npos)
		return;

	// The directive's name is compared in place.
	const auto nameIs = [this, preproc](const char* name, size_t length)
	{
		return currentLine.length() - preproc >= length
		       && std::memcmp(currentLine.data() + preproc, name, length) == 0;
	};
	if (nameIs("if", 2))
	{
		preprocBracketDepth = static_cast<int>(bracketTypeStack->size());
	}
	else if (nameIs("else", 4) && preprocBracketDepth > 0)
	{
		const size_t depth = static_cast<size_t>(preprocBracketDepth);
		while (bracketTypeStack->size() > depth && bracketTypeStack->size() > 1)
			bracketTypeStack->pop_back();
	}
}

// The statement at index begins with the words exec sql, in any letter case.
bool PNFormatter::isExecSQL(const std::string& line, size_t index) const
{
	if (index >= line.length() || (line[index] != 'e' && line[index] != 'E'))
		return false;
	auto isNameChar = [this](char ch) { return isLegalNameChar(ch); };
	size_t wordEnd = index;
	if (!isCharPotentialHeader(line, index)
	        || !wordEqualsIgnoringCase(line, index, "EXEC", isNameChar, wordEnd))
		return false;
	const size_t next = findNonBlank(line, wordEnd);
	if (next == std::string::npos || !isCharPotentialHeader(line, next))
		return false;
	return wordEqualsIgnoringCase(line, next, "SQL", isNameChar, wordEnd);
}

// Called at the "{" of a struct: its body, at any depth, holds public, private
// or protected before the brace that closes it.
bool PNFormatter::isStructAccessModified(const std::string& line, size_t index) const
{
	const size_t npos = std::string::npos;
	if (!lineSource->hasMoreLines())
		return false;    // nothing is examined

	// A struct nested in one scanned before on this line: that scan found the
	// answer for every brace it passed, which holds while the text that
	// decided it is unchanged (a scan from the brace reads nothing before it).
	if (&line == &currentLine && !structScanAnswers.empty()
	        && structScanLineLength == line.length()
	        && index >= structScanAnswers.front().index)
	{
		auto found = std::lower_bound(structScanAnswers.begin(), structScanAnswers.end(),
		                              StructScanAnswer{index, false, 0});
		if (found != structScanAnswers.end() && found->index == index
		        && ((structScanEdits == currentLineEdits
		             && std::min(found->decidedEnd, line.length())
		                    <= structScanTextStart + structScanText.length())
		            || line.compare(index, found->decidedEnd - index, structScanText,
		                            index - structScanTextStart, found->decidedEnd - index) == 0))
			return found->answer;
	}

	bool laterAnswer = false;
	if (&line == &currentLine && findLaterStructAnswer(line, index, laterAnswer))
		return laterAnswer;

	// The braces of the first line that the scan is inside of; each one closed
	// on that line before an access modifier was met holds none, and each one
	// still open where one is met on that line holds it. Braces on the later
	// lines are recorded alike.
	const bool recordAnswers = (&line == &currentLine);
	structScanAnswers.clear();
	structScanOpenBraces.clear();
	laterStructOpenBraces.clear();
	if (recordAnswers)
	{
		structScanOpenBraces.push_back(index);
		laterStructAnswers.clear();
		laterStructLines.clear();
	}
	// Where the scan stopped reading its first line.
	size_t firstLineEnd = line.length();
	size_t scanLineNumber = sourceLinesRead;

	bool isFirst = true;
	bool needReset = false;
	bool isInComment_ = false;
	bool isInQuote_ = false;
	bool isInRawQuote = false;
	char quoteChar_ = ' ';
	int bracketCount = 1;
	std::string closer;
	bool escapes = false;
	bool found = false;
	bool foundOnFirstLine = false;
	bool decided = false;
	// The first line is read in place from the character after the brace:
	// the brace before it reads like a line start to every test below.
	std::string peekedText;
	const std::string* textLine = &line;
	size_t scanStart = index + 1;
	// Where the first line's text begins in line: it is copied when no brace
	// stands at index.
	size_t firstLineBase = 0;
	if (index >= line.length() || line[index] != '{')
	{
		peekedText = index + 1 < line.length() ? line.substr(index + 1) : std::string();
		textLine = &peekedText;
		scanStart = 0;
		firstLineBase = index + 1;
	}

	while (!decided && lineSource->hasMoreLines())
	{
		if (isFirst)
			isFirst = false;
		else
		{
			lineSource->peekNextLineInto(peekedText);
			textLine = &peekedText;
			scanStart = 0;
			needReset = true;
			++scanLineNumber;
		}
		const std::string& nextLineText = *textLine;
		const bool onFirstLine = !needReset;
		bool lineKept = false;

		const size_t lineLength = nextLineText.length();
		for (size_t i = scanStart; i < lineLength && !decided; ++i)
		{
			if (isInRawQuote)
			{
				const size_t end = findRawQuoteEnd(nextLineText, i, closer, escapes);
				if (end == npos)
					break;
				isInRawQuote = false;
				i = end - 1;
				continue;
			}
			if (isInQuote_)
			{
				// Only the quote's closer and a backslash before a character
				// the quote holds are looked at.
				while (i < lineLength && nextLineText[i] != quoteChar_ && nextLineText[i] != '\\')
					++i;
				if (i == lineLength)
					break;
			}
			else if (!isInComment_)
			{
				// Blanks, punctuation and name characters but 'p': none of
				// the tests below reacts to them (structScanPassed).
				i = structScanStop(nextLineText, i);
				if (i == lineLength)
					break;
			}
			const char ch = nextLineText[i];
			// A name character in code can only begin or continue a word:
			// none of the tests before the word test reacts to it.
			if (!charclass::has(ch, charclass::NAME) || isInQuote_ || isInComment_)
			{
				if (isWhiteSpace(ch))
					continue;
				// inside a literal a "/*" opens no comment
				if (isInQuote_ && !isInComment_)
				{
					if (ch == '\\')
						++i;
					else if (ch == quoteChar_)
						isInQuote_ = false;
					continue;
				}
				if (isPairAt(nextLineText, i, '/', '*'))
					isInComment_ = true;
				if (isInComment_)
				{
					// The comment's body is passed in one search for its end.
					const size_t commentEnd = findCommentClose(nextLineText, i);
					if (commentEnd == npos)
						break;
					isInComment_ = false;
					i = commentEnd + 1;
					continue;
				}
				if (ch == '\\')
				{
					++i;
					continue;
				}
				if (ch == '"' || (ch == '\'' && !isDigitSeparator(nextLineText, i)))
				{
					size_t bodyStart = 0;
					if (ch == '"' && findRawQuoteOpener(nextLineText, i, closer, escapes, bodyStart))
					{
						isInRawQuote = true;
						i = bodyStart - 1;
						continue;
					}
					isInQuote_ = true;
					quoteChar_ = ch;
					continue;
				}
				if (isPairAt(nextLineText, i, '/', '/'))
					break;
				if (ch == '{')
				{
					++bracketCount;
					if (recordAnswers && onFirstLine)
						structScanOpenBraces.push_back(firstLineBase + i);
					if (recordAnswers && !onFirstLine)
					{
						if (!lineKept)
							laterStructLines.emplace_back(scanLineNumber, nextLineText);
						lineKept = true;
						laterStructOpenBraces.emplace_back(scanLineNumber, i);
					}
				}
				if (ch == '}')
				{
					--bracketCount;
					if (recordAnswers && onFirstLine && !structScanOpenBraces.empty())
					{
						structScanAnswers.push_back(StructScanAnswer{structScanOpenBraces.back(), false,
						                                             firstLineBase + i + 1});
						structScanOpenBraces.pop_back();
					}
					// Braces of later lines are the innermost ones open.
					if (recordAnswers && !onFirstLine && !laterStructOpenBraces.empty())
					{
						laterStructAnswers.push_back(LaterStructAnswer{
						    laterStructOpenBraces.back().first, laterStructOpenBraces.back().second,
						    false});
						laterStructOpenBraces.pop_back();
					}
					if (bracketCount == 0)
					{
						decided = true;    // the struct closed without one
						if (onFirstLine)
							firstLineEnd = firstLineBase + i + 1;
						break;
					}
				}
			}
			if (isCharPotentialHeader(nextLineText, i))
			{
				if (ch == 'p'
				        && (findKeyword(nextLineText, i, PN_PUBLIC)
				            || findKeyword(nextLineText, i, PN_PRIVATE)
				            || findKeyword(nextLineText, i, PN_PROTECTED)))
				{
					found = true;
					foundOnFirstLine = onFirstLine;
					decided = true;
					if (onFirstLine)
					{
						// The keyword tests read up to the first non-blank
						// character after the word and at most a keyword's
						// length from any word before it.
						size_t wordEnd = i;
						while (wordEnd < lineLength && isLegalNameChar(nextLineText[wordEnd]))
							++wordEnd;
						const size_t after = findNonBlank(nextLineText, wordEnd);
						const size_t readEnd = std::max(after == npos ? lineLength : after + 1, i + 10);
						firstLineEnd = firstLineBase + std::min(readEnd, lineLength);
					}
					break;
				}
				while (i + 1 < lineLength && isLegalNameChar(nextLineText[i + 1]))
					++i;
			}
		}
	}

	if (needReset)
		lineSource->peekReset();

	if (recordAnswers)
	{
		// The braces still open hold the modifier when it was found on this
		// line. Answers that depend on the lines after this one are not kept:
		// a later line of the same text may be followed by other lines.
		if (foundOnFirstLine)
		{
			for (size_t open : structScanOpenBraces)
				structScanAnswers.push_back(StructScanAnswer{open, true, firstLineEnd});
		}
		std::sort(structScanAnswers.begin(), structScanAnswers.end());
		structScanTextStart = index;
		structScanLineLength = line.length();
		structScanEdits = currentLineEdits;
		if (index <= line.length())
			structScanText.assign(line, index, firstLineEnd > index ? firstLineEnd - index : 0);
		else
			structScanText.clear();
		// Braces of later lines still open where the modifier was met hold it;
		// those open when the text ended stay unknown.
		if (found)
		{
			for (const auto& open : laterStructOpenBraces)
				laterStructAnswers.push_back(LaterStructAnswer{open.first, open.second, true});
		}
		std::sort(laterStructAnswers.begin(), laterStructAnswers.end());
	}
	return found;
}

// The answer a struct scan begun on an earlier line found for the brace at
// index of currentLine, when the line from that brace on is what the scan
// read there.
bool PNFormatter::findLaterStructAnswer(const std::string& line, size_t index, bool& answer) const
{
	if (currentLineNumber == 0 || laterStructAnswers.empty())
		return false;
	auto text = std::lower_bound(laterStructLines.begin(), laterStructLines.end(),
	                             currentLineNumber,
	                             [](const std::pair<size_t, std::string>& kept, size_t number)
	                             { return kept.first < number; });
	if (text == laterStructLines.end() || text->first != currentLineNumber)
		return false;
	const std::string& scanned = text->second;
	const size_t rest = line.length() - index;
	if (scanned.length() < rest)
		return false;
	const size_t scannedIndex = scanned.length() - rest;
	auto found = std::lower_bound(laterStructAnswers.begin(), laterStructAnswers.end(),
	                              LaterStructAnswer{currentLineNumber, scannedIndex, false});
	if (found == laterStructAnswers.end() || found->lineNumber != currentLineNumber
	        || found->index != scannedIndex)
		return false;
	if (scanned.compare(scannedIndex, std::string::npos, line, index, std::string::npos) != 0)
		return false;
	answer = found->answer;
	return true;
}

// The index in currentLine where the program text after startChar begins,
// when it begins on this line before any comment; npos when peekNextText
// has to find it (a comment comes first, or nothing follows on the line).
size_t PNFormatter::nextTextOnCurrentLine(int startChar) const
{
	const size_t start = static_cast<size_t>(startChar < 0 ? 0 : startChar);
	if (start >= currentLine.length())
		return std::string::npos;
	const size_t first = findNonBlank(currentLine, start);
	if (first == std::string::npos || isPairAt(currentLine, first, '/', '*')
	        || isPairAt(currentLine, first, '/', '/'))
		return std::string::npos;
	return first;
}

// The program text after startChar, from the current line on.
std::string PNFormatter::peekNextTextAfter(int startChar) const
{
	const size_t start = static_cast<size_t>(startChar < 0 ? 0 : startChar);
	return peekNextText(currentLine, false, false, std::min(start, currentLine.length()));
}

// Java: the program text after startChar begins with "{".
bool PNFormatter::isNextCharOpeningBracket(int startChar) const
{
	const size_t first = nextTextOnCurrentLine(startChar);
	if (first != std::string::npos)
		return currentLine[first] == '{';
	const std::string nextText = peekNextTextAfter(startChar);
	return !nextText.empty() && nextText[0] == '{';
}

// C#: the program text after startChar begins with an attribute or with get,
// set, add or remove.
bool PNFormatter::isNextWordSharpNonParenHeader(int startChar) const
{
	// Mostly the text follows on the same line: it is read there in place.
	// The character before it is a blank or the "{", which begins no word.
	const size_t first = nextTextOnCurrentLine(startChar);
	std::string nextText;
	const std::string* text = &currentLine;
	size_t at = first;
	if (first == std::string::npos)
	{
		nextText = peekNextTextAfter(startChar);
		if (nextText.empty())
			return false;
		text = &nextText;
		at = 0;
	}
	if ((*text)[at] == '[')
		return true;
	if (!isCharPotentialHeader(*text, at))
		return false;
	return findKeyword(*text, static_cast<int>(at), PN_GET)
	       || findKeyword(*text, static_cast<int>(at), PN_SET)
	       || findKeyword(*text, static_cast<int>(at), PN_ADD)
	       || findKeyword(*text, static_cast<int>(at), PN_REMOVE);
}

// C#: a catch followed by "(" keeps its parenthesised part like a paren header.
bool PNFormatter::isSharpStyleWithParen(const std::string* header) const
{
	return isSharpStyle() && peekNextChar() == '(' && header == &PN_CATCH;
}

}  // namespace pelorn
