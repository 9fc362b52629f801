// pelorn: formats source files in place, or standard input to standard
// output, through the library's driver.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PNCliArguments.h"
#include "PNCliChangedLines.h"
#include "PNCliDiff.h"
#include "PNCliEncoding.h"
#include "PNCliFileFinder.h"
#include "PNCliFileIO.h"
#include "PNCliExcludeMatch.h"
#include "PNCliFormatFile.h"
#include "PNCliGitIgnore.h"
#include "PNCliHelp.h"
#ifdef PELORN_HAVE_LSP
#include "PNCliLsp.h"
#endif
#include "PNCliMessages.h"
#include "PNCliEditScript.h"
#include "PNCliOptionAdvice.h"
#include "PNCliOptionsFile.h"
#include "PNCliPathOptions.h"
#include "PNCliPrintOptions.h"
#include "PNCliReport.h"
#include "PNCliRunner.h"
#include "interface/PNLineSet.h"
#include "interface/pelorn.h"

namespace pelorn
{
namespace cli
{

namespace
{

const int g_exitChanged = 1;
const int g_exitError = 2;

// The lines --lines asks for; null when it was not given.
std::unique_ptr<PNLineSet> requestedLines(const CommandLine& line)
{
    if (line.lineRanges.empty())
        return nullptr;
    std::unique_ptr<PNLineSet> lines(new PNLineSet());
    for (const auto& range : line.lineRanges)
        lines->add(range.first, range.second);
    return lines;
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

// The filter for editors: standard input to standard output, and nothing on
// standard error when all goes well.
int runFilter(Setup& setup, ProjectOptions& projects)
{
    std::string shownName = setup.line.assumeFilename ? *setup.line.assumeFilename : "<stdin>";
    PathOptions options;
    std::string fatal;
    if (!optionsForPath(setup, projects, setup.line.assumeFilename ? *setup.line.assumeFilename : "./-",
                        options, fatal))
    {
        printFatal(fatal);
        return g_exitError;
    }
    const OutputSettings& output = options.output;
    const std::string& optionsText = options.optionsText;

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
        std::unique_ptr<PNLineSet> lines = requestedLines(setup.line);
        Refusal refusal;
        formatBytes(decoded.data, decoded.size, optionsText, fileTypeFor(shownName),
                    lineEndText(output.lineEnd), !setup.line.noVerify, formatted, refusal, lines.get());
        if (refusal.reason != Refusal::Reason::None)
        {
            // Nothing goes out: the caller keeps its input.
            printErr(refusalText(shownName, refusal));
            return g_exitError;
        }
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

    if (setup.line.report != ReportFormat::Files)
    {
        if (!changed)
            return 0;
        printOut(changeReport(shownName, changeStarts(decoded.data, decoded.size, formatted.data(), formatted.size()),
                              setup.line.report));
        return fflush(stdout) == 0 ? g_exitChanged : g_exitError;
    }
    if (setup.line.check)
        return changed ? g_exitChanged : 0;
    if (setup.line.diff)
    {
        if (!changed)
            return 0;
        std::string diff = unifiedDiff(shownName, decoded.data, decoded.size, formatted.data(), formatted.size());
        printOut(colorWanted(setup.line.color) ? colorDiff(diff) : diff);
        return fflush(stdout) == 0 ? g_exitChanged : g_exitError;
    }
    size_t prefixSize = strlen(prefix);
    if (fwrite(prefix, 1, prefixSize, stdout) != prefixSize
        || fwrite(body->data(), 1, body->size(), stdout) != body->size() || fflush(stdout) != 0)
        return g_exitError;
    return 0;
}

// --print-options: the options in force for the one file named, or for
// standard input (its assumed name).
int printOptionsInForce(Setup& setup, ProjectOptions& projects)
{
    const CommandLine& line = setup.line;
    if (line.files.size() > 1)
    {
        printFatal(message("--print-options takes one file, not %d\n", {std::to_string(line.files.size())}));
        return g_exitError;
    }
    std::string path = !line.files.empty() ? line.files[0] : line.assumeFilename.value_or("./-");
    const OptionsFile* project = nullptr;
    std::string fatal;
    if (setup.projectFiles && !projects.lookup(path, project, fatal))
    {
        printFatal(fatal);
        return g_exitError;
    }
    printOut(optionsInForce({baseFileFor(setup, project), project}, setup.check, line, path));
    return fflush(stdout) == 0 ? 0 : g_exitError;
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
    bool reportChanges = line.report != ReportFormat::Files;
    bool notes = !global.quiet && !line.diff && !reportChanges;
    // The personal file's exclusions, like a project file's, hold only for
    // the files it applies to; those of a file named by --options for all.
    const OptionsFile* personal = setup.defaultFileNoticed ? setup.defaultFile.get() : nullptr;
    const FileToolSettings* named = personal == nullptr ? fromDefault : nullptr;
    std::vector<Exclude> excludes;
    for (const FileToolSettings* layer : {named, static_cast<const FileToolSettings*>(&line.tool)})
    {
        if (layer == nullptr)
            continue;
        for (const std::string& name : layer->excludes)
            excludes.push_back({name, false});
    }
    // The first ones come from an options file: matching nothing is no error.
    const size_t excludesFromFile = named != nullptr ? named->excludes.size() : 0;

    unsigned jobs = line.jobs != 0 ? line.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<NameStatus> known;
    if (!line.recursive)
        known = statNamesAhead(line.files, jobs);
    std::vector<FoundFile> found;
    std::unique_ptr<PNLineSet> lines = requestedLines(line);
    FileFinder finder(excludes, line.recursive, !notes);
    // --changed and --staged: the files and lines come from git, the file
    // arguments being its pathspecs.
    const bool fromGit = line.changedSince || line.staged;
    ChangedRun changed;
    if (fromGit && lines)
    {
        printFatal(message("--lines cannot go with --changed or --staged, which choose the lines themselves\n"));
        return g_exitError;
    }
    if (fromGit)
    {
        WorkTree tree;
        std::string fatal;
        if (!findWorkTree(tree))
        {
            printFatal(message("Not in a git work tree") + "\n");
            return g_exitError;
        }
        bool indexText = line.staged && (line.check || line.diff || reportChanges || line.dryRun);
        if (!collectChanged(tree, line.changedSince.value_or("HEAD"), line.staged, indexText, line.files,
                            changed, fatal))
        {
            printFatal(fatal);
            return g_exitError;
        }
        found = changed.files;
    }
    for (size_t i = 0; i < line.files.size() && !fromGit; ++i)
    {
        const std::string& argument = line.files[i];
        std::string fatal;
        if (!finder.add(argument, found, fatal, known.empty() ? nullptr : &known[i]))
        {
            printFatal(fatal);
            return g_exitError;
        }
    }
    // A recursive search in a git work tree leaves out what git ignores.
    if (line.recursive && !line.noIgnore && !fromGit)
    {
        std::vector<std::string> paths;
        paths.reserve(found.size());
        for (const FoundFile& file : found)
            paths.push_back(file.path);
        std::vector<bool> ignored = ignoredByGit(paths);
        size_t kept = 0;
        for (size_t i = 0; i < found.size(); ++i)
        {
            if (ignored[i])
                continue;
            if (kept != i)
                found[kept] = std::move(found[i]);
            ++kept;
        }
        found.resize(kept);
    }
    // Line numbers belong to one file.
    if (lines && found.size() > 1)
    {
        printFatal(message("--lines applies to one file only, not %d\n", {std::to_string(found.size())}));
        return g_exitError;
    }

    // Project files, all read and checked before any file is written.
    std::map<const OptionsFile*, std::string> optionTexts;
    // The project files' exclusions, in the order the files were first met.
    std::map<const OptionsFile*, size_t> projectIndex;
    std::vector<std::pair<const OptionsFile*, std::vector<Exclude>>> projectExcludes;
    std::vector<FileTask> tasks;
    tasks.reserve(found.size());
    bool personalUsed = false;
    std::set<std::string> reportedParts;
    for (size_t index = 0; index < found.size(); ++index)
    {
        FoundFile& file = found[index];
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
        const OptionsFile* scope = project != nullptr ? project : personal;
        personalUsed = personalUsed || (personal != nullptr && project == nullptr);
        if (scope != nullptr && !scope->tool.excludes.empty())
        {
            auto known = projectIndex.find(scope);
            if (known == projectIndex.end())
            {
                known = projectIndex.emplace(scope, projectExcludes.size()).first;
                projectExcludes.emplace_back(scope, std::vector<Exclude>());
                for (const std::string& name : scope->tool.excludes)
                    projectExcludes.back().second.push_back({name, false});
            }
            std::vector<Exclude>& own = projectExcludes[known->second].second;
            std::string part;
            for (Exclude& exclude : own)
            {
                std::string matched = excludedPart(file.path, exclude.name);
                if (matched.empty())
                    continue;
                exclude.matched = true;
                if (part.empty() || matched.size() < part.size())
                    part = matched;
            }
            if (!part.empty())
            {
                // A folder is named once, however many of its files were found.
                if (notes && reportedParts.insert(part).second)
                    printOut(message("Exclude  %s\n", {part}));
                continue;
            }
        }
        auto text = optionTexts.find(project);
        if (text == optionTexts.end())
        {
            text = optionTexts
                       .emplace(project, joinOptions({baseOptions(setup, project),
                                                      project ? &project->formatOptions : nullptr,
                                                      &line.formatOptions}))
                       .first;
        }
        FileTask task;
        task.path = std::move(file.path);
        task.target = std::move(file.target);
        task.size = file.size;
        task.optionsText = &text->second;
        task.output = layerSettings({baseTool(setup, project), project ? &project->tool : nullptr, &line.tool});
        task.write = !(line.dryRun || line.check || line.diff || reportChanges);
        task.wantDiff = line.diff;
        task.wantChangeStarts = reportChanges;
        task.lines = lines.get();
        task.verify = !line.noVerify;
        if (fromGit)
        {
            task.lines = &changed.lines[index];
            task.text = changed.texts.empty() ? nullptr : &changed.texts[index];
        }
        tasks.push_back(std::move(task));
    }

    if (personalUsed && notes)
        printOut(message("Using default options file %s\n", {personal->path}));

    bool failed = finder.failed();
    for (const std::string& path : changed.refused)
    {
        printErr(message("Unstaged changes  %s: stage or stash them, or use --check or --diff\n", {path}));
        failed = true;
    }
    auto reportUnmatched = [&](const std::vector<Exclude>& list, bool ignored, size_t fromFile) {
        for (size_t i = 0; i < list.size(); ++i)
        {
            const Exclude& exclude = list[i];
            if (exclude.matched)
                continue;
            // An options file's exclusion may name what only some runs meet.
            bool quietly = ignored || i < fromFile;
            std::string text = message("Exclude (unmatched)  %s\n", {exclude.name});
            if (quietly)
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
    reportUnmatched(excludes, ignoreExcludeErrors, excludesFromFile);
    for (const auto& entry : projectExcludes)
        reportUnmatched(entry.second, true, entry.second.size());

    stopOnInterrupt();
    RunMode mode;
    mode.jobs = jobs;
    mode.diff = line.diff;
    mode.color = line.diff && colorWanted(line.color);
    mode.check = line.check;
    mode.dryRun = line.dryRun;
    mode.report = line.report;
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
    if (!global.quiet && !everyFileQuiet && !line.diff && !reportChanges)
    {
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        printOut(line.check || line.dryRun ? wouldFormatSummary(totals.formatted) : summaryText(totals, seconds));
    }
    // A report, list or diff that could not be written in full fails the run.
    if (fflush(stdout) != 0 || ferror(stdout))
        failed = true;
    if (failed)
        return g_exitError;
    if ((line.check || line.diff || reportChanges) && totals.formatted > 0)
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
        std::vector<std::string> advised;
        for (const std::string& option : line.rejected)
            advised.push_back(optionAdvice(option));
        printFatal(rejectedOptionsText("Invalid command line options:", "", advised));
        return g_exitError;
    }
    if (!line.missingFilename.empty())
    {
        printFatal(message("Missing filename in %s\n", {line.missingFilename}));
        return g_exitError;
    }
    if (line.lsp)
    {
        // The server reads the options files for each request, and tells
        // the client of a bad one instead of ending.
        if (!line.files.empty() || line.standardInput)
        {
            printFatal(rejectedOptionsText("Invalid command line options:", "", {"lsp"}));
            return g_exitError;
        }
#ifdef PELORN_HAVE_LSP
        return runLanguageServer(line);
#else
        printFatal(message("This pelorn was built without the language server (--lsp)") + "\n");
        return g_exitError;
#endif
    }
    std::string fatal;
    if (!loadDefaultFile(setup, fatal))
    {
        printFatal(fatal);
        return g_exitError;
    }

    ProjectOptions projects(setup.check, setup.defaultFile.get());
    if (line.printOptions)
        return printOptionsInForce(setup, projects);
    if (line.files.empty() && !line.changedSince && !line.staged)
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
