// A step of one worker's run on a thread of its own: reading the next files
// ahead, or replacing the files that changed. The worker formats one file
// while the file system reads the files after it and creates, writes and
// renames the temporary files of those before it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "PNCliFormatFile.h"

namespace pelorn
{
namespace cli
{

class FileStage
{
public:
    // What the stage does to each file handed over; it records a failure
    // in the file's result and throws nothing.
    using Work = std::function<void(const FileTask& task, PreparedFile& file)>;

    // The thread, when it waits, is woken once batch files wait for it (or
    // the caller waits for one), not for every file. At most mostJobs wait.
    FileStage(Work work, size_t batch, size_t mostJobs);
    FileStage(const FileStage&) = delete;
    FileStage& operator=(const FileStage&) = delete;
    // Works through what is still waiting, then ends the thread.
    ~FileStage();

    // Hands over a file; the task must outlive the stage. Waits while too
    // many files, or too many bytes of them, wait for the thread already
    // (one file is always taken). False, with the file left as it was, when
    // no thread can be had: the caller then does the work itself.
    bool submit(const FileTask& task, PreparedFile&& file);

    // The oldest file handed over and not taken back: with wait, once the
    // work on it is done; without, only if it is.
    bool take(PreparedFile& file, bool wait);

    // Handed over and not taken back yet.
    size_t held() const { return heldCount; }

private:
    struct Job
    {
        const FileTask* task;
        PreparedFile file;
    };

    void run();

    Work work;
    size_t batch;
    size_t mostJobs;
    std::mutex lock;
    std::condition_variable wake;      // the thread: a job came, or the end
    std::condition_variable progress;  // the caller: a job was done
    std::deque<Job> jobs;              // not done yet, oldest first
    std::deque<PreparedFile> done;     // done, not taken back yet
    size_t waitingBytes = 0;           // of the jobs' texts
    bool idle = false;                 // the thread waits for a job
    bool ending = false;
    bool failed = false;               // no thread could be started
    size_t heldCount = 0;              // the caller's count: submitted, not taken
    std::thread thread;
};

}  // namespace cli
}  // namespace pelorn
