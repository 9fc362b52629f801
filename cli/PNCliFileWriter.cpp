// The writer thread: files are written in the order they were handed over.
#include "PNCliFileWriter.h"

#include <cerrno>
#include <system_error>

namespace pelorn
{
namespace cli
{

namespace
{

// How much may wait for the thread: enough to cover the file system's
// slower moments, and a bound on the memory the waiting texts hold.
const size_t kMostJobs = 16;
const size_t kMostBytes = 64u << 20;

}  // namespace

FileWriter::~FileWriter()
{
    if (!thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(lock);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

bool FileWriter::submit(const FileTask& task, PreparedFile&& file)
{
    std::unique_lock<std::mutex> guard(lock);
    if (!thread.joinable())
    {
        if (failed)
            return false;
        try
        {
            thread = std::thread(&FileWriter::run, this);
        }
        catch (const std::system_error&)
        {
            failed = true;
            return false;
        }
    }
    // One file is always taken, however big.
    size_t bytes = file.text.size();
    progress.wait(guard, [&]() {
        return jobs.empty() || (jobs.size() < kMostJobs && waitingBytes + bytes <= kMostBytes);
    });
    jobs.push_back(Job{&task, std::move(file)});
    waitingBytes += bytes;
    guard.unlock();
    wake.notify_one();
    return true;
}

bool FileWriter::take(FileResult& result, bool wait)
{
    std::unique_lock<std::mutex> guard(lock);
    if (wait)
        progress.wait(guard, [&]() { return !results.empty(); });
    else if (results.empty())
        return false;
    result = std::move(results.front());
    results.pop_front();
    return true;
}

void FileWriter::run()
{
    while (true)
    {
        const FileTask* task;
        PreparedFile file;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [&]() { return ending || !jobs.empty(); });
            if (jobs.empty())
                return;
            // The job stays in the queue while it is written, so that the
            // bytes it holds still count against the bound.
            task = jobs.front().task;
            file = std::move(jobs.front().file);
        }
        try
        {
            finishFile(*task, file, nullptr);
        }
        catch (...)
        {
            file.result.outcome = FileOutcome::WriteFailed;
            file.result.error = ENOMEM;
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            jobs.pop_front();
            waitingBytes -= file.text.size();
            results.push_back(std::move(file.result));
        }
        progress.notify_all();
        // The file's buffers (and the old file, if still open) are let go
        // here, with the lock free.
    }
}

}  // namespace cli
}  // namespace pelorn
