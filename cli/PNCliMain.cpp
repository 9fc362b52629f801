// pelorn: formats source files in place, or standard input to standard
// output, through the library's driver.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PNCliArguments.h"
#include "PNCliDiff.h"
#include "PNCliEncoding.h"
#include "PNCliFileFinder.h"
#include "PNCliFileIO.h"
#include "PNCliFormatFile.h"
#include "PNCliHelp.h"
#include "PNCliMessages.h"
#include "PNCliOptionsFile.h"
#include "PNCliRecovery.h"
#include "PNCliRunner.h"
#include "interface/pelorn.h"

namespace pelorn
{
namespace cli
{

namespace
{

const int g_exitChanged = 1;
const int g_exitError = 2;

// The options text of a file: the default file's options, the project
// file's, then the command line's, so that later ones win.
std::string joinOptions(std::initializer_list<const std::vector<std::string>*> lists)
{
    std::string text;
    for (const std::vector<std::string>* list : lists)
    {
        if (list == nullptr)
            continue;
        for (const std::string& option : *list)
        {
            text += option;
            text += '\n';
        }
    }
    return text;
}

// Everything the run needs beyond the command line.
struct Setup
{
    OptionCheck check;
    CommandLine line;
    std::unique_ptr<OptionsFile> defaultFile;
    bool defaultFileNoticed = false;  // came from PELORN_OPTIONS or ~/.pelornrc
    bool projectFiles = true;
};

bool loadDefaultFile(Setup& setup)
{
    std::string path;
    if (setup.line.optionsFile)
    {
        if (*setup.line.optionsFile == "none")
        {
            setup.projectFiles = false;
            return true;
        }
        path = *setup.line.optionsFile;
    }
    else
    {
        path = defaultOptionsPath();
        setup.defaultFileNoticed = !path.empty();
    }
    if (path.empty())
        return true;

    setup.defaultFile.reset(new OptionsFile());
    std::vector<std::string> rejected;
    LoadResult result = loadOptionsFile(path, setup.check, *setup.defaultFile, rejected);
    switch (result)
    {
    case LoadResult::Loaded:
        return true;
    case LoadResult::Rejected:
        printFatal(rejectedOptionsText("Invalid option file options:", path, rejected));
        return false;
    case LoadResult::CannotOpen:
    case LoadResult::NotRegular:
    case LoadResult::TooLarge:
        printFatal(unreadableOptionsFileText(result, path));
        return false;
    }
    return false;
}

const FileToolSettings* defaultTool(const Setup& setup)
{
    return setup.defaultFile ? &setup.defaultFile->tool : nullptr;
}

const std::vector<std::string>* defaultOptions(const Setup& setup)
{
    return setup.defaultFile ? &setup.defaultFile->formatOptions : nullptr;
}

// Reads straight into the string, with room for all of a regular file at
// once; a pipe's text grows it by doubling.
bool readStandardInput(std::string& bytes)
{
    size_t room = 65536;
    struct stat info;
    if (fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        room = static_cast<size_t>(info.st_size) + 1;
    size_t used = 0;
    bytes.resize(room);
    while (true)
    {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t got = read(STDIN_FILENO, &bytes[used], bytes.size() - used);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            bytes.resize(used);
            return false;
        }
        if (got == 0)
            break;
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return true;
}

void reportFilterOutputError(int error)
{
    printErr(message("Cannot write  %s\n", {std::string("<stdout>: ") + strerror(error)}));
}

// Flushes the filter's output; a failure is said on standard error.
bool flushFilterOutput()
{
    if (fflush(stdout) == 0 && !ferror(stdout))
        return true;
    reportFilterOutputError(errno != 0 ? errno : EIO);
    return false;
}

// The filter for editors: standard input to standard output, and nothing on
// standard error when all goes well.
int runFilter(Setup& setup, ProjectOptions& projects)
{
    // An output whose reader went away is a write error like any other,
    // reported as one, not a silent end by the signal.
    signal(SIGPIPE, SIG_IGN);
    std::string shownName = setup.line.assumeFilename ? *setup.line.assumeFilename : "<stdin>";
    const OptionsFile* project = nullptr;
    if (setup.projectFiles)
    {
        std::string fatal;
        std::string where = setup.line.assumeFilename ? *setup.line.assumeFilename : "./-";
        if (!projects.lookup(where, project, fatal))
        {
            printFatal(fatal);
            return g_exitError;
        }
    }
    OutputSettings output = layerSettings(
        {defaultTool(setup), project ? &project->tool : nullptr, &setup.line.tool});
    std::string optionsText = joinOptions(
        {defaultOptions(setup), project ? &project->formatOptions : nullptr, &setup.line.formatOptions});

    std::string raw;
    if (!readStandardInput(raw))
    {
        printFatal(message("Cannot process the input stream") + "\n");
        return g_exitError;
    }
    DecodedText decoded;
    DecodeResult kind = decodeText(raw, decoded);
    if (kind == DecodeResult::Utf32)
    {
        printFatal(message("Cannot process UTF-32 encoding") + "\n");
        return g_exitError;
    }

    // What goes out: a byte-order mark, then the text. Binary input passes
    // through untouched.
    std::string formatted;
    std::string utf16;
    const char* prefix = "";
    const std::string* body = &raw;
    bool changed = false;
    if (kind == DecodeResult::Text)
    {
        formatBytes(decoded.data, decoded.size, optionsText, fileTypeFor(shownName),
                    lineEndText(output.lineEnd), formatted);
        changed = formatted.size() != decoded.size
                  || formatted.compare(0, formatted.size(), decoded.data, decoded.size) != 0;
        body = &formatted;
        if (decoded.encoding == Encoding::Utf16LE || decoded.encoding == Encoding::Utf16BE)
        {
            if (!encodeUtf16(formatted, decoded.encoding, utf16))
            {
                printFatal(message("Cannot process the input stream") + "\n");
                return g_exitError;
            }
            body = &utf16;
        }
        else
        {
            prefix = encodingPrefix(decoded.encoding);
        }
    }

    if (setup.line.check)
        return changed ? g_exitChanged : 0;
    if (setup.line.diff)
    {
        if (!changed)
            return 0;
        printOut(unifiedDiff(shownName, decoded.data, decoded.size, formatted.data(), formatted.size()));
        return flushFilterOutput() ? g_exitChanged : g_exitError;
    }
    size_t prefixSize = strlen(prefix);
    if (fwrite(prefix, 1, prefixSize, stdout) != prefixSize
        || fwrite(body->data(), 1, body->size(), stdout) != body->size())
    {
        reportFilterOutputError(errno);
        return g_exitError;
    }
    return flushFilterOutput() ? 0 : g_exitError;
}

int runOnFiles(Setup& setup, ProjectOptions& projects,
               std::chrono::steady_clock::time_point started)
{
    CommandLine& line = setup.line;
    const FileToolSettings* fromDefault = defaultTool(setup);
    OutputSettings global = layerSettings({fromDefault, &line.tool});
    bool ignoreExcludeErrors = line.tool.ignoreExcludeErrors.value_or(
        fromDefault && fromDefault->ignoreExcludeErrors.value_or(false));

    // The localizer comes first: it sets the process's locale, which must
    // not change while the workers format.
    prepareMessages();
    // A diff goes to standard output as a clean patch: no notes with it.
    bool notes = !global.quiet && !line.diff;
    if (setup.defaultFileNoticed && notes)
        printOut(message("Using default options file %s\n", {setup.defaultFile->path}));

    std::vector<Exclude> excludes;
    for (const FileToolSettings* layer : {fromDefault, static_cast<const FileToolSettings*>(&line.tool)})
    {
        if (layer == nullptr)
            continue;
        for (const std::string& name : layer->excludes)
            excludes.push_back({name, false});
    }

    unsigned jobs = line.jobs != 0 ? line.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<NameStatus> known;
    if (!line.recursive)
        known = statNamesAhead(line.files, jobs);
    std::vector<FoundFile> found;
    FileFinder finder(excludes, line.recursive, !notes);
    for (size_t i = 0; i < line.files.size(); ++i)
    {
        const std::string& argument = line.files[i];
        std::string fatal;
        if (!finder.add(argument, found, fatal, known.empty() ? nullptr : &known[i]))
        {
            printFatal(fatal);
            return g_exitError;
        }
    }

    // Project files, all read and checked before any file is written.
    std::map<const OptionsFile*, std::string> optionTexts;
    // The project files' exclusions, in the order the files were first met.
    std::map<const OptionsFile*, size_t> projectIndex;
    std::vector<std::pair<const OptionsFile*, std::vector<Exclude>>> projectExcludes;
    std::vector<FileTask> tasks;
    tasks.reserve(found.size());
    for (FoundFile& file : found)
    {
        const OptionsFile* project = nullptr;
        if (setup.projectFiles)
        {
            std::string fatal;
            if (!projects.lookup(file.path, project, fatal))
            {
                printFatal(fatal);
                return g_exitError;
            }
        }
        if (project != nullptr && !project->tool.excludes.empty())
        {
            auto known = projectIndex.find(project);
            if (known == projectIndex.end())
            {
                known = projectIndex.emplace(project, projectExcludes.size()).first;
                projectExcludes.emplace_back(project, std::vector<Exclude>());
                for (const std::string& name : project->tool.excludes)
                    projectExcludes.back().second.push_back({name, false});
            }
            std::vector<Exclude>& own = projectExcludes[known->second].second;
            bool skip = false;
            for (Exclude& exclude : own)
            {
                if (excludeMatchesWithin(file.path, exclude.name))
                    exclude.matched = skip = true;
            }
            if (skip)
            {
                if (notes)
                    printOut(message("Exclude  %s\n", {file.path}));
                continue;
            }
        }
        auto text = optionTexts.find(project);
        if (text == optionTexts.end())
        {
            text = optionTexts
                       .emplace(project, joinOptions({defaultOptions(setup),
                                                      project ? &project->formatOptions : nullptr,
                                                      &line.formatOptions}))
                       .first;
        }
        FileTask task;
        task.path = std::move(file.path);
        task.target = std::move(file.target);
        task.size = file.size;
        task.optionsText = &text->second;
        task.output = layerSettings({fromDefault, project ? &project->tool : nullptr, &line.tool});
        task.write = !(line.dryRun || line.check || line.diff);
        task.wantDiff = line.diff;
        task.sameAs = std::move(file.sameAs);
        tasks.push_back(std::move(task));
    }

    bool failed = finder.failed();
    auto reportUnmatched = [&](const std::vector<Exclude>& list, bool ignored) {
        for (const Exclude& exclude : list)
        {
            if (exclude.matched)
                continue;
            std::string text = message("Exclude (unmatched)  %s\n", {exclude.name});
            if (ignored)
            {
                if (notes)
                    printOut(text);
            }
            else
            {
                printErr(text);
                failed = true;
            }
        }
    };
    reportUnmatched(excludes, ignoreExcludeErrors);
    for (const auto& entry : projectExcludes)
    {
        bool ignored = line.tool.ignoreExcludeErrors.value_or(
            entry.first->tool.ignoreExcludeErrors.value_or(ignoreExcludeErrors));
        reportUnmatched(entry.second, ignored);
    }

    // What a killed run left beside these files is cleared before any of
    // them is touched.
    printErr(recoverLeftovers(tasks, failed));

    stopOnInterrupt();
    RunMode mode;
    mode.jobs = jobs;
    mode.diff = line.diff;
    mode.check = line.check;
    RunTotals totals = runFiles(tasks, mode);
    if (stopRequested() != 0)
    {
        endByStopSignal();
        return g_exitError;
    }
    failed = failed || totals.failed;

    // A project file's quiet silences the files under it; when it covers
    // every file of the run, the summary goes as well.
    bool everyFileQuiet = !tasks.empty() && std::all_of(tasks.begin(), tasks.end(),
                                                         [](const FileTask& task) { return task.output.quiet; });
    if (!global.quiet && !everyFileQuiet && !line.diff)
    {
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        printOut(summaryText(totals, seconds));
    }
    // A report, list or diff that could not be written in full fails the run.
    if (fflush(stdout) != 0 || ferror(stdout))
        failed = true;
    if (failed)
        return g_exitError;
    if ((line.check || line.diff) && totals.formatted > 0)
        return g_exitChanged;
    return 0;
}

int run(int argc, const char* const* argv)
{
    auto started = std::chrono::steady_clock::now();
    Setup setup;
    CommandLine& line = setup.line;
    parseCommandLine(argc, argv, setup.check, line);

    if (line.help)
    {
        printOut(helpText());
        return 0;
    }
    if (line.version)
    {
        printOut(std::string("Pelorn ") + PelornGetVersion() + "\n");
        return 0;
    }
    if (!line.rejected.empty())
    {
        printFatal(rejectedOptionsText("Invalid command line options:", "", line.rejected));
        return g_exitError;
    }
    if (!line.missingFilename.empty())
    {
        printFatal(message("Missing filename in %s\n", {line.missingFilename}));
        return g_exitError;
    }
    if (!loadDefaultFile(setup))
        return g_exitError;

    ProjectOptions projects(setup.check, setup.defaultFile.get());
    if (line.files.empty())
        return runFilter(setup, projects);
    if (line.standardInput)
    {
        // Standard input and files cannot be formatted in one run.
        printFatal(rejectedOptionsText("Invalid command line options:", "", {"-"}));
        return g_exitError;
    }
    return runOnFiles(setup, projects, started);
}

}  // namespace

}  // namespace cli
}  // namespace pelorn

int main(int argc, char** argv)
{
    try
    {
        return pelorn::cli::run(argc, argv);
    }
    catch (const std::exception& error)
    {
        fprintf(stderr, "pelorn: %s\n", error.what());
        return 2;
    }
}
