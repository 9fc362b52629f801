// End to end with a real editor: Neovim, headless, starts `pelorn --lsp`
// through its built-in client, formats a messy file of a scratch project
// and writes it; the file must then be what the tool itself makes of it
// with the project's options. Skips where Neovim cannot run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "lsp_client.h"

namespace pelorn
{
namespace test
{
namespace
{

// The client's script. It uses the forms Neovim 0.7 knows (start_client,
// buf_attach_client, formatting_sync) and the newer format() where there is
// one; what went wrong goes to the status file.
const char* const g_script = R"(
local function finish(text)
  local out = io.open(pelorn_status, "w")
  out:write(text)
  out:close()
  vim.cmd("qall!")
end
local ok, err = pcall(function()
  vim.cmd("edit " .. vim.fn.fnameescape(pelorn_file))
  local id = vim.lsp.start_client({
    name = "pelorn",
    cmd = { pelorn_tool, "--lsp" },
    root_dir = vim.fn.fnamemodify(pelorn_file, ":h"),
  })
  if not id then error("the server did not start") end
  vim.lsp.buf_attach_client(0, id)
  local ready = vim.wait(30000, function()
    local client = vim.lsp.get_client_by_id(id)
    return client ~= nil and client.initialized
  end, 20)
  if not ready then error("the server was not initialized") end
  if vim.lsp.buf.format then
    vim.lsp.buf.format({ timeout_ms = 30000 })
  else
    vim.lsp.buf.formatting_sync(nil, 30000)
  end
  vim.cmd("write")
end)
finish(ok and "ok" or tostring(err))
)";

std::string findProgram(const char* name)
{
    const char* path = getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
}

TEST(LspNeovim, FormatsAndWritesAFileWithTheProjectOptions)
{
    std::string nvim = findProgram("nvim");
    if (nvim.empty())
        GTEST_SKIP() << "Neovim (nvim) is not installed: the editor test does not run";
    ScratchProject project;
    {
        ServerProcess probe({nvim, "--headless", "-u", "NONE", "-i", "NONE", "-n", "+qall!"}, project.root(),
                            project.path("home"));
        probe.closeInput();
        if (probe.wait() != 0)
            GTEST_SKIP() << "Neovim cannot run here (" << nvim << " --headless failed)";
    }

    const std::string messy = "// \xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80\n"
                              "int main(int argc, char** argv) {\n"
                              "if (argc > 1) {\n"
                              "        puts(\"\xC3\xA9\");\n"
                              "}\n"
                              "    return 0;\n"
                              "}\n";
    project.write(".pelornrc", "style=allman\nindent=spaces=2\n");
    project.write("src/main.cpp", messy);
    project.write("src/expected.cpp", messy);
    project.write("client.lua", g_script);

    std::string lua = "lua pelorn_tool='" PELORN_TOOL "' pelorn_file='" + project.path("src/main.cpp")
                      + "' pelorn_status='" + project.path("status") + "'";
    ServerProcess editor({nvim, "--headless", "-u", "NONE", "-i", "NONE", "-n", "--cmd", lua, "-c",
                          "luafile " + project.path("client.lua")},
                         project.root(), project.path("home"));
    editor.closeInput();
    int status = editor.wait();
    ASSERT_EQ(project.read("status"), "ok") << "Neovim exited with " << status;
    EXPECT_EQ(status, 0);

    // The tool on the same text in the same folder.
    ServerProcess tool({PELORN_TOOL, "--quiet", "--suffix=none", project.path("src/expected.cpp")},
                       project.root(), project.path("home"));
    tool.closeInput();
    ASSERT_EQ(tool.wait(), 0);
    std::string expected = project.read("src/expected.cpp");
    EXPECT_NE(expected, messy);
    // The project's options, Allman braces and two-space indents, applied.
    EXPECT_NE(expected.find("\n{\n  if (argc > 1)\n  {\n    puts("), std::string::npos) << expected;
    EXPECT_EQ(project.read("src/main.cpp"), expected);
}

}  // namespace
}  // namespace test
}  // namespace pelorn
