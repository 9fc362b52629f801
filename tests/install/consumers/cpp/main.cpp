// An outside C++ program: the C interface and an engine class header.
#include <pelorn.h>
#include <interface/PNDriver.h>

#include <cstdio>
#include <string>

namespace {

class Collect : public pelorn::PNLineSink
{
public:
    std::string text;
    void appendLine(const std::string& line) override { text += line; }
    void appendLineEnd(const char* lineEnd) override { text += lineEnd; }
};

}  // namespace

int main()
{
    Collect sink;
    const char source[] = "int f() { return 0; }\n";
    pelorn::formatText(source, sizeof source - 1, "style=java", sink);
    if (sink.text != "int f() {\n    return 0;\n}\n")
        return 1;
    std::printf("c++ consumer: %s\n", pelorn::g_version);
    return 0;
}
