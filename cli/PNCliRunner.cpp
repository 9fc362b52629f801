// The worker pool and the per-file report.
#include "PNCliRunner.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "PNCliFileIO.h"
#include "PNCliFileStage.h"
#include "PNCliMessages.h"
#include "PNCliReport.h"

namespace pelorn
{
namespace cli
{

namespace
{

FileResult formatSafely(const FileTask& task, DeferredCloser& closer)
{
    try
    {
        return formatFile(task, &closer);
    }
    catch (...)
    {
        FileResult result;
        result.outcome = FileOutcome::ReadFailed;
        result.error = ENOMEM;
        return result;
    }
}

void report(const FileTask& task, const FileResult& result, const RunMode& mode, RunTotals& totals)
{
    const OutputSettings& out = task.output;
    switch (result.outcome)
    {
    case FileOutcome::Formatted:
        ++totals.formatted;
        totals.lines += result.lines;
        if (mode.diff)
            printOut(mode.color ? colorDiff(result.diff) : result.diff);
        else if (mode.report != ReportFormat::Files)
            printOut(changeReport(task.path, result.changeStarts, mode.report));
        else if (mode.check || mode.dryRun)
        {
            if (!out.quiet)
                printOut(message("Would format  %s\n", {task.path}));
        }
        else if (!out.quiet)
            printOut(message("Formatted  %s\n", {task.path}));
        break;
    case FileOutcome::Unchanged:
        ++totals.unchanged;
        totals.lines += result.lines;
        if (!mode.diff && !mode.check && mode.report == ReportFormat::Files && !out.quiet
            && !out.formattedOnly)
            printOut(message("Unchanged  %s\n", {task.path}));
        break;
    case FileOutcome::Binary:
        if (!mode.diff && !mode.check && mode.report == ReportFormat::Files && !out.quiet)
            printOut(message("Skipped (binary)  %s\n", {task.path}));
        break;
    case FileOutcome::Utf32:
        totals.failed = true;
        printErr(message("Cannot process UTF-32 encoding") + "  " + task.path + "\n");
        break;
    case FileOutcome::Refused:
        totals.failed = true;
        printErr(refusalText(task.path, result.refusal));
        break;
    case FileOutcome::ReadFailed:
        totals.failed = true;
        printErr(message("Cannot read  %s\n", {task.path + ": " + strerror(result.error)}));
        break;
    case FileOutcome::WriteFailed:
        totals.failed = true;
        printErr(message("Cannot write  %s\n", {task.path + ": " + strerror(result.error)}));
        break;
    }
}

void failFor(FileResult& result, FileOutcome outcome)
{
    result.outcome = outcome;
    result.error = ENOMEM;
}

void readAhead(const FileTask& task, PreparedFile& file) noexcept
{
    // After an interrupt the files left are not read at all.
    if (stopRequested() != 0)
        return;
    try
    {
        readPrepared(task, file, false);
    }
    catch (...)
    {
        failFor(file.result, FileOutcome::ReadFailed);
    }
}

void writeBehind(const FileTask& task, PreparedFile& file, DeferredCloser& closer) noexcept
{
    try
    {
        // The old file is held open across the rename, so that freeing it
        // (and, on a file system mounted with discard, waiting for the
        // device) falls to the closer, not to this thread.
        if (file.pendingWrite && file.keptFd < 0)
            file.keptFd = open(task.target.c_str(), O_RDONLY | O_CLOEXEC);
        finishFile(task, file, &closer);
    }
    catch (...)
    {
        failFor(file.result, FileOutcome::WriteFailed);
    }
    // The texts are let go here, off the formatting thread.
    std::string().swap(file.original);
    std::string().swap(file.text);
}

void formatRead(const FileTask& task, PreparedFile& file)
{
    try
    {
        formatPrepared(task, file);
    }
    catch (...)
    {
        failFor(file.result, FileOutcome::ReadFailed);
    }
}

// One worker: the main thread formats each file in turn and reports it, with
// no thread to hand the results over, while one thread reads the next files
// ahead and another writes the files that changed. A report waits for its
// file's writing, so the reports still come in the order the files were
// named. After an interrupt the files left are not read at all, and nothing
// more is printed.
void runInTurn(const std::vector<FileTask>& tasks, const RunMode& mode, DeferredCloser& closer,
               RunTotals& totals)
{
    // How far the reading runs ahead: a few files, and not many bytes.
    const size_t mostAhead = 8;
    const size_t mostBytesAhead = 32u << 20;
    FileStage reader(readAhead, mostAhead / 2);
    FileStage writer(
        [&closer](const FileTask& task, PreparedFile& file) { writeBehind(task, file, closer); }, 4);
    size_t nextRead = 0;    // the first task not handed to the reader
    size_t bytesAhead = 0;  // the sizes of the tasks handed to it, not taken
    bool readerFailed = false;
    auto readMore = [&]() {
        // Refilled by half its depth at a time, so that the reader is woken
        // for several files at once.
        if (reader.held() > mostAhead / 2)
            return;
        while (!readerFailed && nextRead < tasks.size() && reader.held() < mostAhead
               && (reader.held() == 0 || bytesAhead + tasks[nextRead].size <= mostBytesAhead))
        {
            if (!reader.submit(tasks[nextRead], PreparedFile()))
            {
                readerFailed = true;
                return;
            }
            bytesAhead += tasks[nextRead].size;
            ++nextRead;
        }
    };

    // The files not reported yet, in order, with the results of those the
    // writer does not hold.
    struct Unreported
    {
        const FileTask* task;
        bool withWriter;
        FileResult result;
    };
    std::deque<Unreported> unreported;
    auto reportReady = [&](bool wait) {
        while (!unreported.empty())
        {
            Unreported& front = unreported.front();
            if (front.withWriter)
            {
                PreparedFile written;
                if (!writer.take(written, wait))
                    return;
                front.result = std::move(written.result);
            }
            if (stopRequested() == 0)
                report(*front.task, front.result, mode, totals);
            unreported.pop_front();
        }
    };

    for (size_t i = 0; i < tasks.size(); ++i)
    {
        if (stopRequested() != 0)
            break;
        const FileTask& task = tasks[i];
        readMore();
        PreparedFile file;
        if (i < nextRead)
        {
            reader.take(file, true);
            bytesAhead -= task.size;
        }
        else
        {
            readAhead(task, file);
        }
        if (stopRequested() != 0)
            break;
        formatRead(task, file);
        if (file.pendingWrite && writer.submit(task, std::move(file)))
        {
            unreported.push_back(Unreported{&task, true, FileResult()});
        }
        else
        {
            writeBehind(task, file, closer);
            unreported.push_back(Unreported{&task, false, std::move(file.result)});
        }
        reportReady(false);
    }
    reportReady(true);
}

}  // namespace

RunTotals runFiles(const std::vector<FileTask>& tasks, const RunMode& mode)
{
    RunTotals totals;
    // Declared first, so that it ends last, after the workers.
    DeferredCloser closer;
    unsigned workers = mode.jobs == 0 ? 1 : mode.jobs;
    if (workers > tasks.size())
        workers = static_cast<unsigned>(tasks.size());
    if (workers <= 1)
    {
        runInTurn(tasks, mode, closer, totals);
        return totals;
    }

    // The workers take the biggest files first, so that no big file is left
    // to one worker at the end while the others idle; the reports still come
    // in the order the files were named.
    std::vector<size_t> order(tasks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return tasks[a].size > tasks[b].size; });

    std::vector<FileResult> results(tasks.size());
    std::vector<char> done(tasks.size(), 0);
    std::mutex lock;
    std::condition_variable finished;
    size_t awaited = 0;  // the file the main thread waits for
    std::atomic<size_t> next(0);

    auto work = [&]() {
        for (size_t n = next++; n < order.size(); n = next++)
        {
            size_t i = order[n];
            // After an interrupt the files left are not read at all.
            FileResult result;
            if (stopRequested() == 0)
                result = formatSafely(tasks[i], closer);
            bool wake;
            {
                std::lock_guard<std::mutex> guard(lock);
                results[i] = std::move(result);
                done[i] = 1;
                wake = i == awaited;
            }
            // Only the file the main thread waits for wakes it.
            if (wake)
                finished.notify_one();
        }
    };

    std::vector<std::thread> pool;
    for (unsigned i = 0; i < workers; ++i)
        pool.emplace_back(work);

    for (size_t i = 0; i < tasks.size(); ++i)
    {
        FileResult result;
        {
            std::unique_lock<std::mutex> guard(lock);
            awaited = i;
            finished.wait(guard, [&]() { return done[i] != 0; });
            result = std::move(results[i]);
        }
        // Once the run is asked to stop, nothing more is printed.
        if (stopRequested() == 0)
            report(tasks[i], result, mode, totals);
    }
    for (std::thread& thread : pool)
        thread.join();
    return totals;
}

std::string refusalText(const std::string& path, const Refusal& refusal)
{
    if (refusal.reason == Refusal::Reason::TooLarge)
        return message("%s: the formatted text would be too large; file left unchanged\n", {path});
    return message("%s:%s: formatting would change the code: %s; file left unchanged\n",
                   {path, std::to_string(refusal.line), refusal.change});
}

std::string summaryText(const RunTotals& totals, double seconds)
{
    return message(" %s formatted   %s unchanged   ",
                   {groupThousands(totals.formatted), groupThousands(totals.unchanged)})
           + elapsedText(seconds) + message("%s lines\n", {groupThousands(totals.lines)});
}

}  // namespace cli
}  // namespace pelorn
