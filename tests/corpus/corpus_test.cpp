// Formats real code that nobody on the project wrote, gathered at run time
// from what Debian packages install, with a matrix of option sets, and checks
// that every call returns, that the token check finds no token changed
// (formatting changes only the white space between tokens) and, for the
// default options (and in the full run every style preset), that a second
// pass changes nothing.
//
// Sources: C and C++ headers under /usr/include (boost included when
// libboost-dev is installed), the Java sources of openjdk-17-source's src.zip
// (java.base, unpacked into the build tree), the C# examples of
// gtk-sharp3-examples; with PELORN_CORPUS_FULL=1 also the C files of the
// Debian packages glibc-source and linux-source, fetched with apt-get
// download and unpacked into the build tree (fetch_debian_source.sh).
//
// Environment:
//   PELORN_CORPUS_FULL=1        every file found (default: a bounded sample)
//   PELORN_CORPUS_KB=N          sample size per language in KB (default 1200)
//   PELORN_CORPUS_SETS=a,b      only the option sets named
//   PELORN_CORPUS_JOBS=N        N threads (default: one per processor)
// A file that a second pass changes fails the test unless it is listed, with
// the rule that causes it, in corpus/idempotence_exceptions.txt (for every
// set that checks it); a file whose
// tokens change fails it unless it is listed, with the reason, in
// corpus/token_exceptions.txt.
// Each option set prints one line "corpus: ..." and appends it to
// corpus/summary.txt in the build tree; the files with brace drift (see
// brace_drift.h) are listed in corpus/brace_drift/SET.txt.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "corpus/brace_drift.h"
#include "interface/PNTokenCheckFacts.h"
#include "source/PNTokenCheck.h"
#include "support/entry_point_call.h"
#include "support/lexical_view.h"
#include "vocabulary/PNBase.h"

namespace fs = std::filesystem;
using namespace pelorn::test;

namespace {

// One input of the corpus, held in memory for the whole run. Workers and the watchdog keep plain
// pointers and references to these, so the vector that holds them must not change once formatting
// starts.
struct SourceFile {
    std::string path;
    Language language;
    std::string text;
};

// The option sets. The token check learns from the options themselves
// which braces may be added (add-brackets, style=1tbs) and whether "> >"
// may close to ">>".
// Whether a second pass is checked: always (the default options, in CI's
// sample too) or in the full run (every style preset).
enum class Idempotence { Never, Always, InFullRun };

struct OptionSet {
    const char* name;
    const char* options;
    Idempotence checkIdempotence;
};

const OptionSet kOptionSets[] = {
    {"default", "", Idempotence::Always},
    {"style=allman", "style=allman", Idempotence::InFullRun},
    {"style=java", "style=java", Idempotence::InFullRun},
    {"style=kr", "style=kr", Idempotence::InFullRun},
    {"style=stroustrup", "style=stroustrup", Idempotence::InFullRun},
    {"style=whitesmith", "style=whitesmith", Idempotence::InFullRun},
    {"style=banner", "style=banner", Idempotence::InFullRun},
    {"style=gnu", "style=gnu", Idempotence::InFullRun},
    {"style=linux", "style=linux", Idempotence::InFullRun},
    {"style=horstmann", "style=horstmann", Idempotence::InFullRun},
    {"style=1tbs", "style=1tbs", Idempotence::InFullRun},
    {"style=pico", "style=pico", Idempotence::InFullRun},
    {"style=lisp", "style=lisp", Idempotence::InFullRun},
    {"padding", "brackets=break\npad-oper\npad-paren\nalign-pointer=name\nmax-code-length=80\nbreak-after-logical",
     Idempotence::Never},
    {"indentation",
     "indent=force-tab=8\nindent-switches\nindent-cases\nindent-namespaces\nindent-classes\nindent-preprocessor",
     Idempotence::Never},
    {"add-brackets", "add-brackets\nbreak-blocks=all\ndelete-empty-lines", Idempotence::Never},
    {"align-pointer=name", "align-pointer=name", Idempotence::Never},
    {"align=middle", "align-pointer=middle\nalign-reference=middle", Idempotence::Never},
    {"pad-unpad", "pad-oper\npad-paren\nunpad-paren", Idempotence::Never},
    {"max-code-length=50", "max-code-length=50\nbreak-after-logical", Idempotence::Never},
    {"delete-empty-lines", "delete-empty-lines\nadd-brackets", Idempotence::Never},
};

// Binary mode keeps CR LF and other bytes as they are on disk. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The match is case-sensitive and includes the dot: ".h" accepts a.h but not a.H.
bool hasExtension(const fs::path& p, std::initializer_list<const char*> exts)
{
    std::string e = p.extension().string();
    for (const char* x : exts)
        if (e == x)
            return true;
    return false;
}

// Files below root matching accept, sorted by path.
template <typename Accept>
std::vector<std::string> listFiles(const std::string& root, Accept accept)
{
    std::vector<std::string> out;
    std::error_code ec;
    // A package that is not installed just contributes no files.
    if (!fs::is_directory(root, ec))
        return out;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         it != end; it.increment(ec)) {
        if (ec)
            break;
        // Links are skipped, so a file is not taken a second time through a link to it.
        if (it->is_symlink(ec) || !it->is_regular_file(ec))
            continue;
        if (accept(it->path()))
            out.push_back(it->path().string());
    }
    // Directory order is unspecified. Sorting keeps the sample the same from run to run on the
    // same tree.
    std::sort(out.begin(), out.end());
    return out;
}

// An evenly spread sample of the files, at most limit bytes in all.
std::vector<std::string> sample(const std::vector<std::string>& files, size_t limit)
{
    std::vector<std::pair<std::string, size_t>> sized;
    size_t total = 0;
    for (const std::string& f : files) {
        std::error_code ec;
        // On failure file_size returns the largest value of its type, so the size must not be
        // added to the total before ec is checked.
        size_t size = static_cast<size_t>(fs::file_size(f, ec));
        if (!ec) {
            sized.emplace_back(f, size);
            total += size;
        }
    }
    // A full run passes SIZE_MAX and leaves here, before the rounding below, where total + limit -
    // 1 would wrap.
    if (total <= limit)
        return files;
    // Rounds total / limit up. With 5000 KB found and a limit of 1200 KB the stride is 5, so every
    // fifth file is considered, spread over the whole sorted list.
    size_t stride = (total + limit - 1) / limit;
    std::vector<std::string> out;
    size_t taken = 0;
    for (size_t i = 0; i < sized.size(); i += stride) {
        // A file that would overshoot is passed over rather than ending the loop, as a smaller one
        // further on may still fit. The sample can therefore end up well below the limit.
        if (taken + sized[i].second > limit)
            continue;
        out.push_back(sized[i].first);
        taken += sized[i].second;
    }
    return out;
}

// Returns the folder with the unpacked Java sources, or an empty string when no archive is present
// or unpacking fails; the corpus then goes without Java.
std::string javaSourceDir()
{
    std::string dir = std::string(PELORN_CORPUS_DIR) + "/java";
    // Written only after unzip succeeds, so an unpacking that was cut short is done again on the
    // next run instead of being taken as complete.
    std::string marker = dir + "/.unpacked";
    if (fs::exists(marker))
        return dir;
    const char* zips[] = {"/usr/lib/jvm/openjdk-17/src.zip", "/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip"};
    for (const char* zip : zips) {
        if (!fs::exists(zip))
            continue;
        fs::create_directories(dir);
        // -o overwrites without asking; a prompt over files left by an earlier attempt would
        // otherwise block the test.
        std::string cmd = "unzip -qq -o '" + std::string(zip) + "' 'java.base/*' -d '" + dir + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            std::ofstream(marker) << zip << "\n";
            return dir;
        }
    }
    return "";
}

// The C files of a Debian source package, fetched and unpacked once into
// the build tree; empty when apt-get cannot fetch it.
std::string debianSourceDir(const std::string& package)
{
    std::string root = std::string(PELORN_CORPUS_DIR) + "/debian";
    std::string dir = root + "/" + package;
    std::string marker = root + "/" + package + ".unpacked";
    if (fs::exists(marker))
        return dir;
    fs::create_directories(root);
    std::string cmd = "sh '" PELORN_TEST_DIR "/corpus/fetch_debian_source.sh' '" + root + "' '" + package + "'";
    if (std::system(cmd.c_str()) != 0) {
        std::fprintf(stderr, "corpus: cannot fetch %s\n", package.c_str());
        return "";
    }
    std::ofstream(marker) << package << "\n";
    return dir;
}

bool fullRun()
{
    const char* full = std::getenv("PELORN_CORPUS_FULL");
    return full != nullptr && std::string(full) == "1";
}

std::vector<SourceFile> gatherCorpus()
{
    bool full = fullRun();
    size_t limit = 1200;
    if (const char* kb = std::getenv("PELORN_CORPUS_KB"))
        limit = static_cast<size_t>(std::atol(kb));
    limit = full ? SIZE_MAX : limit * 1024;

    std::vector<std::string> c = listFiles("/usr/include", [](const fs::path& p) {
        if (hasExtension(p, {".h", ".hpp", ".hh", ".hxx", ".tcc", ".c", ".cc", ".cpp", ".ipp"}))
            return true;
        // The standard library's headers have no extension.
        return p.string().find("/c++/") != std::string::npos && !p.has_extension();
    });
    std::vector<std::string> java;
    std::string javaDir = javaSourceDir();
    if (!javaDir.empty())
        java = listFiles(javaDir, [](const fs::path& p) { return hasExtension(p, {".java"}); });
    std::vector<std::string> sharp;
    for (const char* root : {"/usr/share/gtk-sharp3-examples", "/usr/share/doc/mono-runtime-common/examples"}) {
        auto more = listFiles(root, [](const fs::path& p) { return hasExtension(p, {".cs"}); });
        sharp.insert(sharp.end(), more.begin(), more.end());
    }

    // The C of two large programs, in the full run only.
    std::vector<std::string> debian;
    if (full) {
        for (const char* package : {"glibc-source", "linux-source"}) {
            std::string dir = debianSourceDir(package);
            if (dir.empty())
                continue;
            auto more = listFiles(dir, [](const fs::path& p) { return hasExtension(p, {".c", ".h"}); });
            debian.insert(debian.end(), more.begin(), more.end());
        }
    }

    std::vector<SourceFile> corpus;
    for (auto* group : {&c, &java, &sharp, &debian}) {
        for (const std::string& f : sample(*group, limit)) {
            std::string text = readFile(f);
            if (text.find('\0') != std::string::npos)
                continue;  // binary: a C string cannot carry it
            corpus.push_back({f, languageOfPath(f), std::move(text)});
        }
    }
    return corpus;
}

// Gathered on first use and then shared by all the option sets, so the files are read once per
// process. The reference and pointers into it stay valid until the process ends.
const std::vector<SourceFile>& corpus()
{
    static const std::vector<SourceFile> files = gatherCorpus();
    return files;
}

std::string format(const std::string& text, const std::string& options)
{
    return pelorn::test::formatText(text, options);
}

// The result ends in a newline so that a set's options can be appended directly. Languages other
// than Java and C# use the C mode.
std::string languageOption(Language language)
{
    switch (language) {
    case Language::Java:
        return "mode=java\n";
    case Language::Sharp:
        return "mode=cs\n";
    default:
        return "mode=c\n";
    }
}

// A watchdog over the workers: a call that runs past its bound names its file
// and ends the process, since a stuck thread cannot be stopped.
class Watchdog {
public:
    // The thread starts in the body, when all the members exist, because watch() uses them at
    // once.
    explicit Watchdog(size_t workers) : slots(workers)
    {
        thread = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        // The watcher sees the flag after its current sleep, so the join can take about 100 ms.
        // Workers must be finished by then, as they call into this object.
        stop = true;
        thread.join();
    }
    void begin(size_t worker, const SourceFile* file)
    {
        // Ten seconds plus 1 ms per 100 bytes: a file of 50000 bytes gets 10.5 s. The bound covers
        // all the work between begin and end, including the lossless check and any second pass.
        auto bound = std::chrono::seconds(10) + std::chrono::milliseconds(file->text.size() / 100);
        std::lock_guard<std::mutex> lock(mutex);
        slots[worker] = {file, std::chrono::steady_clock::now() + bound};
    }
    void end(size_t worker)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A null file marks the worker as idle; its old deadline is then ignored.
        slots[worker].file = nullptr;
    }

private:
    // Each worker writes only its own slot, but the watcher reads them all, hence the mutex.
    struct Slot {
        const SourceFile* file = nullptr;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<Slot> slots;
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::thread thread;

    void watch()
    {
        while (!stop) {
            // Sleeps before taking the lock, so workers are not held up in begin and end while the
            // watcher waits.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard<std::mutex> lock(mutex);
            auto now = std::chrono::steady_clock::now();
            for (const Slot& s : slots) {
                if (s.file && now > s.deadline) {
                    std::fprintf(stderr, "corpus: HANG formatting %s\n", s.file->path.c_str());
                    std::fflush(stderr);
                    // Ends the process without running destructors, which would try to join the
                    // stuck thread. The flush above is needed because _Exit need not write out
                    // buffered output.
                    std::_Exit(3);
                }
            }
        }
    }
};

// Up to 80 characters starting 40 before the position: for 100 that is characters 60 to 139. The
// position may equal the length but not exceed it, or substr throws. Line breaks become spaces to
// keep a message on one line.
std::string context(const std::string& s, size_t at)
{
    size_t from = at > 40 ? at - 40 : 0;
    std::string out = s.substr(from, 80);
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out;
}

// The first line that differs, with its number and both versions.
std::string firstDifferentLine(const std::string& a, const std::string& b)
{
    size_t line = 1, i = 0;
    size_t lineStart = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) {
        if (a[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
        ++i;
    }
    auto lineAt = [&](const std::string& s) {
        size_t e = s.find('\n', lineStart);
        return s.substr(lineStart, e == std::string::npos ? std::string::npos : e - lineStart);
    };
    return "line " + std::to_string(line) + ": first pass \"" + lineAt(a) + "\", second pass \"" + lineAt(b) + "\"";
}

int fileTypeOf(Language language)
{
    switch (language) {
    case Language::Java:
        return pelorn::FT_JAVA;
    case Language::Sharp:
        return pelorn::FT_SHARP;
    default:
        return pelorn::FT_C;
    }
}

// Empty when the token check finds the tokens kept; else the line of the
// source and what changed, with that line as it was and as it became.
// change is set to the check's own words for it.
std::string checkTokensKept(const SourceFile& file, const std::string& out, const std::string& options,
                            std::string& change)
{
    const pelorn::PNTokenCheckFacts facts = pelorn::tokenCheckFacts(options, fileTypeOf(file.language));
    const pelorn::PNTokenCheckResult result =
        pelorn::checkTokens(file.text.data(), file.text.size(), out.data(), out.size(), facts);
    change = result.message;
    if (result.ok)
        return "";
    size_t at = 0;
    for (size_t line = 1; line < result.line && at != std::string::npos; ++line) {
        at = file.text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    std::string sourceLine;
    if (at != std::string::npos)
        sourceLine = file.text.substr(at, file.text.find('\n', at) - at);
    return "line " + std::to_string(result.line) + ": " + result.message + " in \"" + context(sourceLine, 0) + "\"";
}

struct SetResult {
    size_t files = 0, bytes = 0, idempotent = 0;
    std::vector<std::string> failures;
    std::vector<std::string> unstable;  // not in the list of known cases
    size_t knownUnstable = 0;
    size_t knownTokenChanges = 0;
    BraceDriftTally drift;
};

using ExceptionList = std::vector<std::pair<std::string, std::string>>;

// A list of path suffixes with their reasons: a suffix, a tab, the reason.
ExceptionList readExceptions(const char* path)
{
    ExceptionList list;
    std::istringstream in(readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        list.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return list;
}

bool isListed(const ExceptionList& list, const std::string& path)
{
    for (const auto& k : list)
        if (path.size() >= k.first.size() && path.compare(path.size() - k.first.size(), k.first.size(), k.first) == 0)
            return true;
    return false;
}

// The files a second pass is known to change, with why.
bool isKnownUnstable(const std::string& path)
{
    static const ExceptionList known = readExceptions(PELORN_TEST_DIR "/corpus/idempotence_exceptions.txt");
    return isListed(known, path);
}

// The token changes known: in the files listed (input that is not valid
// code), or of a kind listed as "change" and the check's words for it.
bool isKnownTokenChange(const std::string& path, const std::string& change)
{
    static const ExceptionList known = readExceptions(PELORN_TEST_DIR "/corpus/token_exceptions.txt");
    for (const auto& k : known)
        if (k.first == "change " + change)
            return true;
    return isListed(known, path);
}

SetResult runSet(const OptionSet& set)
{
    const std::vector<SourceFile>& files = corpus();
    size_t workers = std::max(1u, std::thread::hardware_concurrency());
    if (const char* jobs = std::getenv("PELORN_CORPUS_JOBS"))
        workers = std::max(1L, std::atol(jobs));
    Watchdog watchdog(workers);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    SetResult result;
    auto work = [&](size_t worker) {
        for (size_t k = next++; k < files.size(); k = next++) {
            const SourceFile& f = files[k];
            std::string options = languageOption(f.language) + set.options;
            watchdog.begin(worker, &f);
            std::string out = format(f.text, options);
            std::string change;
            std::string problem = checkTokensKept(f, out, options, change);
            const bool known = !problem.empty() && isKnownTokenChange(f.path, change);
            const bool stable = set.checkIdempotence == Idempotence::Always
                                || (set.checkIdempotence == Idempotence::InFullRun && fullRun());
            std::string second;
            if (stable && (problem.empty() || known))
                second = format(out, options);
            watchdog.end(worker);
            BraceDrift drift = braceDrift(f.text, out, f.language);
            std::lock_guard<std::mutex> lock(mutex);
            result.drift.add(f.path, drift);
            ++result.files;
            result.bytes += f.text.size();
            if (known)
                ++result.knownTokenChanges;
            if (!problem.empty() && !known)
                result.failures.push_back(f.path + ": " + problem);
            else if (stable && second != out && isKnownUnstable(f.path))
                ++result.knownUnstable;
            else if (stable && second != out)
                result.unstable.push_back(f.path + ": " + firstDifferentLine(out, second));
            else if (stable)
                ++result.idempotent;
        }
    };
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w)
        pool.emplace_back(work, w);
    for (std::thread& t : pool)
        t.join();
    std::sort(result.failures.begin(), result.failures.end());
    std::sort(result.unstable.begin(), result.unstable.end());
    return result;
}

bool selected(const char* name)
{
    const char* env = std::getenv("PELORN_CORPUS_SETS");
    if (!env || !*env)
        return true;
    // Commas around both the list and the name make the match whole: "pad" does not select
    // "padding". Spaces after a comma are not stripped, so such a name does not match.
    std::string list = std::string(",") + env + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
}

class Corpus : public testing::TestWithParam<OptionSet> {};

TEST_P(Corpus, NothingLostAndStable)
{
    const OptionSet& set = GetParam();
    if (!selected(set.name))
        GTEST_SKIP() << "not selected";
    ASSERT_FALSE(corpus().empty()) << "no source files found on this machine";
    SetResult r = runSet(set);
    char line[512];
    if (set.checkIdempotence == Idempotence::Always
        || (set.checkIdempotence == Idempotence::InFullRun && fullRun()))
        std::snprintf(line, sizeof line,
                      "corpus: %-18s files %6zu  bytes %10zu  failures %4zu  known token changes %zu"
                      "  idempotent %.2f%% (%zu known exceptions)\n",
                      set.name, r.files, r.bytes, r.failures.size() + r.unstable.size(), r.knownTokenChanges,
                      r.files ? 100.0 * r.idempotent / r.files : 100.0, r.knownUnstable);
    else
        std::snprintf(line, sizeof line, "corpus: %-18s files %6zu  bytes %10zu  failures %4zu  known token changes %zu\n",
                      set.name, r.files, r.bytes, r.failures.size(), r.knownTokenChanges);
    std::string summary = std::string(line, std::strlen(line) - 1) + "  brace drift " +
                          std::to_string(r.drift.count()) + "\n";
    std::fputs(summary.c_str(), stdout);
    std::ofstream(std::string(PELORN_CORPUS_DIR) + "/summary.txt", std::ios::app) << summary;
    writeDriftCases(set.name, r.drift);
    // Every failure of the set, for a closer look than the first twenty.
    {
        std::string name = set.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        std::ofstream all(std::string(PELORN_CORPUS_DIR) + "/failures-" + name + ".txt");
        for (const std::string& failure : r.failures)
            all << failure << "\n";
        for (const std::string& unstable : r.unstable)
            all << "second pass differs: " << unstable << "\n";
    }
    for (size_t k = 0; k < r.failures.size() && k < 20; ++k)
        ADD_FAILURE() << r.failures[k];
    for (size_t k = 0; k < r.unstable.size() && k < 20; ++k)
        ADD_FAILURE() << "second pass differs: " << r.unstable[k];
}

INSTANTIATE_TEST_SUITE_P(OptionSets, Corpus, testing::ValuesIn(kOptionSets),
                         [](const testing::TestParamInfo<OptionSet>& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores:
                             // style=1tbs becomes style_1tbs. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });

}  // namespace
