// Formats each benchmark text once and runs the token check on the result,
// for bench/token_check_cost.sh to count the instructions of each under
// callgrind (formatText and checkTokens are collected apart).
//
//   build/bench/token_check_cost NAME [heavy]
//
// NAME is one of the texts listed by running it with no argument.
#include <cstdio>
#include <cstring>
#include <string>

#include "interface/PNDriver.h"
#include "interface/PNTokenCheckFacts.h"
#include "source/PNTokenCheck.h"
#include "texts.h"
#include "vocabulary/PNBase.h"

using namespace pelorn;
using namespace pelorn::bench;

namespace {

const char* const kHeavyOptions =
    "style=allman\npad-oper\npad-paren\nalign-pointer=name\nmax-code-length=80\n"
    "break-after-logical\nadd-brackets\nbreak-blocks\n";

// The texts: each generated shape and real code, small enough for callgrind.
const char* const kNames[] = {"nested_c", "long_lines_cpp", "preprocessor_c", "comments_cpp",
                              "java", "csharp", "real_c_cpp", "real_java"};

bool textFor(const std::string& name, std::string& body, int& fileType)
{
    const size_t shape = 256u << 10;
    const size_t real = 1u << 20;
    fileType = FT_C;
    if (name == "nested_c")
        body = nestedC(shape);
    else if (name == "long_lines_cpp")
        body = longLinesCpp(shape);
    else if (name == "preprocessor_c")
        body = preprocessorC(shape);
    else if (name == "comments_cpp")
        body = commentedCpp(shape);
    else if (name == "java")
    {
        body = classesJava(shape);
        fileType = FT_JAVA;
    }
    else if (name == "csharp")
    {
        body = classesSharp(shape);
        fileType = FT_SHARP;
    }
    else if (name == "real_c_cpp")
        body = readAll(findFiles({"/usr/include"}, {".h", ".hpp", ".c", ".cc", ".cpp"}, real));
    else if (name == "real_java")
    {
        body = readAll(findFiles({"build/corpus/java"}, {".java"}, real));
        fileType = FT_JAVA;
    }
    else
        return false;
    return true;
}

class Gather : public PNLineSink
{
public:
    explicit Gather(std::string& out) { gatherInto = &out; }
    void appendLine(const std::string& line) override { gatherInto->append(line); }
    void appendLineEnd(const char* end) override { gatherInto->append(end); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        for (const char* name : kNames)
            std::printf("%s\n", name);
        return 0;
    }
    std::string body;
    int fileType = FT_C;
    if (!textFor(argv[1], body, fileType))
    {
        std::fprintf(stderr, "unknown text %s\n", argv[1]);
        return 2;
    }
    if (body.empty())
    {
        std::fprintf(stderr, "no files found for %s\n", argv[1]);
        return 2;
    }
    std::string options = fileType == FT_JAVA ? "mode=java\n" : fileType == FT_SHARP ? "mode=cs\n" : "";
    if (argc > 2 && std::strcmp(argv[2], "heavy") == 0)
        options += kHeavyOptions;
    std::string out;
    Gather sink(out);
    formatText(body.data(), body.size(), options, sink);
    const PNTokenCheckResult result =
        checkTokens(body.data(), body.size(), out.data(), out.size(), tokenCheckFacts(options, fileType));
    std::printf("%s: %zu bytes in, %zu out, tokens %s\n", argv[1], body.size(), out.size(),
                result.ok ? "kept" : result.message.c_str());
    return 0;
}
