// Calls on different threads share nothing but read-only keyword constants:
// sixteen threads formatting different texts with different options at once
// must each get exactly what the same call gives alone. Run it in the
// ThreadSanitizer build to catch races the comparison cannot see.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/entry_point_call.h"

namespace {

struct Job {
    std::string text;
    std::string options;
    std::string alone;
};

using pelorn::test::formatText;

std::vector<Job> jobs()
{
    const char* texts[] = {
        "namespace n {\nclass A : public B {\npublic:\nint* f(int &x, char** y) { if (x) { return 0; } else return y[0]; }\n};\n}\n",
        ("#include <stdio.h>\n#if defined(X)\n#define M(a) \\\n  do { a++; } while (0)\n#else\nint g;\n#endif\n"
         "int main(void){switch(g){case 1:{g++;break;}default:g--;}\nreturn g;}\n"),
        "public class T {\n  void run() throws Exception {\n    for (int i : data) { if (i > 1) System.out.println(\"x\" + i); }\n  }\n}\n",
        "namespace N { public class C { public int P { get; set; } void M() { var s = @\"a\\b\"; lock (this) { P++; } } } }\n",
        "void f(){int a=b*c+d/e;x=(a&&b)||c;while(x)x--;}\r\nint g(int*p){return *p;}\r\n",
    };
    const char* options[] = {
        "", "style=allman", "style=gnu\nindent-switches", "pad-oper\npad-paren\nalign-pointer=name",
        "brackets=attach\nbreak-blocks=all", "indent=force-tab=8\nindent-namespaces\nindent-classes",
        "max-code-length=50\nbreak-after-logical\nadd-brackets", "style=linux\ndelete-empty-lines",
    };
    std::vector<Job> all;
    for (size_t t = 0; t < sizeof texts / sizeof *texts; ++t) {
        for (size_t o = 0; o < sizeof options / sizeof *options; ++o) {
            std::string opts = options[o];
            if (t == 2)
                opts += "\nmode=java";
            if (t == 3)
                opts += "\nmode=cs";
            all.push_back({texts[t], opts, ""});
        }
    }
    for (Job& j : all)
        j.alone = formatText(j.text, j.options);
    return all;
}

TEST(Threads, SixteenThreadsGiveWhatEachCallGivesAlone)
{
    const std::vector<Job> all = jobs();
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Each thread walks the jobs in its own order.
                for (size_t k = 0; k < all.size(); ++k) {
                    const Job& j = all[(k * 7 + static_cast<size_t>(t) * 3 + static_cast<size_t>(round)) % all.size()];
                    if (formatText(j.text, j.options) != j.alone)
                        ++mismatches;
                }
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
