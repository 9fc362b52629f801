// Scripted sessions with `pelorn --lsp`: the life cycle, formatting with a
// project's options, framing over several reads, cancellation, and every
// error the server answers, after which it must still serve.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PNCliLspPositions.h"
#include "lsp_client.h"

namespace pelorn
{
namespace test
{
namespace
{

using nlohmann::json;

const int g_parseError = -32700;
const int g_invalidRequest = -32600;
const int g_methodNotFound = -32601;
const int g_invalidParams = -32602;
const int g_serverNotInitialized = -32002;
const int g_requestCancelled = -32800;
const int g_requestFailed = -32803;

// The messy text and what the project's options (Allman braces, two-space
// indents) make of it. Non-ASCII text stands before and inside the lines
// that change.
const char* const g_messy = "// h\xC3\xA9llo \xF0\x9F\x98\x80\n"
                            "int main()\n"
                            "{\n"
                            "if (x) {\n"
                            "y(\"\xF0\x9F\x98\x80\xC3\xA9\");\n"
                            "}\n"
                            "return 0;\n"
                            "}\n";
const char* const g_formatted = "// h\xC3\xA9llo \xF0\x9F\x98\x80\n"
                                "int main()\n"
                                "{\n"
                                "  if (x)\n"
                                "  {\n"
                                "    y(\"\xF0\x9F\x98\x80\xC3\xA9\");\n"
                                "  }\n"
                                "  return 0;\n"
                                "}\n";

json request(int id, const std::string& method, json params = json::object())
{
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json notification(const std::string& method, json params = json::object())
{
    return json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json formatRequest(int id, const std::string& uri)
{
    return request(id, "textDocument/formatting",
                   {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 8}, {"insertSpaces", false}}}});
}

json didOpen(const std::string& uri, const std::string& text, const std::string& languageId = "cpp")
{
    return notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", uri}, {"languageId", languageId}, {"version", 1}, {"text", text}}}});
}

// Applies a reply's edits to text, from the last to the first.
std::string applyEdits(const std::string& text, const json& edits)
{
    std::string result = text;
    for (size_t i = edits.size(); i > 0; --i)
    {
        const json& edit = edits[i - 1];
        cli::LineIndex index(result);
        cli::Position start{edit["range"]["start"]["line"].get<size_t>(),
                            edit["range"]["start"]["character"].get<size_t>()};
        cli::Position end{edit["range"]["end"]["line"].get<size_t>(), edit["range"]["end"]["character"].get<size_t>()};
        size_t from = index.offsetOf(start);
        result.replace(from, index.offsetOf(end) - from, edit["newText"].get<std::string>());
    }
    return result;
}

int errorCode(const json& reply)
{
    return reply.contains("error") ? reply["error"]["code"].get<int>() : 0;
}

class LspSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.write(".pelornrc", "style=allman\nindent=spaces=2\n");
        server.reset(new ServerProcess({PELORN_TOOL, "--lsp"}, project.root(), project.path("home")));
    }

    void initialize()
    {
        server->send(request(1, "initialize", {{"processId", nullptr}, {"rootUri", project.uri("")}, {"capabilities", json::object()}}));
        json reply = server->receive();
        ASSERT_EQ(reply["id"], 1) << reply.dump();
        server->send(notification("initialized"));
    }

    // Ends the session as a client does; the server must exit with 0.
    void finish()
    {
        server->send(request(999, "shutdown"));
        EXPECT_EQ(server->receive()["id"], 999);
        server->send(notification("exit"));
        EXPECT_EQ(server->wait(), 0);
    }

    ScratchProject project;
    std::unique_ptr<ServerProcess> server;
};

TEST_F(LspSession, InitializeAdvertisesWhatTheServerDoes)
{
    server->send(request(1, "initialize", {{"processId", nullptr}, {"capabilities", json::object()}}));
    json reply = server->receive();
    ASSERT_TRUE(reply.contains("result")) << reply.dump();
    const json& capabilities = reply["result"]["capabilities"];
    // A number, not an object: Neovim 0.7 sends no didOpen for an object
    // without openClose.
    EXPECT_EQ(capabilities["textDocumentSync"], 1);
    EXPECT_EQ(capabilities["documentFormattingProvider"], true);
    EXPECT_EQ(capabilities["documentRangeFormattingProvider"], true);
    EXPECT_EQ(capabilities["documentOnTypeFormattingProvider"]["firstTriggerCharacter"], "}");
    EXPECT_EQ(capabilities["documentOnTypeFormattingProvider"]["moreTriggerCharacter"], json::array({";"}));
    EXPECT_EQ(reply["result"]["serverInfo"]["name"], "pelorn");
    finish();
}

TEST_F(LspSession, WatchersForOptionsFilesWhereTheClientAllowsThem)
{
    server->send(request(1, "initialize",
                         {{"capabilities", {{"workspace", {{"didChangeWatchedFiles", {{"dynamicRegistration", true}}}}}}}}));
    server->receive();
    server->send(notification("initialized"));
    json registration = server->receive();
    EXPECT_EQ(registration["method"], "client/registerCapability") << registration.dump();
    const json& entry = registration["params"]["registrations"][0];
    EXPECT_EQ(entry["method"], "workspace/didChangeWatchedFiles");
    EXPECT_EQ(entry["registerOptions"]["watchers"][0]["globPattern"], "**/.pelornrc");
    // The client's answer needs no reply; a change it reports is taken.
    server->send(json{{"jsonrpc", "2.0"}, {"id", registration["id"]}, {"result", nullptr}});
    project.write("a.cpp", g_messy);
    server->send(didOpen(project.uri("a.cpp"), g_messy));
    project.write(".pelornrc", "style=java\nindent=spaces=2\n");
    server->send(notification("workspace/didChangeWatchedFiles",
                              {{"changes", {{{"uri", project.uri(".pelornrc")}, {"type", 2}}}}}));
    server->send(formatRequest(2, project.uri("a.cpp")));
    json reply = server->receive();
    EXPECT_EQ(reply["id"], 2);
    EXPECT_NE(applyEdits(g_messy, reply["result"]).find("int main() {\n  if (x) {\n"), std::string::npos);
    finish();
}

TEST_F(LspSession, FormatsWithTheProjectOptionsAndMinimalEdits)
{
    initialize();
    project.write("src/main.cpp", g_messy);
    std::string uri = project.uri("src/main.cpp");
    server->send(didOpen(uri, g_messy));
    server->send(formatRequest(2, uri));
    json reply = server->receive();
    ASSERT_TRUE(reply["result"].is_array()) << reply.dump();
    // Whole changed lines only: the first three lines, the same in both
    // texts, are not touched, and the edits replace four lines of the text
    // in all (which four depends on how the diff pairs the "}" lines).
    size_t replaced = 0;
    for (const json& edit : reply["result"])
    {
        EXPECT_GE(edit["range"]["start"]["line"].get<size_t>(), 3u) << reply.dump();
        EXPECT_EQ(edit["range"]["start"]["character"], 0) << reply.dump();
        EXPECT_EQ(edit["range"]["end"]["character"], 0) << reply.dump();
        replaced += edit["range"]["end"]["line"].get<size_t>() - edit["range"]["start"]["line"].get<size_t>();
    }
    EXPECT_EQ(replaced, 4u) << reply.dump();
    EXPECT_EQ(applyEdits(g_messy, reply["result"]), g_formatted);

    // Formatted text gives no edits.
    server->send(notification("textDocument/didChange",
                              {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", {{{"text", g_formatted}}}}}));
    server->send(formatRequest(3, uri));
    EXPECT_EQ(server->receive()["result"], json::array());
    finish();
}

TEST_F(LspSession, LanguageFromTheFileNameOrTheLanguageId)
{
    project.write(".pelornrc", "indent=spaces=2\n");
    initialize();
    // Java's layout keeps a class's members one level in; the name decides
    // first, then the language id.
    const char* text = "class A {\nvoid f() {\n}\n}\n";
    const char* expected = "class A {\n  void f() {\n  }\n}\n";
    server->send(didOpen(project.uri("A.java"), text, "plaintext"));
    server->send(didOpen("untitled:Untitled-1", text, "java"));
    server->send(formatRequest(2, project.uri("A.java")));
    server->send(formatRequest(3, "untitled:Untitled-1"));
    EXPECT_EQ(applyEdits(text, server->receive()["result"]), expected);
    EXPECT_EQ(applyEdits(text, server->receive()["result"]), expected);
    finish();
}

TEST_F(LspSession, FramingSplitAcrossReadsAndSeveralRequestsInOneRead)
{
    initialize();
    std::string uri = project.uri("a.cpp");
    std::string open = ServerProcess::framed(didOpen(uri, g_messy));
    std::string format = ServerProcess::framed(formatRequest(2, uri));
    // The header cut in the middle of its name, then of its number, then
    // the body cut inside a multi-byte character.
    std::string both = open + format;
    size_t cuts[] = {5, 17, open.size() - 30, open.size() + 3, both.size()};
    size_t from = 0;
    for (size_t cut : cuts)
    {
        server->sendRaw(both.substr(from, cut - from));
        from = cut;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    json reply = server->receive();
    EXPECT_EQ(reply["id"], 2);
    EXPECT_EQ(applyEdits(g_messy, reply["result"]), g_formatted);

    // Three requests in one write: three replies, in order.
    server->sendRaw(ServerProcess::framed(formatRequest(3, uri)) + ServerProcess::framed(request(4, "nosuch/method"))
                    + ServerProcess::framed(formatRequest(5, uri)));
    EXPECT_EQ(server->receive()["id"], 3);
    json unknown = server->receive();
    EXPECT_EQ(unknown["id"], 4);
    EXPECT_EQ(errorCode(unknown), g_methodNotFound);
    EXPECT_EQ(applyEdits(g_messy, server->receive()["result"]), g_formatted);
    finish();
}

TEST_F(LspSession, CancellationOfARequestNotYetAnswered)
{
    initialize();
    std::string uri = project.uri("a.cpp");
    server->send(didOpen(uri, g_messy));
    // The request and its cancellation arrive together: it is not run.
    server->sendRaw(ServerProcess::framed(formatRequest(2, uri))
                    + ServerProcess::framed(notification("$/cancelRequest", {{"id", 2}})));
    json cancelled = server->receive();
    EXPECT_EQ(cancelled["id"], 2);
    EXPECT_EQ(errorCode(cancelled), g_requestCancelled);
    // A cancellation of a request answered already, or of none, changes
    // nothing; string ids work as numbers do.
    server->send(notification("$/cancelRequest", {{"id", 2}}));
    server->send(notification("$/cancelRequest", {{"id", "other"}}));
    json byName = formatRequest(0, uri);
    byName["id"] = "fmt-1";
    server->send(byName);
    json reply = server->receive();
    EXPECT_EQ(reply["id"], "fmt-1");
    EXPECT_EQ(applyEdits(g_messy, reply["result"]), g_formatted);
    finish();
}

TEST_F(LspSession, MalformedMessagesGetProtocolErrorsAndTheServerStaysUp)
{
    // Before initialize: requests are refused, notifications dropped.
    server->send(didOpen(project.uri("a.cpp"), g_messy));
    server->send(formatRequest(7, project.uri("a.cpp")));
    json early = server->receive();
    EXPECT_EQ(early["id"], 7);
    EXPECT_EQ(errorCode(early), g_serverNotInitialized);
    initialize();
    server->send(request(2, "initialize", {{"capabilities", json::object()}}));
    EXPECT_EQ(errorCode(server->receive()), g_invalidRequest);

    struct Case
    {
        const char* name;
        std::string bytes;
        json id;
        int code;
    };
    const Case cases[] = {
        {"not JSON", "Content-Length: 9\r\n\r\n{\"id\": 1,", nullptr, g_parseError},
        {"no Content-Length", "Content-Type: x\r\n\r\n", nullptr, g_parseError},
        {"Content-Length not a number", "Content-Length: ten\r\n\r\n", nullptr, g_parseError},
        {"not an object", ServerProcess::framed(json::array({1, 2})), nullptr, g_invalidRequest},
        {"not JSON-RPC 2.0", ServerProcess::framed(json{{"id", 3}, {"method", "shutdown"}}), nullptr, g_invalidRequest},
        {"no method", ServerProcess::framed(json{{"jsonrpc", "2.0"}, {"id", 4}}), 4, g_invalidRequest},
        {"method not a string", ServerProcess::framed(json{{"jsonrpc", "2.0"}, {"id", 5}, {"method", 12}}), 5,
         g_invalidRequest},
        {"id neither number nor string",
         ServerProcess::framed(json{{"jsonrpc", "2.0"}, {"id", json::array()}, {"method", "shutdown"}}), nullptr,
         g_invalidRequest},
        {"unknown method", ServerProcess::framed(request(6, "textDocument/hover")), 6, g_methodNotFound},
        {"params missing", ServerProcess::framed(request(8, "textDocument/formatting")), 8, g_invalidParams},
        {"position not a number",
         ServerProcess::framed(request(9, "textDocument/rangeFormatting",
                                       {{"textDocument", {{"uri", project.uri("a.cpp")}}},
                                        {"range", {{"start", {{"line", -1}, {"character", 0}}},
                                                   {"end", {{"line", 1}, {"character", 0}}}}}})),
         9, g_invalidParams},
        {"document not open", ServerProcess::framed(formatRequest(10, project.uri("never.cpp"))), 10, g_invalidParams},
    };
    for (const Case& c : cases)
    {
        // An unknown notification first, which gets no answer at all.
        server->send(notification("pelorn/nothing"));
        server->sendRaw(c.bytes);
        json reply = server->receive();
        EXPECT_EQ(reply["id"], c.id) << c.name << ": " << reply.dump();
        EXPECT_EQ(errorCode(reply), c.code) << c.name << ": " << reply.dump();
    }
    // The document opened before initialize was dropped; after all that the
    // server still formats.
    server->send(didOpen(project.uri("a.cpp"), g_messy));
    server->send(formatRequest(11, project.uri("a.cpp")));
    EXPECT_EQ(applyEdits(g_messy, server->receive()["result"]), g_formatted);

    // After shutdown only exit counts.
    server->send(request(12, "shutdown"));
    EXPECT_EQ(server->receive()["result"], nullptr);
    server->send(formatRequest(13, project.uri("a.cpp")));
    EXPECT_EQ(errorCode(server->receive()), g_invalidRequest);
    server->send(notification("exit"));
    EXPECT_EQ(server->wait(), 0);
}

TEST_F(LspSession, ExitWithoutShutdownOrClosedInputEndsTheServer)
{
    initialize();
    server->send(notification("exit"));
    EXPECT_EQ(server->wait(), 1);

    ServerProcess second({PELORN_TOOL, "--lsp"}, project.root(), project.path("home"));
    second.sendRaw("Content-Length: 40\r\n\r\n{\"jsonrpc\"");  // cut short
    second.closeInput();
    EXPECT_EQ(second.wait(), 1);
}

// A failure is both an error reply and a message the user sees, since some
// clients drop error replies to formatting silently.
void expectFailureShown(ServerProcess& server, int id, const std::string& part)
{
    json reply = server.receive();
    EXPECT_EQ(reply["id"], id);
    EXPECT_EQ(errorCode(reply), g_requestFailed) << reply.dump();
    EXPECT_NE(reply["error"]["message"].get<std::string>().find(part), std::string::npos) << reply.dump();
    json shown = server.receive();
    EXPECT_EQ(shown["method"], "window/showMessage") << shown.dump();
    EXPECT_EQ(shown["params"]["type"], 1);
    EXPECT_NE(shown["params"]["message"].get<std::string>().find(part), std::string::npos) << shown.dump();
}

TEST_F(LspSession, OptionsFilesAreReadAgainWhenTheyChange)
{
    initialize();
    project.write("src/a.cpp", g_messy);
    std::string uri = project.uri("src/a.cpp");
    server->send(didOpen(uri, g_messy));
    server->send(formatRequest(2, uri));
    EXPECT_EQ(applyEdits(g_messy, server->receive()["result"]), g_formatted);

    // A bad option: the request fails and says where.
    project.write(".pelornrc", "style=allman\nindent=spaces=2\nno-such-option\n");
    server->send(formatRequest(3, uri));
    expectFailureShown(*server, 3, project.path(".pelornrc"));

    // Mended, with another indent: used at once.
    project.write(".pelornrc", "style=allman\nindent=spaces=3\n");
    server->send(formatRequest(4, uri));
    std::string three = applyEdits(g_messy, server->receive()["result"]);
    EXPECT_NE(three.find("\n   if (x)\n   {\n      y("), std::string::npos) << three;

    // A nearer project file made in the document's folder takes over.
    project.write("src/.pelornrc", "style=java\nindent=spaces=2\n");
    server->send(formatRequest(5, uri));
    std::string java = applyEdits(g_messy, server->receive()["result"]);
    EXPECT_NE(java.find("int main() {\n  if (x) {\n    y("), std::string::npos) << java;
    finish();
}

TEST_F(LspSession, PersonalOptionsFileOnlyOutsideProjects)
{
    // The server reads the options files as the tool does: a project's file
    // replaces the personal one for the files under it.
    project.write("home/.pelornrc", "indent=spaces=6\n");
    project.write("a.cpp", g_messy);
    project.write("elsewhere/.git/HEAD", "");
    project.write("elsewhere/b.cpp", "int f()\n{\nreturn 1;\n}\n");
    initialize();
    server->send(didOpen(project.uri("a.cpp"), g_messy));
    server->send(didOpen(project.uri("elsewhere/b.cpp"), "int f()\n{\nreturn 1;\n}\n"));
    server->send(formatRequest(2, project.uri("a.cpp")));
    server->send(formatRequest(3, project.uri("elsewhere/b.cpp")));
    EXPECT_EQ(applyEdits(g_messy, server->receive()["result"]), g_formatted);
    EXPECT_EQ(applyEdits("int f()\n{\nreturn 1;\n}\n", server->receive()["result"]), "int f()\n{\n      return 1;\n}\n");
    finish();
}

TEST_F(LspSession, OptionsFileNamedByTheClient)
{
    project.write("elsewhere/style.rc", "style=java\nindent=spaces=4\n");
    server->send(request(1, "initialize",
                         {{"capabilities", json::object()},
                          {"initializationOptions", {{"optionsFile", project.path("elsewhere/style.rc")}}}}));
    server->receive();
    server->send(notification("initialized"));
    const char* text = "int f()\n{\nreturn 1;\n}\n";
    server->send(didOpen("untitled:one", text));
    server->send(formatRequest(2, "untitled:one"));
    // The named file stands for the default file; the project file (Allman,
    // two spaces) still comes after it, as for the tool.
    EXPECT_EQ(applyEdits(text, server->receive()["result"]), "int f()\n{\n  return 1;\n}\n");

    // A named file that cannot be read fails each request, with its name.
    ServerProcess second({PELORN_TOOL, "--lsp"}, project.root(), project.path("home"));
    second.send(request(1, "initialize",
                        {{"capabilities", json::object()}, {"initializationOptions", {{"optionsFile", project.path("gone.rc")}}}}));
    second.receive();
    second.send(didOpen("untitled:one", text));
    second.send(formatRequest(2, "untitled:one"));
    expectFailureShown(second, 2, project.path("gone.rc"));
    finish();
}

TEST_F(LspSession, TextTooLargeIsRefusedWithAMessage)
{
    initialize();
    std::string uri = project.uri("big.cpp");
    std::string big((16u << 20) + 1, ' ');
    server->send(didOpen(uri, big));
    server->send(formatRequest(2, uri));
    expectFailureShown(*server, 2, "larger than 16 MiB");
    // A change back to a small text formats again.
    server->send(notification("textDocument/didChange",
                              {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", {{{"text", g_messy}}}}}));
    server->send(formatRequest(3, uri));
    EXPECT_EQ(applyEdits(g_messy, server->receive()["result"]), g_formatted);
    finish();
}

#ifdef PELORN_FORGED_TOOL
TEST(LspTokenCheck, ARefusedTextGivesAnErrorAndNoEdit)
{
    // This build of the tool breaks every "&&" after formatting, which the
    // token check must catch before any edit goes out.
    ScratchProject project;
    ServerProcess server({PELORN_FORGED_TOOL, "--lsp"}, project.root(), project.path("home"));
    server.send(request(1, "initialize", {{"capabilities", json::object()}}));
    server.receive();
    std::string text = "int f(int a, int b)\n{\nreturn a && b;\n}\n";
    server.send(didOpen(project.uri("a.cpp"), text));
    server.send(formatRequest(2, project.uri("a.cpp")));
    expectFailureShown(server, 2, "formatting would change the code");
    // With --no-verify the check is off, as for the tool.
    ServerProcess unchecked({PELORN_FORGED_TOOL, "--lsp", "--no-verify"}, project.root(), project.path("home"));
    unchecked.send(request(1, "initialize", {{"capabilities", json::object()}}));
    unchecked.receive();
    unchecked.send(didOpen(project.uri("a.cpp"), text));
    unchecked.send(formatRequest(2, project.uri("a.cpp")));
    EXPECT_NE(applyEdits(text, unchecked.receive()["result"]).find("a & & b"), std::string::npos);
}
#endif

TEST_F(LspSession, IncrementalChangesRangesAndOnTypeFormatting)
{
    initialize();
    std::string uri = project.uri("a.cpp");
    server->send(didOpen(uri, g_messy));
    // Line 4 holds y("<face><e-acute>"); the face counts two UTF-16 units,
    // so the e-acute is at character 5 and the closing quote at 6.
    server->send(notification("textDocument/didChange",
                              {{"textDocument", {{"uri", uri}, {"version", 2}}},
                               {"contentChanges",
                                {{{"range", {{"start", {{"line", 4}, {"character", 5}}}, {"end", {{"line", 4}, {"character", 6}}}}},
                                  {"text", "e"}}}}}));
    std::string changed = g_messy;
    changed.replace(changed.find("\xC3\xA9\")"), 2, "e");

    // Lines 6 and 7 of the range (whole lines, the range ending at the start
    // of line 8): only "return 0;" is re-indented.
    server->send(request(2, "textDocument/rangeFormatting",
                         {{"textDocument", {{"uri", uri}}},
                          {"range", {{"start", {{"line", 6}, {"character", 3}}}, {"end", {{"line", 8}, {"character", 0}}}}},
                          {"options", json::object()}}));
    json ranged = server->receive();
    ASSERT_EQ(ranged["result"].size(), 1u) << ranged.dump();
    std::string expected = changed;
    expected.replace(expected.find("return 0;"), 0, "  ");
    EXPECT_EQ(applyEdits(changed, ranged["result"]), expected);

    // The block of the if closed with '}' on line 5: its lines, 3 to 5.
    server->send(request(3, "textDocument/onTypeFormatting",
                         {{"textDocument", {{"uri", uri}}},
                          {"position", {{"line", 5}, {"character", 1}}},
                          {"ch", "}"},
                          {"options", json::object()}}));
    std::string block = applyEdits(changed, server->receive()["result"]);
    EXPECT_EQ(block, std::string("// h\xC3\xA9llo \xF0\x9F\x98\x80\nint main()\n{\n  if (x)\n  {\n    y(\"\xF0\x9F\x98\x80"
                                 "e\");\n  }\nreturn 0;\n}\n"));
    // A ';' ends the statement on line 6 only.
    server->send(request(4, "textDocument/onTypeFormatting",
                         {{"textDocument", {{"uri", uri}}},
                          {"position", {{"line", 6}, {"character", 9}}},
                          {"ch", ";"},
                          {"options", json::object()}}));
    EXPECT_EQ(applyEdits(changed, server->receive()["result"]), expected);
    // Other characters format nothing.
    server->send(request(5, "textDocument/onTypeFormatting",
                         {{"textDocument", {{"uri", uri}}},
                          {"position", {{"line", 6}, {"character", 9}}},
                          {"ch", ")"},
                          {"options", json::object()}}));
    EXPECT_EQ(server->receive()["result"], json::array());
    finish();
}

}  // namespace
}  // namespace test
}  // namespace pelorn
