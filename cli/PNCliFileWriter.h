// Replacing formatted files on a thread of its own, so that one worker's
// formatting of the next file goes on while the file system creates, writes
// and renames the temporary file of the last one and frees the old file.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

#include "PNCliFormatFile.h"

namespace pelorn
{
namespace cli
{

class FileWriter
{
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    // Writes what is still waiting, then ends the thread.
    ~FileWriter();

    // Hands over a file whose new text is to be written (pendingWrite);
    // the task must outlive the writer. Waits while too many files or bytes
    // wait already. False, with the file left as it was, when no thread can
    // be had: the caller then writes it itself.
    bool submit(const FileTask& task, PreparedFile&& file);

    // The result of the oldest file handed over whose result has not been
    // taken: with wait, once it is written; without, only if it is.
    bool take(FileResult& result, bool wait);

private:
    struct Job
    {
        const FileTask* task;
        PreparedFile file;
    };

    void run();

    std::mutex lock;
    std::condition_variable wake;      // the thread: a job came, or the end
    std::condition_variable progress;  // the callers: a job was done
    std::deque<Job> jobs;              // not written yet, oldest first
    std::deque<FileResult> results;    // written, not taken yet
    size_t waitingBytes = 0;           // of the jobs' new texts
    bool ending = false;
    bool failed = false;               // no thread could be started
    std::thread thread;
};

}  // namespace cli
}  // namespace pelorn
