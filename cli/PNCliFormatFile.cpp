// One file: read, decode, format through the driver, compare, encode, write.
#include "PNCliFormatFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "PNCliDiff.h"
#include "PNCliEditScript.h"
#include "PNCliEncoding.h"
#include "PNCliFileIO.h"
#include "formatter/PNFormatter.h"
#include "interface/PNDriver.h"
#include "interface/PNTokenCheckFacts.h"
#include "vocabulary/PNBase.h"

namespace pelorn
{
namespace cli
{

namespace
{

bool endsWith(const std::string& text, const char* suffix)
{
    size_t n = strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Collects the formatted text in one string: the driver joins the lines
// into it itself (gatherInto).
class TextSink : public PNLineSink
{
public:
    TextSink(std::string& outArg, int fileTypeArg, const char* lineEndArg)
        : out(outArg), fileType(fileTypeArg)
    {
        gatherInto = &out;
        gatherLineEnd = lineEndArg;
    }

    void configure(PNFormatter& formatter) override
    {
        if (!formatter.getModeManuallySet())
        {
            if (fileType == FT_JAVA)
                formatter.setJavaStyle();
            else if (fileType == FT_SHARP)
                formatter.setSharpStyle();
            else
                formatter.setCStyle();
        }
        facts = tokenCheckFacts(formatter);
    }

    // What the token check needs of the options, known once they are applied.
    PNTokenCheckFacts facts;

    // Not called while gatherInto is set; they do what the driver does.
    void appendLine(const std::string& line) override
    {
        out += line;
        gatheredLastLineEmpty = line.empty();
    }

    void appendLineEnd(const char* end) override
    {
        out += gatherLineEnd != nullptr ? gatherLineEnd : end;
        ++gatheredLineEnds;
    }

    size_t lines() const { return gatheredLineEnds + (gatheredLastLineEmpty ? 0 : 1); }

private:
    std::string& out;
    int fileType;
};

}  // namespace

int fileTypeFor(const std::string& path)
{
    if (endsWith(path, ".java"))
        return FT_JAVA;
    if (endsWith(path, ".cs"))
        return FT_SHARP;
    return FT_C;
}

size_t formatBytes(const char* text, size_t size, const std::string& optionsText, int fileType,
                   const char* lineEnd, bool verify, std::string& out, Refusal& refusal,
                   const PNLineSet* lines)
{
    refusal = Refusal();
    out.clear();
    out.reserve(size + size / 4 + 256);
    TextSink sink(out, fileType, lineEnd);
    if (!formatText(text, size, optionsText, sink, lines))
    {
        refusal.reason = Refusal::Reason::TooLarge;
        std::string().swap(out);
        return 0;
    }
#ifdef PELORN_FORGED_OUTPUT
    // A test build of the tool: the text is changed as a faulty rule would
    // change it, to prove that the check refuses it.
    for (size_t at = out.find("&&"); at != std::string::npos; at = out.find("&&", at + 3))
        out.replace(at, 2, "& &");
#endif
    if (verify)
    {
        PNTokenCheckResult check = checkTokens(text, size, out.data(), out.size(), sink.facts);
        if (!check.ok)
        {
            refusal.reason = Refusal::Reason::CodeChanged;
            refusal.line = check.line;
            refusal.change = std::move(check.message);
        }
    }
    return sink.lines();
}

size_t formatLinesForPath(const std::string& path, const std::string& text,
                          const std::string& optionsText, const PNLineSet& lines, std::string& out,
                          Refusal& refusal)
{
    return formatBytes(text.data(), text.size(), optionsText, fileTypeFor(path), nullptr, true, out,
                       refusal, &lines);
}

PreparedFile::PreparedFile(PreparedFile&& other) noexcept
    : result(std::move(other.result)),
      pendingWrite(other.pendingWrite),
      original(std::move(other.original)),
      info(other.info),
      text(std::move(other.text)),
      prefix(other.prefix),
      keptFd(other.keptFd)
{
    other.pendingWrite = false;
    other.keptFd = -1;
}

PreparedFile& PreparedFile::operator=(PreparedFile&& other) noexcept
{
    if (this != &other)
    {
        if (keptFd >= 0)
            close(keptFd);
        result = std::move(other.result);
        pendingWrite = other.pendingWrite;
        original = std::move(other.original);
        info = other.info;
        text = std::move(other.text);
        prefix = other.prefix;
        keptFd = other.keptFd;
        other.pendingWrite = false;
        other.keptFd = -1;
    }
    return *this;
}

PreparedFile::~PreparedFile()
{
    if (keptFd >= 0)
        close(keptFd);
}

void readPrepared(const FileTask& task, PreparedFile& file, bool keepOpen)
{
    if (task.text != nullptr)
    {
        // A text that is no file's (the index's); it is never written.
        file.original = *task.text;
        return;
    }
    file.result.error = readFile(task.target, file.original, file.info,
                                 task.write && keepOpen ? &file.keptFd : nullptr);
    if (file.result.error != 0)
        file.result.outcome = FileOutcome::ReadFailed;
}

void formatPrepared(const FileTask& task, PreparedFile& file)
{
    FileResult& result = file.result;
    if (result.outcome == FileOutcome::ReadFailed)
        return;
    DecodedText decoded;
    switch (decodeText(file.original, decoded))
    {
    case DecodeResult::Utf32:
        result.outcome = FileOutcome::Utf32;
        return;
    case DecodeResult::Binary:
        result.outcome = FileOutcome::Binary;
        return;
    case DecodeResult::Text:
        break;
    }

    std::string& formatted = file.text;
    try
    {
        result.lines = formatBytes(decoded.data, decoded.size, *task.optionsText,
                                   fileTypeFor(task.path), lineEndText(task.output.lineEnd),
                                   task.verify, formatted, result.refusal, task.lines);
    }
    catch (const std::bad_alloc&)
    {
        result.outcome = FileOutcome::ReadFailed;
        result.error = ENOMEM;
        return;
    }
    if (result.refusal.reason != Refusal::Reason::None)
    {
        result.outcome = FileOutcome::Refused;
        return;
    }

    if (formatted.size() == decoded.size && memcmp(formatted.data(), decoded.data, decoded.size) == 0)
    {
        result.outcome = FileOutcome::Unchanged;
        return;
    }
    result.outcome = FileOutcome::Formatted;
    if (task.wantDiff)
        result.diff = unifiedDiff(task.path, decoded.data, decoded.size, formatted.data(), formatted.size());
    if (task.wantChangeStarts)
        result.changeStarts = changeStarts(decoded.data, decoded.size, formatted.data(), formatted.size());
    if (!task.write)
        return;

    if (decoded.encoding == Encoding::Utf16LE || decoded.encoding == Encoding::Utf16BE)
    {
        std::string utf16;
        if (!encodeUtf16(formatted, decoded.encoding, utf16))
        {
            result.outcome = FileOutcome::WriteFailed;
            result.error = EILSEQ;
            return;
        }
        file.text.swap(utf16);
    }
    else
    {
        file.prefix = encodingPrefix(decoded.encoding);
    }
    file.pendingWrite = true;
}

PreparedFile prepareFile(const FileTask& task, bool keepOpen)
{
    PreparedFile file;
    readPrepared(task, file, keepOpen);
    formatPrepared(task, file);
    return file;
}

void finishFile(const FileTask& task, PreparedFile& file, DeferredCloser* closer)
{
    if (!file.pendingWrite)
        return;
    file.pendingWrite = false;
    Replacement text;
    text.prefix = file.prefix;
    text.prefixSize = strlen(file.prefix);
    text.body = file.text.data();
    text.bodySize = file.text.size();
    FileResult& result = file.result;
    result.error = replaceFile(task.target, file.original, file.info, text,
                               task.output.backupSuffix, task.output.preserveDate);
    if (result.error != 0)
    {
        result.outcome = FileOutcome::WriteFailed;
        return;
    }
    if (file.keptFd >= 0 && closer != nullptr)
    {
        closer->close(file.keptFd);
        file.keptFd = -1;
    }
}

FileResult formatFile(const FileTask& task, DeferredCloser* closer)
{
    PreparedFile file = prepareFile(task, closer != nullptr);
    finishFile(task, file, closer);
    return std::move(file.result);
}

}  // namespace cli
}  // namespace pelorn
