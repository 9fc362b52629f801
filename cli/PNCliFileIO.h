// Reading a source file and replacing it safely: the new text goes to a
// temporary file in the same directory, which then takes the file's place by
// a rename, with the file's owner, attributes, permissions and, on request,
// its time stamp; a file with several links is rewritten in place instead.
// The very file read is kept under a suffix when one is asked for. A file
// edited since it was read is left to the edit. A failure at any step leaves
// the original and its old backup as they were and no temporary file behind.
#pragma once

#include <sys/stat.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelorn
{
namespace cli
{

// Reads the whole file; 0, or the errno of the failure. With keptFd the file
// is read under its lock (see openLocked: EWOULDBLOCK when another run held
// it too long) and stays open and locked, *keptFd receiving its descriptor
// (-1 on failure).
int readFile(const std::string& path, std::string& bytes, struct stat& info,
             int* keptFd = nullptr);

// Ends a helper thread that waits on wake until it has work or ending is
// set: sets ending under lock, wakes the thread and joins it. Does nothing
// when the thread was never started.
void endHelperThread(std::thread& thread, std::mutex& lock, std::condition_variable& wake,
                     bool& ending);

// Closes descriptors on a thread of its own. Closing the last descriptor of
// a file that a rename has replaced frees the old file: its blocks go back,
// and on a file system mounted with discard the device is told and waited
// for. None of that needs to hold up the formatting. The thread starts with
// the first descriptor; at most a few wait, beyond that the caller closes
// its own. The destructor closes what is left and ends the thread.
class DeferredCloser
{
public:
    DeferredCloser();
    DeferredCloser(const DeferredCloser&) = delete;
    DeferredCloser& operator=(const DeferredCloser&) = delete;
    ~DeferredCloser();

    void close(int fd);

private:
    void run();

    std::mutex lock;
    std::condition_variable wake;
    std::vector<int> pending;
    size_t most;  // how many may wait
    bool ending = false;
    std::thread thread;
};

struct Replacement
{
    const char* prefix = "";  // written first (a byte-order mark)
    size_t prefixSize = 0;
    const char* body = nullptr;
    size_t bodySize = 0;
};

struct ReplaceResult
{
    int error = 0;         // errno of a failure
    bool changed = false;  // changed since it was read: left as it is now
    unsigned lost = 0;     // what was not kept (MetadataLost bits)
};

// Replaces the file at path (a real file, not a link) with the text; the
// original bytes and status are those read before from the descriptor
// source, which holds the file's lock.
ReplaceResult replaceFile(const std::string& path, int source, const std::string& originalBytes,
                          const struct stat& originalInfo, const Replacement& text,
                          const std::string& backupSuffix, bool preserveDate);

// Makes an interrupt (SIGINT, SIGTERM, SIGHUP, or SIGPIPE from a closed
// report reader) ask the run to stop instead of ending the tool at once: a
// file being replaced is then finished or left as it was, with no temporary
// file behind, and no further file is touched.
void stopOnInterrupt();

// The signal that asked the run to stop, or 0.
int stopRequested();

// Ends the tool by the signal that asked it to stop.
void endByStopSignal();

}  // namespace cli
}  // namespace pelorn
