// Message classification, the server's states and its methods.
#include "PNCliLspDispatch.h"

#include <stdexcept>
#include <utility>

#include "PNCliLspFormatting.h"
#include "PNCliLspOnType.h"
#include "PNCliLspPositions.h"
#include "interface/pelorn.h"

namespace pelorn
{
namespace cli
{

namespace
{

using nlohmann::json;

// The error codes of JSON-RPC and of the language server protocol.
const int g_parseError = -32700;
const int g_invalidRequest = -32600;
const int g_methodNotFound = -32601;
const int g_invalidParams = -32602;
const int g_internalError = -32603;
const int g_serverNotInitialized = -32002;
const int g_requestCancelled = -32800;
const int g_requestFailed = -32803;

// Text document sync as a number: full text on every change.
const int g_syncFull = 1;
// window/showMessage's type of an error.
const int g_messageError = 1;

// Parameters that do not have the form the method needs.
class BadParams : public std::runtime_error
{
public:
    explicit BadParams(const std::string& what) : std::runtime_error(what) {}
};

const json& member(const json& object, const char* name)
{
    if (!object.is_object())
        throw BadParams(std::string("an object holding \"") + name + "\" is expected");
    auto found = object.find(name);
    if (found == object.end())
        throw BadParams(std::string("\"") + name + "\" is missing");
    return *found;
}

std::string stringMember(const json& object, const char* name)
{
    const json& value = member(object, name);
    if (!value.is_string())
        throw BadParams(std::string("\"") + name + "\" must be a string");
    return value.get<std::string>();
}

size_t unsignedMember(const json& object, const char* name)
{
    const json& value = member(object, name);
    if (!value.is_number_unsigned())
        throw BadParams(std::string("\"") + name + "\" must be a number not below 0");
    return value.get<size_t>();
}

Position positionIn(const json& object)
{
    Position position;
    position.line = unsignedMember(object, "line");
    position.character = unsignedMember(object, "character");
    return position;
}

json positionJson(const Position& position)
{
    return json{{"line", position.line}, {"character", position.character}};
}

json editsJson(const std::vector<TextEdit>& edits)
{
    json list = json::array();
    for (const TextEdit& edit : edits)
    {
        list.push_back(json{{"range", {{"start", positionJson(edit.start)}, {"end", positionJson(edit.end)}}},
                            {"newText", edit.newText}});
    }
    return list;
}

bool isValidId(const json& id)
{
    return id.is_string() || id.is_number_integer() || id.is_number_unsigned();
}

}  // namespace

LspDispatch::LspDispatch(const CommandLine& line, std::function<void(const std::string&)> sendArg)
    : send(std::move(sendArg)), options(line)
{
}

void LspDispatch::write(const json& message)
{
    // Messages and paths are shown, not applied: a byte that is not UTF-8
    // in them is replaced.
    send(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

void LspDispatch::reply(const json& id, json result)
{
    json message{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
    std::string body;
    try
    {
        body = message.dump();
    }
    catch (const json::exception&)
    {
        // An edit whose text is not UTF-8 would not be applied as made: none
        // goes out.
        replyError(id, g_internalError, "the reply holds text that is not valid UTF-8");
        return;
    }
    send(body);
}

void LspDispatch::replyError(const json& id, int code, const std::string& text)
{
    write(json{{"jsonrpc", "2.0"},
               {"id", id},
               {"error", {{"code", code}, {"message", text}}}});
}

void LspDispatch::notify(const std::string& method, json params)
{
    write(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void LspDispatch::showError(const std::string& text)
{
    notify("window/showMessage", json{{"type", g_messageError}, {"message", text}});
}

void LspDispatch::handle(std::vector<FramedMessage>& batch)
{
    // Each body parsed once, and let go of as soon as it is; a refused header
    // block stays a framing error.
    std::vector<json> messages;
    messages.reserve(batch.size());
    for (FramedMessage& framed : batch)
    {
        messages.push_back(framed.framingError.empty() ? json::parse(framed.body, nullptr, false) : json());
        std::string().swap(framed.body);
    }

    cancelled.clear();
    for (const json& message : messages)
    {
        if (message.is_object() && message.value("method", json()) == "$/cancelRequest")
        {
            auto params = message.find("params");
            if (params != message.end() && params->is_object() && params->contains("id"))
                cancelled.insert(params->at("id").dump());
        }
    }
    for (size_t i = 0; i < messages.size() && !exitReceived; ++i)
    {
        if (!batch[i].framingError.empty())
            replyError(nullptr, g_parseError, "bad message framing: " + batch[i].framingError);
        else
            handleOne(messages[i]);
    }
    cancelled.clear();
    batch.clear();
}

void LspDispatch::handleOne(const json& message)
{
    if (message.is_discarded())
    {
        replyError(nullptr, g_parseError, "the message is not valid JSON");
        return;
    }
    if (!message.is_object() || message.value("jsonrpc", json()) != "2.0")
    {
        replyError(nullptr, g_invalidRequest, "a JSON-RPC 2.0 message object is expected");
        return;
    }
    auto method = message.find("method");
    auto id = message.find("id");
    if (method == message.end())
    {
        // A response to the server's own request: nothing waits for it.
        if (id != message.end() && (message.contains("result") || message.contains("error")))
            return;
        replyError(id != message.end() && isValidId(*id) ? *id : json(nullptr), g_invalidRequest,
                   "the message has no method");
        return;
    }
    if (!method->is_string())
    {
        replyError(id != message.end() && isValidId(*id) ? *id : json(nullptr), g_invalidRequest,
                   "the method must be a string");
        return;
    }
    static const json noParams = json::object();
    auto params = message.find("params");
    const json& given = params == message.end() ? noParams : *params;
    if (id == message.end())
    {
        notification(method->get<std::string>(), given);
        return;
    }
    if (!isValidId(*id))
    {
        replyError(nullptr, g_invalidRequest, "the id must be a number or a string");
        return;
    }
    request(*id, method->get<std::string>(), given);
}

void LspDispatch::request(const json& id, const std::string& method, const json& params)
{
    if (!initializeReceived && method != "initialize")
    {
        replyError(id, g_serverNotInitialized, "the server has not been initialized");
        return;
    }
    if (shutdownReceived)
    {
        replyError(id, g_invalidRequest, "the server is shutting down");
        return;
    }
    if (cancelled.count(id.dump()) != 0)
    {
        replyError(id, g_requestCancelled, "the request was cancelled");
        return;
    }
    try
    {
        if (method == "initialize")
        {
            if (initializeReceived)
            {
                replyError(id, g_invalidRequest, "the server is already initialized");
                return;
            }
            reply(id, initialize(params));
        }
        else if (method == "shutdown")
        {
            shutdownReceived = true;
            reply(id, nullptr);
        }
        else if (method == "textDocument/formatting" || method == "textDocument/rangeFormatting"
                 || method == "textDocument/onTypeFormatting")
        {
            formatting(id, method, params);
        }
        else
        {
            replyError(id, g_methodNotFound, "unknown method " + method);
        }
    }
    catch (const BadParams& error)
    {
        replyError(id, g_invalidParams, std::string("invalid params: ") + error.what());
    }
    catch (const std::exception& error)
    {
        replyError(id, g_internalError, std::string("internal error: ") + error.what());
    }
}

void LspDispatch::notification(const std::string& method, const json& params)
{
    if (method == "exit")
    {
        exitReceived = true;
        return;
    }
    // Before initialize, notifications are dropped; after shutdown only exit
    // counts.
    if (!initializeReceived || shutdownReceived)
        return;
    try
    {
        if (method == "initialized")
            initialized();
        else if (method == "textDocument/didOpen")
            didOpen(params);
        else if (method == "textDocument/didChange")
            didChange(params);
        else if (method == "textDocument/didClose")
            documents.close(stringMember(member(params, "textDocument"), "uri"));
        else if (method == "workspace/didChangeWatchedFiles")
            options.forget();
        // Others ($/cancelRequest, $/setTrace, didSave, ...) need nothing.
    }
    catch (const std::exception& error)
    {
        // A notification has no reply to carry the error.
        showError("Pelorn ignored " + method + ": " + error.what());
    }
}

json LspDispatch::initialize(const json& params)
{
    if (!params.is_object())
        throw BadParams("the params must be an object");
    auto init = params.find("initializationOptions");
    if (init != params.end() && init->is_object() && init->contains("optionsFile"))
    {
        std::string path = stringMember(*init, "optionsFile");
        if (!path.empty())
            options.nameOptionsFile(path);
    }
    // Watchers for the options files can be registered only where the
    // client allows it (Neovim 0.7 does not); elsewhere the files' times are
    // checked before each request.
    static const json::json_pointer dynamicWatch("/capabilities/workspace/didChangeWatchedFiles/dynamicRegistration");
    watchFiles = params.contains(dynamicWatch) && params.at(dynamicWatch).is_boolean()
                 && params.at(dynamicWatch).get<bool>();
    initializeReceived = true;
    return json{{"capabilities",
                 {{"positionEncoding", "utf-16"},
                  {"textDocumentSync", g_syncFull},
                  {"documentFormattingProvider", true},
                  {"documentRangeFormattingProvider", true},
                  {"documentOnTypeFormattingProvider",
                   {{"firstTriggerCharacter", "}"}, {"moreTriggerCharacter", json::array({";"})}}}}},
                {"serverInfo", {{"name", "pelorn"}, {"version", PelornGetVersion()}}}};
}

void LspDispatch::initialized()
{
    if (!watchFiles)
        return;
    json watchers = json::array({json{{"globPattern", "**/.pelornrc"}}});
    write(json{{"jsonrpc", "2.0"},
               {"id", "pelorn-watch-options"},
               {"method", "client/registerCapability"},
               {"params",
                {{"registrations", json::array({json{{"id", "pelorn-options-files"},
                                                     {"method", "workspace/didChangeWatchedFiles"},
                                                     {"registerOptions", {{"watchers", watchers}}}}})}}}});
}

void LspDispatch::didOpen(const json& params)
{
    const json& item = member(params, "textDocument");
    std::string uri = stringMember(item, "uri");
    std::string languageId = item.contains("languageId") && item["languageId"].is_string()
                                 ? item["languageId"].get<std::string>()
                                 : std::string();
    long version = item.contains("version") && item["version"].is_number_integer() ? item["version"].get<long>() : 0;
    documents.open(uri, languageId, version, stringMember(item, "text"));
}

void LspDispatch::didChange(const json& params)
{
    const json& item = member(params, "textDocument");
    std::string uri = stringMember(item, "uri");
    long version = item.contains("version") && item["version"].is_number_integer() ? item["version"].get<long>() : 0;
    const json& list = member(params, "contentChanges");
    if (!list.is_array())
        throw BadParams("\"contentChanges\" must be a list");
    std::vector<TextChange> changes;
    for (const json& entry : list)
    {
        TextChange change;
        change.text = stringMember(entry, "text");
        auto range = entry.find("range");
        if (range != entry.end())
        {
            change.whole = false;
            change.start = positionIn(member(*range, "start"));
            change.end = positionIn(member(*range, "end"));
        }
        changes.push_back(std::move(change));
    }
    if (!documents.change(uri, version, changes))
        throw BadParams("the document " + uri + " is not open");
}

void LspDispatch::formatting(const json& id, const std::string& method, const json& params)
{
    std::string uri = stringMember(member(params, "textDocument"), "uri");
    const Document* document = documents.find(uri);
    if (document == nullptr)
        throw BadParams("the document " + uri + " is not open");

    LineRange lines;
    const LineRange* only = nullptr;
    if (method == "textDocument/rangeFormatting")
    {
        const json& range = member(params, "range");
        Position start = positionIn(member(range, "start"));
        Position end = positionIn(member(range, "end"));
        if (end.line < start.line || (end.line == start.line && end.character < start.character))
            std::swap(start, end);
        // Whole lines: a range that ends at the start of a line stops on the
        // line before it.
        lines.first = start.line;
        lines.last = end.character == 0 && end.line > start.line ? end.line - 1 : end.line;
        only = &lines;
    }
    else if (method == "textDocument/onTypeFormatting")
    {
        Position position = positionIn(member(params, "position"));
        std::string ch = stringMember(params, "ch");
        if (ch != "}" && ch != ";")
        {
            reply(id, json::array());
            return;
        }
        LineIndex index(document->text);
        size_t closer = typedCharacterAt(document->text, index.offsetOf(position), ch[0]);
        LineSpan span = closedSpan(document->text, closer);
        lines.first = span.first;
        lines.last = span.last;
        only = &lines;
    }

    std::vector<TextEdit> edits;
    std::string error;
    if (!formatDocument(*document, options, only, edits, error))
    {
        replyError(id, g_requestFailed, error);
        showError(error);
        return;
    }
    reply(id, editsJson(edits));
}

}  // namespace cli
}  // namespace pelorn
