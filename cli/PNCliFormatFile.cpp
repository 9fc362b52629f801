// One file: read, decode, format through the driver, compare, encode, write.
#include "PNCliFormatFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "PNCliDiff.h"
#include "PNCliEncoding.h"
#include "PNCliFileIO.h"
#include "formatter/PNFormatter.h"
#include "interface/PNDriver.h"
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
        if (formatter.getModeManuallySet())
            return;
        if (fileType == FT_JAVA)
            formatter.setJavaStyle();
        else if (fileType == FT_SHARP)
            formatter.setSharpStyle();
        else
            formatter.setCStyle();
    }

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

// The descriptor of the file read, when it is kept open until its
// replacement is done; closed at the end of formatFile, through the closer
// once the file has been replaced.
struct KeptFile
{
    int fd = -1;
    DeferredCloser* closer = nullptr;
    bool replaced = false;

    ~KeptFile()
    {
        if (fd < 0)
            return;
        if (replaced && closer != nullptr)
            closer->close(fd);
        else
            close(fd);
    }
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
                   const char* lineEnd, std::string& out)
{
    out.clear();
    out.reserve(size + size / 4 + 256);
    TextSink sink(out, fileType, lineEnd);
    formatText(text, size, optionsText, sink);
    return sink.lines();
}

FileResult formatFile(const FileTask& task, DeferredCloser* closer)
{
    FileResult result;
    std::string raw;
    struct stat info;
    KeptFile original;
    original.closer = closer;
    result.error = readFile(task.target, raw, info,
                            task.write && closer != nullptr ? &original.fd : nullptr);
    if (result.error != 0)
    {
        result.outcome = FileOutcome::ReadFailed;
        return result;
    }

    DecodedText decoded;
    switch (decodeText(raw, decoded))
    {
    case DecodeResult::Utf32:
        result.outcome = FileOutcome::Utf32;
        return result;
    case DecodeResult::Binary:
        result.outcome = FileOutcome::Binary;
        return result;
    case DecodeResult::Text:
        break;
    }

    std::string formatted;
    try
    {
        result.lines = formatBytes(decoded.data, decoded.size, *task.optionsText,
                                   fileTypeFor(task.path), lineEndText(task.output.lineEnd),
                                   formatted);
    }
    catch (const std::bad_alloc&)
    {
        result.outcome = FileOutcome::ReadFailed;
        result.error = ENOMEM;
        return result;
    }

    if (formatted.size() == decoded.size && memcmp(formatted.data(), decoded.data, decoded.size) == 0)
    {
        result.outcome = FileOutcome::Unchanged;
        return result;
    }
    result.outcome = FileOutcome::Formatted;
    if (task.wantDiff)
        result.diff = unifiedDiff(task.path, decoded.data, decoded.size, formatted.data(), formatted.size());
    if (!task.write)
        return result;

    Replacement text;
    std::string utf16;
    if (decoded.encoding == Encoding::Utf16LE || decoded.encoding == Encoding::Utf16BE)
    {
        if (!encodeUtf16(formatted, decoded.encoding, utf16))
        {
            result.outcome = FileOutcome::WriteFailed;
            result.error = EILSEQ;
            return result;
        }
        text.body = utf16.data();
        text.bodySize = utf16.size();
    }
    else
    {
        text.prefix = encodingPrefix(decoded.encoding);
        text.prefixSize = strlen(text.prefix);
        text.body = formatted.data();
        text.bodySize = formatted.size();
    }
    result.error = replaceFile(task.target, raw, info, text, task.output.backupSuffix,
                               task.output.preserveDate);
    if (result.error != 0)
        result.outcome = FileOutcome::WriteFailed;
    else
        original.replaced = true;
    return result;
}

}  // namespace cli
}  // namespace pelorn
