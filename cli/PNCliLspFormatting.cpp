// Formatting a document's text and turning the result into edits.
#include "PNCliLspFormatting.h"

#include <new>

#include "PNCliEncoding.h"
#include "PNCliFormatFile.h"
#include "PNCliRunner.h"
#include "interface/PNLineSet.h"

namespace pelorn
{
namespace cli
{

namespace
{

std::string shownName(const Document& document)
{
    return document.path.empty() ? document.uri : document.path;
}

// The lines of an options file's complaint, joined for one message.
std::string oneMessage(std::string lines)
{
    while (!lines.empty() && lines.back() == '\n')
        lines.pop_back();
    return lines;
}

}  // namespace

bool formatDocument(const Document& document, DocumentOptions& options, const LineRange* lines,
                    std::vector<TextEdit>& edits, std::string& error)
{
    edits.clear();
    if (document.tooLarge)
    {
        error = "Pelorn does not format " + shownName(document) + ": it is larger than "
                + std::to_string(Documents::g_maxSize >> 20) + " MiB";
        return false;
    }
    PathOptions pathOptions;
    int fileType = 0;
    std::string fatal;
    if (!options.forDocument(document, pathOptions, fileType, fatal))
    {
        error = oneMessage(fatal);
        return false;
    }

    DecodedText decoded;
    // A binary text is left as it is, as the tool leaves it. Text from the
    // client is UTF-8, so no other encoding is expected.
    if (decodeText(document.text, decoded) != DecodeResult::Text
        || (decoded.encoding != Encoding::Bytes && decoded.encoding != Encoding::Utf8Bom))
        return true;
    // The text after a byte-order mark is formatted, and the mark kept.
    size_t markSize = static_cast<size_t>(decoded.data - document.text.data());
    std::string formatted(document.text, 0, markSize);
    try
    {
        // Lines of the protocol count from 0, those of a line set from 1.
        PNLineSet only;
        if (lines != nullptr)
            only.add(lines->first + 1, lines->last + 1);
        std::string body;
        Refusal refusal;
        formatBytes(decoded.data, decoded.size, pathOptions.optionsText, fileType,
                    lineEndText(pathOptions.output.lineEnd), options.verifyTokens(), body, refusal,
                    lines != nullptr ? &only : nullptr);
        if (refusal.reason != Refusal::Reason::None)
        {
            error = oneMessage(refusalText(shownName(document), refusal));
            return false;
        }
        formatted += body;
        edits = editsBetween(document.text, formatted);
    }
    catch (const std::bad_alloc&)
    {
        edits.clear();
        error = "Pelorn ran out of memory formatting " + shownName(document);
        return false;
    }
    return true;
}

}  // namespace cli
}  // namespace pelorn
