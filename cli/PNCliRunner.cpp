// The worker pool and the per-file report.
#include "PNCliRunner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "PNCliFileIO.h"
#include "PNCliFileWriter.h"
#include "PNCliMessages.h"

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
            printOut(result.diff);
        else if (!out.quiet)
            printOut(message("Formatted  %s\n", {task.path}));
        break;
    case FileOutcome::Unchanged:
        ++totals.unchanged;
        totals.lines += result.lines;
        if (!mode.diff && !mode.check && !out.quiet && !out.formattedOnly)
            printOut(message("Unchanged  %s\n", {task.path}));
        break;
    case FileOutcome::Binary:
        if (!mode.diff && !mode.check && !out.quiet)
            printOut(message("Skipped (binary)  %s\n", {task.path}));
        break;
    case FileOutcome::Utf32:
        totals.failed = true;
        printErr(message("Cannot process UTF-32 encoding") + "  " + task.path + "\n");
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

PreparedFile prepareSafely(const FileTask& task)
{
    try
    {
        return prepareFile(task, false);
    }
    catch (...)
    {
        PreparedFile file;
        file.result.outcome = FileOutcome::ReadFailed;
        file.result.error = ENOMEM;
        return file;
    }
}

// One worker: the main thread formats each file in turn and reports it, with
// no thread to hand the results over; the files that change are written by
// the writer thread meanwhile. Their reports wait for the writing, so every
// report still comes in the order the files were named. After an interrupt
// the files left are not read at all, and nothing more is printed.
void runInTurn(const std::vector<FileTask>& tasks, const RunMode& mode, RunTotals& totals)
{
    FileWriter writer;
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
            if (front.withWriter && !writer.take(front.result, wait))
                return;
            if (stopRequested() == 0)
                report(*front.task, front.result, mode, totals);
            unreported.pop_front();
        }
    };
    for (const FileTask& task : tasks)
    {
        if (stopRequested() != 0)
            break;
        PreparedFile file = prepareSafely(task);
        if (file.pendingWrite && writer.submit(task, std::move(file)))
        {
            unreported.push_back(Unreported{&task, true, FileResult()});
        }
        else
        {
            try
            {
                finishFile(task, file, nullptr);
            }
            catch (...)
            {
                file.result.outcome = FileOutcome::WriteFailed;
                file.result.error = ENOMEM;
            }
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
        runInTurn(tasks, mode, totals);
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

std::string summaryText(const RunTotals& totals, double seconds)
{
    return message(" %s formatted   %s unchanged   ",
                   {groupThousands(totals.formatted), groupThousands(totals.unchanged)})
           + elapsedText(seconds) + message("%s lines\n", {groupThousands(totals.lines)});
}

}  // namespace cli
}  // namespace pelorn
