// The stage's thread works through the files in the order they came.
#include "PNCliFileStage.h"

#include <system_error>
#include <utility>

#include "PNCliFileIO.h"

namespace pelorn
{
namespace cli
{

namespace
{

// How much may wait for the thread: enough to cover the file system's
// slower moments, and a bound on the memory the waiting texts hold.
const size_t kMostBytes = 64u << 20;

size_t bytesHeld(const PreparedFile& file)
{
    return file.original.size() + file.text.size();
}

}  // namespace

FileStage::FileStage(Work workArg, size_t batchArg, size_t mostJobsArg)
    : work(std::move(workArg)), batch(batchArg), mostJobs(mostJobsArg)
{
}

FileStage::~FileStage()
{
    endHelperThread(thread, lock, wake, ending);
}

bool FileStage::submit(const FileTask& task, PreparedFile&& file)
{
    std::unique_lock<std::mutex> guard(lock);
    if (!thread.joinable())
    {
        if (failed)
            return false;
        try
        {
            thread = std::thread(&FileStage::run, this);
        }
        catch (const std::system_error&)
        {
            failed = true;
            return false;
        }
    }
    size_t bytes = bytesHeld(file);
    auto fits = [&]() {
        return jobs.empty() || (jobs.size() < mostJobs && waitingBytes + bytes <= kMostBytes);
    };
    if (!fits())
    {
        if (idle)
        {
            idle = false;
            wake.notify_one();
        }
        progress.wait(guard, fits);
    }
    jobs.push_back(Job{&task, std::move(file)});
    waitingBytes += bytes;
    ++heldCount;
    // The thread is woken only when it waits and enough jobs came;
    // otherwise it finds the job when it is through with the one in hand.
    bool wakeIt = idle && jobs.size() >= batch;
    if (wakeIt)
        idle = false;
    guard.unlock();
    if (wakeIt)
        wake.notify_one();
    return true;
}

bool FileStage::take(PreparedFile& file, bool wait)
{
    std::unique_lock<std::mutex> guard(lock);
    if (wait && done.empty())
    {
        if (idle && !jobs.empty())
        {
            idle = false;
            wake.notify_one();
        }
        progress.wait(guard, [&]() { return !done.empty(); });
    }
    else if (done.empty())
        return false;
    file = std::move(done.front());
    done.pop_front();
    --heldCount;
    return true;
}

void FileStage::run()
{
    while (true)
    {
        const FileTask* task;
        PreparedFile file;
        size_t bytes;
        {
            std::unique_lock<std::mutex> guard(lock);
            if (jobs.empty())
            {
                idle = true;
                wake.wait(guard, [&]() { return !idle || ending; });
                idle = false;
            }
            if (jobs.empty())
                return;
            // The job stays in the queue while it is worked on, so that the
            // bytes it holds still count against the bound.
            task = jobs.front().task;
            file = std::move(jobs.front().file);
            bytes = bytesHeld(file);
        }
        work(*task, file);
        {
            std::lock_guard<std::mutex> guard(lock);
            jobs.pop_front();
            waitingBytes -= bytes;
            done.push_back(std::move(file));
        }
        progress.notify_all();
    }
}

}  // namespace cli
}  // namespace pelorn
