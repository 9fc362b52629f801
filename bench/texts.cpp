#include "texts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelorn::bench {

namespace {

// Repeats a unit produced by `unit(i)` until the text holds `bytes` bytes.
template <typename F>
std::string repeat(size_t bytes, F unit)
{
    std::string out;
    out.reserve(bytes + 4096);
    for (size_t i = 0; out.size() < bytes; ++i)
        out += unit(i);
    return out;
}

}  // namespace

std::string nestedC(size_t bytes)
{
    return repeat(bytes, [](size_t i) {
        std::string n = std::to_string(i);
        return "int func" + n + "(int a, int *p)\n{\nif (a > 0) {\nfor (int i = 0; i < a; i++) {\n"
               "while (p[i] != 0) {\nswitch (p[i]) {\ncase 1: a += i; break;\n"
               "default:\nif (a > 10) { a = a * 2 - i; } else { a--; }\n}\n"
               "p[i]--;\n}\n}\n} else {\ndo { a++; } while (a < 0);\n}\nreturn a;\n}\n\n";
    });
}

std::string longLinesCpp(size_t bytes)
{
    return repeat(bytes, [](size_t i) {
        std::string n = std::to_string(i);
        std::string line = "    result" + n + " = compute(alpha" + n + ", beta * gamma + delta[" + n +
                           "], std::max(epsilon, zeta) && flag || other != nullptr";
        for (int k = 0; k < 8; ++k)
            line += ", argument" + std::to_string(k) + " * factor + offset";
        return "void f" + n + "()\n{\n" + line + ");\n}\n";
    });
}

std::string preprocessorC(size_t bytes)
{
    return repeat(bytes, [](size_t i) {
        std::string n = std::to_string(i);
        return "#ifdef FEATURE_" + n + "\n#define VALUE_" + n + " (" + n +
               " * 2)\n#if defined(LEVEL) && LEVEL > " + n +
               "\nstatic int v" + n + " = VALUE_" + n + ";\n#else\nstatic int v" + n +
               " = 0;\n#endif\n#elif defined(OTHER_" + n + ")\n#define MACRO_" + n +
               "(x) \\\n    do { \\\n        (x)++; \\\n    } while (0)\n#else\nint g" + n +
               ";\n#endif\n";
    });
}

std::string commentedCpp(size_t bytes)
{
    return repeat(bytes, [](size_t i) {
        std::string n = std::to_string(i);
        return "/**\n * Computes the value number " + n +
               ".\n * @param x the input\n */\nint value" + n +
               "(int x) // returns x plus one\n{\n    /* a block comment\n       over two lines */\n"
               "    return x + 1; // trailing comment \"with quotes\"\n}\n";
    });
}

std::string classesJava(size_t bytes)
{
    return "package bench;\n\n" + repeat(bytes, [](size_t i) {
               std::string n = std::to_string(i);
               return "public class Worker" + n +
                      " extends Base implements Runnable {\nprivate final int[] data = {1, 2, 3};\n"
                      "@Override\npublic void run() {\ntry {\nfor (int d : data) {\n"
                      "if (d > 1) { System.out.println(\"value \" + d); }\n}\n"
                      "} catch (Exception e) {\nthrow new RuntimeException(e);\n} finally {\n"
                      "cleanup();\n}\n}\n}\n\n";
           });
}

std::string classesSharp(size_t bytes)
{
    return "using System;\n\nnamespace Bench\n{\n" + repeat(bytes, [](size_t i) {
               std::string n = std::to_string(i);
               return "public class Item" + n +
                      "\n{\npublic int Value { get; set; }\npublic string Name { get { return name; } }\n"
                      "private string name = @\"verbatim\\path\";\npublic void Run()\n{\n"
                      "foreach (var x in items) { lock (this) { Value += x ?? 0; } }\n"
                      "}\n}\n\n";
           }) + "}\n";
}

std::string nestingOnOneLine(size_t levels)
{
    std::string out = "void f() ";
    out.append(levels, '{');
    out += " x = 1; ";
    out.append(levels, '}');
    out += "\n";
    return out;
}

std::string nestingOnePerLine(size_t levels)
{
    std::string out = "void f()\n";
    for (size_t i = 0; i < levels; ++i)
        out += "{\n";
    out += "x = 1;\n";
    for (size_t i = 0; i < levels; ++i)
        out += "}\n";
    return out;
}

std::string nestedNamespaces(size_t levels)
{
    std::string out;
    for (size_t i = 0; i < levels; ++i)
        out += "namespace a {\n";
    for (size_t i = 0; i < levels; ++i)
        out += "}\n";
    return out;
}

std::string unbracedIfsOnOneLine(size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += "if (a) b(); ";
    out += "\n";
    return out;
}

std::string singleLongLine(size_t bytes)
{
    std::string out = "int x = 0";
    out.reserve(bytes + 64);
    for (size_t i = 0; out.size() < bytes; ++i)
        out += " + a" + std::to_string(i % 1000) + " * (b - c)";
    out += ";\n";
    return out;
}

std::vector<std::string> findFiles(const std::vector<std::string>& roots,
                                   const std::vector<std::string>& extensions, size_t limit)
{
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    for (const std::string& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec))
            continue;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             it != end; it.increment(ec)) {
            if (ec)
                break;
            if (!it->is_regular_file(ec))
                continue;
            std::string ext = it->path().extension().string();
            if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                found.push_back(it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> chosen;
    size_t total = 0;
    for (const std::string& f : found) {
        std::error_code ec;
        size_t size = static_cast<size_t>(std::filesystem::file_size(f, ec));
        if (ec || total + size > limit)
            continue;
        chosen.push_back(f);
        total += size;
    }
    return chosen;
}

std::string readAll(const std::vector<std::string>& files)
{
    std::string out;
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        out += s.str();
        if (!out.empty() && out.back() != '\n')
            out += '\n';
    }
    return out;
}

}  // namespace pelorn::bench
