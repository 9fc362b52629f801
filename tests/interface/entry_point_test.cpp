// PelornMain and PelornGetVersion: the argument checks and their messages,
// rejected options, the single output allocation and the text returned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "interface/pelorn.h"

namespace {

// What the callbacks of one call saw. The callbacks are plain C functions, so
// they reach the record of the current test through this thread's pointer.
struct CallRecord
{
    std::vector<std::pair<int, std::string>> errors;
    std::vector<unsigned long> allocations;
    bool failAllocation = false;
};

thread_local CallRecord* current = nullptr;

void recordError(int errorNumber, const char* errorMessage)
{
    current->errors.emplace_back(errorNumber, errorMessage);
}

char* recordAlloc(unsigned long length)
{
    current->allocations.push_back(length);
    if (current->failAllocation)
        return nullptr;
    return static_cast<char*>(std::malloc(length));
}

// Runs PelornMain and returns the text (or "<null>") with what the callbacks saw.
struct Result
{
    bool isNull;
    std::string text;
    CallRecord record;
};

Result run(const char* source, const char* options, bool withHandler = true, bool withAlloc = true,
           bool failAllocation = false)
{
    Result result{};
    result.record.failAllocation = failAllocation;
    current = &result.record;
    char* out = PelornMain(source, options, withHandler ? recordError : nullptr,
                           withAlloc ? recordAlloc : nullptr);
    current = nullptr;
    result.isNull = out == nullptr;
    if (out != nullptr)
    {
        result.text = out;
        std::free(out);
    }
    return result;
}

using Errors = std::vector<std::pair<int, std::string>>;

TEST(EntryPoint, ArgumentChecksInOrder)
{
    const char* text = "int a;\n";
    const struct
    {
        const char* source;
        const char* options;
        bool withAlloc;
        Errors expected;
    } cases[] = {
        {nullptr, "", true, {{101, "No pointer to source input."}}},
        {nullptr, nullptr, false, {{101, "No pointer to source input."}}},
        {text, nullptr, true, {{102, "No pointer to Pelorn options."}}},
        {text, nullptr, false, {{102, "No pointer to Pelorn options."}}},
        {text, "", false, {{103, "No pointer to memory allocation function."}}},
        // Invalid options are not examined before the argument checks pass.
        {text, "bogus", false, {{103, "No pointer to memory allocation function."}}},
    };
    for (const auto& c : cases)
    {
        const Result result = run(c.source, c.options, true, c.withAlloc);
        EXPECT_TRUE(result.isNull);
        EXPECT_EQ(result.record.errors, c.expected);
        EXPECT_TRUE(result.record.allocations.empty());
    }
}

TEST(EntryPoint, NullErrorHandlerReturnsNullWithoutAnyCallback)
{
    const char* text = "int a;\n";
    for (const char* source : {text, static_cast<const char*>(nullptr)})
        for (const char* options : {"", "bogus", static_cast<const char*>(nullptr)})
            for (bool withAlloc : {true, false})
            {
                const Result result = run(source, options, false, withAlloc);
                EXPECT_TRUE(result.isNull);
                EXPECT_TRUE(result.record.allocations.empty());
            }
}

TEST(EntryPoint, FormatsWithOneAllocationOfTheOutputLength)
{
    const struct
    {
        const char* source;
        const char* options;
        const char* expected;
    } cases[] = {
        // No options: default settings, braces stay where they are.
        {"int f() {\nreturn 0;\n}\n", "", "int f() {\n    return 0;\n}\n"},
        {"int f() {\nreturn 0;\n}\n", "style=allman", "int f()\n{\n    return 0;\n}\n"},
        {"int f() {\nreturn 0;\n}\n", "-s2", "int f() {\n  return 0;\n}\n"},
        // No line end after the last line.
        {"int a;", "", "int a;"},
        {"", "", ""},
        {"\n", "", "\n"},
        // The output line end is the one the input uses.
        {"a;\r\nb;\r\n", "", "a;\r\nb;\r\n"},
        {"a;\rb;\r", "", "a;\rb;\r"},
        // Bytes of 128 and above pass through.
        {"s = \"\xc3\xa9\xff\"; // \xe4\xb8\xad\n", "", "s = \"\xc3\xa9\xff\"; // \xe4\xb8\xad\n"},
    };
    for (const auto& c : cases)
    {
        const Result result = run(c.source, c.options);
        ASSERT_FALSE(result.isNull) << c.source;
        EXPECT_EQ(result.text, c.expected) << c.source;
        EXPECT_TRUE(result.record.errors.empty()) << c.source;
        EXPECT_EQ(result.record.allocations, std::vector<unsigned long>{std::strlen(c.expected) + 1}) << c.source;
    }
}

TEST(EntryPoint, RejectedOptionsAreReportedOnceAndFormattingGoesOn)
{
    const Result result = run("int f() {\nreturn 0;\n}\n", "style=allman, bogus\n-s2Z --pad-oper\r\n");
    ASSERT_FALSE(result.isNull);
    EXPECT_EQ(result.text, "int f()\n{\n  return 0;\n}\n");
    EXPECT_EQ(result.record.errors, (Errors{{210, "Invalid Pelorn options:\nbogus\nZ\npad-oper\r\n"}}));
}

// Each level of nesting indents its line further, so 50,000 nested braces
// in 200 KB would give about 10 GB; formatting stops once the output passes
// 64 times the input plus 64 MB, and nothing is allocated for it.
TEST(EntryPoint, OutputPastItsLimitReports111)
{
    std::string nested = "void f()\n";
    for (int i = 0; i < 50000; ++i)
        nested += "{\n";
    for (int i = 0; i < 50000; ++i)
        nested += "}\n";
    const Result result = run(nested.c_str(), "");
    EXPECT_TRUE(result.isNull);
    EXPECT_EQ(result.record.errors, (Errors{{111, "Output too large."}}));
    EXPECT_TRUE(result.record.allocations.empty());

    // The same nesting, shallow enough to stay within the limit, is formatted.
    const Result shallow = run("void f()\n{\n{\n{\nx();\n}\n}\n}\n", "");
    EXPECT_FALSE(shallow.isNull);
    EXPECT_TRUE(shallow.record.errors.empty());
}

TEST(EntryPoint, FailedAllocationReports110)
{
    const Result result = run("int a;\n", "", true, true, true);
    EXPECT_TRUE(result.isNull);
    EXPECT_EQ(result.record.errors, (Errors{{110, "Allocation failure on output."}}));
    EXPECT_EQ(result.record.allocations, std::vector<unsigned long>{8});

    // With rejected options as well, both are reported, 210 first.
    const Result both = run("int a;\n", "bogus", true, true, true);
    EXPECT_TRUE(both.isNull);
    EXPECT_EQ(both.record.errors,
              (Errors{{210, "Invalid Pelorn options:\nbogus\n"}, {110, "Allocation failure on output."}}));
}

// Callbacks written in C++ may throw; nothing crosses back out of PelornMain.
char* throwingAlloc(unsigned long)
{
    throw std::bad_alloc();
}

void throwingHandler(int, const char*)
{
    throw std::runtime_error("handler");
}

TEST(EntryPoint, NoExceptionLeavesTheLibrary)
{
    CallRecord record;
    current = &record;
    EXPECT_EQ(PelornMain("int a;\n", "", recordError, throwingAlloc), nullptr);
    current = nullptr;
    EXPECT_EQ(record.errors, (Errors{{110, "Allocation failure on output."}}));

    char* out = nullptr;
    EXPECT_NO_THROW(out = PelornMain("int a;\n", "bogus", throwingHandler, recordAlloc));
    EXPECT_EQ(out, nullptr);
    EXPECT_NO_THROW(out = PelornMain(nullptr, "", throwingHandler, recordAlloc));
    EXPECT_EQ(out, nullptr);
}

TEST(EntryPoint, CallsKeepNoState)
{
    EXPECT_EQ(run("int f() {\n}\n", "style=allman -s2").text, "int f()\n{\n}\n");
    EXPECT_EQ(run("int f() {\nx;\n}\n", "").text, "int f() {\n    x;\n}\n");
}

TEST(EntryPoint, ConcurrentCallsAreIndependent)
{
    const int threadCount = 4;
    std::vector<std::string> failures(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        threads.emplace_back([t, &failures] {
            const std::string options = "-s" + std::to_string(t + 2) + " bad" + std::to_string(t);
            const std::string expected = "void f()\n{\n" + std::string(t + 2, ' ') + "f();\n}\n";
            for (int i = 0; i < 50 && failures[t].empty(); ++i)
            {
                const Result result = run("void f()\n{\nf();\n}\n", options.c_str());
                if (result.text != expected)
                    failures[t] = "output " + result.text;
                else if (result.record.errors
                         != Errors{{210, "Invalid Pelorn options:\nbad" + std::to_string(t) + "\n"}})
                    failures[t] = "unexpected reports";
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        EXPECT_EQ(failures[t], "") << "thread " << t;
}

TEST(EntryPoint, Version)
{
    const char* first = PelornGetVersion();
    EXPECT_STREQ(first, "2.03");
    EXPECT_EQ(PelornGetVersion(), first);
    EXPECT_EQ(pelorn::g_version, first);
    EXPECT_EQ(pelorn::g_fileSeparator, '/');
    EXPECT_TRUE(pelorn::g_isCaseSensitive);
}

}  // namespace
