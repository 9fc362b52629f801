// Open documents and their changes.
#include "PNCliLspDocuments.h"

#include <algorithm>

namespace pelorn
{
namespace cli
{

namespace
{

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string pathFromUri(const std::string& uri)
{
    static const std::string scheme = "file://";
    if (uri.size() <= scheme.size() || uri.compare(0, scheme.size(), scheme) != 0)
        return std::string();
    // The authority: empty or localhost; any other host is not this machine.
    size_t slash = uri.find('/', scheme.size());
    if (slash == std::string::npos)
        return std::string();
    std::string host = uri.substr(scheme.size(), slash - scheme.size());
    if (!host.empty() && host != "localhost")
        return std::string();
    size_t stop = uri.find_first_of("?#", slash);
    if (stop == std::string::npos)
        stop = uri.size();
    std::string path;
    for (size_t i = slash; i < stop; ++i)
    {
        if (uri[i] == '%' && i + 2 < stop)
        {
            int high = hexValue(uri[i + 1]);
            int low = hexValue(uri[i + 2]);
            if (high >= 0 && low >= 0)
            {
                char byte = static_cast<char>(high * 16 + low);
                // A decoded NUL would cut the path short when it is opened.
                if (byte == '\0')
                    return std::string();
                path += byte;
                i += 2;
                continue;
            }
        }
        path += uri[i];
    }
    return path;
}

void Documents::open(const std::string& uri, const std::string& languageId, long version,
                     std::string text)
{
    Document& document = byUri[uri];
    document.uri = uri;
    document.path = pathFromUri(uri);
    document.languageId = languageId;
    document.version = version;
    document.text = std::move(text);
    document.tooLarge = false;
    keepWithinLimit(document);
}

void Documents::keepWithinLimit(Document& document)
{
    if (document.text.size() <= g_maxSize)
        return;
    document.tooLarge = true;
    std::string().swap(document.text);
}

bool Documents::change(const std::string& uri, long version, std::vector<TextChange>& changes)
{
    auto found = byUri.find(uri);
    if (found == byUri.end())
        return false;
    Document& document = found->second;
    for (TextChange& change : changes)
    {
        if (change.whole)
        {
            document.text = std::move(change.text);
            document.tooLarge = false;
        }
        else if (!document.tooLarge)
        {
            LineIndex index(document.text);
            size_t start = index.offsetOf(change.start);
            size_t end = std::max(start, index.offsetOf(change.end));
            if (document.text.size() - (end - start) + change.text.size() > g_maxSize)
            {
                document.tooLarge = true;
                std::string().swap(document.text);
            }
            else
            {
                document.text.replace(start, end - start, change.text);
            }
        }
        keepWithinLimit(document);
    }
    document.version = version;
    return true;
}

void Documents::close(const std::string& uri)
{
    byUri.erase(uri);
}

const Document* Documents::find(const std::string& uri) const
{
    auto found = byUri.find(uri);
    return found == byUri.end() ? nullptr : &found->second;
}

}  // namespace cli
}  // namespace pelorn
