// The documents a language client has open: their text as the client holds
// it, kept up to date from its changes, whole or by range.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "PNCliLspPositions.h"

namespace pelorn
{
namespace cli
{

struct Document
{
    std::string uri;
    std::string path;  // the local file the uri names; empty for other schemes
    std::string languageId;
    long version = 0;
    std::string text;
    // The text grew beyond the limit: it is not kept, and the document is
    // not formatted until a change gives its whole text again.
    bool tooLarge = false;
};

// One change of a document: the whole text, or the text between two
// positions replaced.
struct TextChange
{
    bool whole = true;
    Position start;
    Position end;
    std::string text;
    // The text grew beyond the limit: it is not kept, and the document is
    // not formatted until a change gives its whole text again.
    bool tooLarge = false;
};

// The local path a "file:" uri names, percent escapes decoded; empty when
// the uri names no local file.
std::string pathFromUri(const std::string& uri);

class Documents
{
public:
    // The largest text the server keeps and formats, in bytes.
    static const size_t g_maxSize = 16u << 20;

    // Opens (or reopens) a document; a text beyond the limit marks it too
    // large.
    void open(const std::string& uri, const std::string& languageId, long version, std::string text);

    // Applies the changes in order, as the protocol says, each to the text
    // the one before left. False when no such document is open.
    bool change(const std::string& uri, long version, std::vector<TextChange>& changes);

    void close(const std::string& uri);

    // The open document, or null.
    const Document* find(const std::string& uri) const;

    size_t size() const { return byUri.size(); }

private:
    static void keepWithinLimit(Document& document);

    std::map<std::string, Document> byUri;
};

}  // namespace cli
}  // namespace pelorn
