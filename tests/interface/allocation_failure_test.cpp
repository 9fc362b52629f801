// Running out of memory anywhere inside PelornMain: the call returns null,
// reports 110 once and lets no exception out, whichever allocation fails.
// The global allocation functions of this test program fail the Nth
// allocation of the current thread while a countdown is armed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "interface/pelorn.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELORN_TEST_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELORN_TEST_LEAK_CHECKER 1
#endif
#endif
#ifdef PELORN_TEST_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Allocations left before one fails; negative: disarmed.
thread_local long countdown = -1;
thread_local long allocationsSeen = 0;

}  // namespace

namespace {

void* allocateBlock(std::size_t size)
{
    if (countdown >= 0)
    {
        ++allocationsSeen;
        if (countdown-- == 0)
            throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateBlock(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocateBlock(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

}  // namespace

// Every plain form is replaced, so that memory from any of them is released
// by the matching form (the sanitizers check that pairing).
void* operator new(std::size_t size) { return allocateBlock(size); }
void* operator new[](std::size_t size) { return allocateBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept { return allocateBlock(size, tag); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return allocateBlock(size, tag); }

// The blocks come from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Keeps the callbacks of the test itself out of the countdown.
class Disarmed
{
public:
    Disarmed() : saved(countdown) { countdown = -1; }
    ~Disarmed() { countdown = saved; }
    Disarmed(const Disarmed&) = delete;
    Disarmed& operator=(const Disarmed&) = delete;

private:
    long saved;
};

thread_local std::vector<std::pair<int, std::string>>* reports = nullptr;

void recordError(int errorNumber, const char* errorMessage)
{
    Disarmed disarmed;
    reports->emplace_back(errorNumber, errorMessage);
}

char* allocate(unsigned long length)
{
    return static_cast<char*>(std::malloc(length));
}

struct Outcome
{
    char* result;
    std::vector<std::pair<int, std::string>> reports;
    long allocations;
};

Outcome runFailingAt(const char* source, const char* options, long failAt)
{
    Outcome outcome{nullptr, {}, 0};
    reports = &outcome.reports;
    allocationsSeen = 0;
    countdown = failAt;
    try
    {
        outcome.result = PelornMain(source, options, recordError, allocate);
    }
    catch (...)
    {
        countdown = -1;
        ADD_FAILURE() << "an exception left PelornMain at allocation " << failAt;
    }
    countdown = -1;
    outcome.allocations = allocationsSeen;
    reports = nullptr;
    return outcome;
}

TEST(AllocationFailure, EveryFailingAllocationGivesNullAnd110)
{
    const char* source =
        "#include <x.h>\n"
        "namespace n {\n"
        "class C : public B {\n"
        "public:\n"
        "template<typename T> int f(T* p, int& r) { if (p) { return r; } else return 0; }\n"
        "};\n"
        "}\n"
        "/* comment\n"
        "   more */ int g() { switch (x) { case 1: s = \"a{\"; break; default: ; } }\r\n";
    const char* options = "style=allman, -SKN bogus -xe";
    const std::pair<int, std::string> rejected{210, "Invalid Pelorn options:\nbogus\n"};
    const std::pair<int, std::string> outOfMemory{110, "Allocation failure on output."};

    // Count the allocations of one full call (the countdown never reaches 0).
    const Outcome full = runFailingAt(source, options, 1L << 40);
    ASSERT_NE(full.result, nullptr);
    const std::string formatted = full.result;
    std::free(full.result);
    ASSERT_GT(full.allocations, 0);

    for (long failAt = 0; failAt < full.allocations; ++failAt)
    {
        const Outcome outcome = runFailingAt(source, options, failAt);
        // 210 comes before formatting when the options were read in full.
        std::vector<std::pair<int, std::string>> expected;
        if (!outcome.reports.empty() && outcome.reports.front() == rejected)
            expected.push_back(rejected);
        if (outcome.result == nullptr)
        {
            expected.push_back(outOfMemory);
        }
        else
        {
            // Some library algorithms fall back to a slower way when a
            // temporary buffer cannot be had: the text must then be the same.
            EXPECT_EQ(outcome.result, formatted) << "allocation " << failAt;
            std::free(outcome.result);
        }
        EXPECT_EQ(outcome.reports, expected) << "allocation " << failAt;
    }
#ifdef PELORN_TEST_LEAK_CHECKER
    // A failing call leaves nothing behind that it made.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

// The buffer holds the text and its NUL, nothing is left unwritten.
char* poisonedAllocate(unsigned long length)
{
    char* p = static_cast<char*>(std::malloc(length));
    if (p != nullptr)
        std::memset(p, 'Z', length);
    return p;
}

void ignoreError(int, const char*) {}

TEST(AllocationFailure, OutputBufferIsTerminated)
{
    for (const char* source : {"int a;", "", "a;\nb;\n", "{\n}\n"})
    {
        char* out = PelornMain(source, "", ignoreError, poisonedAllocate);
        ASSERT_NE(out, nullptr);
        const std::string expected = source;
        EXPECT_EQ(std::memcmp(out, expected.c_str(), expected.size() + 1), 0) << source;
        std::free(out);
    }
}

}  // namespace
