// Formatting speed through the library's entry point, in bytes of input per
// second (and, where the output grows faster than the input, per output byte).
//
//   build/pelorn_bench                      every benchmark
//   build/pelorn_bench --benchmark_filter=Scaling
//
// Real code is taken from PELORN_BENCH_CORPUS (directories separated by ':'),
// else from /usr/include and, when bench/corpus.sh has gathered it, from
// build/corpus.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "interface/pelorn.h"
#include "texts.h"

using namespace pelorn::bench;

namespace {

const char* const kDefaultOptions = "";
const char* const kHeavyOptions =
    "style=allman\npad-oper\npad-paren\nalign-pointer=name\nmax-code-length=80\n"
    "break-after-logical\nadd-brackets\nbreak-blocks\n";

char* allocate(unsigned long length)
{
    return static_cast<char*>(std::malloc(length));
}

void ignoreError(int, const char*) {}

// Formats once and returns the output length.
size_t formatOnce(const std::string& text, const std::string& options)
{
    char* out = PelornMain(text.c_str(), options.c_str(), ignoreError, allocate);
    size_t length = out ? std::strlen(out) : 0;
    std::free(out);
    return length;
}

void runFormat(benchmark::State& state, const std::string* text, std::string options)
{
    size_t outBytes = 0;
    for (auto _ : state) {
        outBytes = formatOnce(*text, options);
        benchmark::DoNotOptimize(outBytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
    state.counters["in_bytes"] = static_cast<double>(text->size());
    state.counters["out_bytes"] = static_cast<double>(outBytes);
    state.counters["ns_per_out_byte"] = benchmark::Counter(
        static_cast<double>(outBytes) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::vector<std::string> splitRoots(const char* env)
{
    std::vector<std::string> roots;
    std::string s = env;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(':', start);
        if (end == std::string::npos)
            end = s.size();
        if (end > start)
            roots.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return roots;
}

// Texts live for the whole run; benchmarks keep pointers to them.
std::vector<Text>& texts()
{
    static std::vector<Text> all;
    return all;
}

void addText(std::string name, std::string options, std::string body)
{
    if (!body.empty())
        texts().push_back({std::move(name), std::move(options), std::move(body)});
}

void registerAll()
{
    const size_t kShape = 1 << 20;
    texts().reserve(64);
    addText("nested_c", "", nestedC(kShape));
    addText("long_lines_cpp", "", longLinesCpp(kShape));
    addText("preprocessor_c", "", preprocessorC(kShape));
    addText("comments_cpp", "", commentedCpp(kShape));
    addText("java", "mode=java\n", classesJava(kShape));
    addText("csharp", "mode=cs\n", classesSharp(kShape));

    std::vector<std::string> roots;
    if (const char* env = std::getenv("PELORN_BENCH_CORPUS"))
        roots = splitRoots(env);
    else
        roots = {"/usr/include", "build/corpus"};
    const size_t kCorpus = 8u << 20;
    addText("real_c_cpp", "", readAll(findFiles(roots, {".h", ".hpp", ".c", ".cc", ".cpp"}, kCorpus)));
    addText("real_java", "mode=java\n", readAll(findFiles(roots, {".java"}, kCorpus)));
    addText("real_csharp", "mode=cs\n", readAll(findFiles(roots, {".cs"}, kCorpus)));

    size_t shapes = texts().size();
    for (size_t i = 0; i < shapes; ++i) {
        const Text* t = &texts()[i];
        benchmark::RegisterBenchmark(("Format/" + t->name + "/default").c_str(), runFormat, &t->body,
                                     t->options + kDefaultOptions)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Format/" + t->name + "/heavy").c_str(), runFormat, &t->body,
                                     t->options + kHeavyOptions)
            ->Unit(benchmark::kMillisecond);
    }

    // A protected region at the top: the whole text goes through the merge
    // that puts the region's lines back (the price of partial formatting).
    const std::string region = "// pelorn off\nint   kept  =  1;\n// pelorn on\n";
    for (size_t i = 0; i < shapes; ++i) {
        if (texts()[i].name != "real_c_cpp" && texts()[i].name != "nested_c")
            continue;
        addText(texts()[i].name + "_protected", texts()[i].options, region + texts()[i].body);
        const Text* t = &texts().back();
        benchmark::RegisterBenchmark(("Partial/" + t->name + "/default").c_str(), runFormat, &t->body,
                                     t->options + kDefaultOptions)
            ->Unit(benchmark::kMillisecond);
    }
    shapes = texts().size();

    // Per-byte cost must stay flat as the same text grows.
    std::string unit = nestedC(256 << 10);
    for (int times : {1, 4, 16}) {
        std::string body;
        body.reserve(unit.size() * times);
        for (int k = 0; k < times; ++k)
            body += unit;
        addText("scaling_x" + std::to_string(times), "", std::move(body));
    }
    addText("file_50mb", "", nestedC(50u << 20));
    addText("line_5mb", "", singleLongLine(5u << 20));
    // Kept as one-line blocks the line stays whole; broken into lines, its
    // output would grow with the square of the depth (20 GB at this depth).
    addText("nesting_100000_one_line", "keep-one-line-blocks\n", nestingOnOneLine(100000));
    addText("nesting_25000_one_line", "keep-one-line-blocks\n", nestingOnOneLine(25000));
    addText("nesting_2000_per_line", "", nestingOnePerLine(2000));
    // Unindented namespaces: the output stays as large as the input, so the
    // time must grow with the depth, not with its square.
    addText("namespaces_25000", "", nestedNamespaces(25000));
    addText("namespaces_100000", "", nestedNamespaces(100000));
    addText("add_brackets_100000_one_line", "add-brackets\n", unbracedIfsOnOneLine(100000));
    addText("add_brackets_200000_one_line", "add-brackets\n", unbracedIfsOnOneLine(200000));
    for (size_t i = shapes; i < texts().size(); ++i) {
        const Text* t = &texts()[i];
        auto* b = benchmark::RegisterBenchmark(("Scaling/" + t->name).c_str(), runFormat, &t->body,
                                               t->options);
        b->Unit(benchmark::kMillisecond);
        if (t->body.size() > (16u << 20))
            b->Iterations(3);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
