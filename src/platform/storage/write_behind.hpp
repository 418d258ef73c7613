#pragma once
// Atomic file writes taken off the caller's thread. write() hands the bytes to one writer thread
// and returns at once; bytes queued for a path replace older ones not yet written (only the
// newest matters), and read()/exists() answer from them until they are on disk, so a write is
// visible to the next read at once. Each file still goes through files::writeAtomic, so on disk
// it holds either its old or its new content at any moment.
//
// What is queued and not yet written is lost if the process is killed: flush() waits until
// everything is on disk. The app calls it when it may be killed (going to the background,
// quitting); the shared writer also flushes when the process ends normally.
//
// Bytes whose write failed (a full disk, a read-only folder) are kept: reads still see them,
// and they are written again with the next write of any file and at every flush, until newer
// bytes for the path replace them. The file on disk stays as it was meanwhile.
//
// A build without threads (the browser's) writes in place, its files being in memory: write()
// and the retries do what the writer thread would.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/files.hpp"

namespace engine {

class WriteBehind {
  public:
    WriteBehind() = default;
    ~WriteBehind(); // flushes, then ends the writer thread
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    static WriteBehind& shared();
    // Starts the writer thread now instead of at the first write: a thread started while another
    // thread loads a library waits until that is done, so the game starts it before it loads any.
    void start();

    // `sync` asks for the device sync of files::writeAtomic.
    void write(const std::string& path, std::vector<std::uint8_t> bytes, bool sync);
    // The newest content: queued bytes if any, otherwise the file (as files::read).
    std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::size_t maxSize,
                                                  std::string* error = nullptr);
    bool exists(const std::string& path);
    // Bytes for the path are queued or being written (refused ones are not: they wait for a retry).
    // In a repeatable run it waits for them first, so the answer doesn't hang on the thread's timing.
    bool writing(const std::string& path);
    // Repeatable runs (headless, replays, fixed-step windows): what the game does next never
    // depends on how far the writer thread has got.
    void setRepeatable(bool repeatable);
    // Drops what is queued for the path, waits for a write of it in progress, removes the file.
    files::Status remove(const std::string& path);
    // Waits until everything queued so far is on disk.
    void flush();

    // For a file its owner writes itself (the stored settings): drops what is queued or refused
    // for the path and waits for a write of it in progress, so that an older retry can't land
    // after the owner's own write.
    void forget(const std::string& path);
    // Bytes the owner's own write of the path was refused: kept as a refused write of the
    // writer's, tried again with the next write and at every flush.
    void keepRefused(const std::string& path, std::vector<std::uint8_t> bytes, bool sync);

    // Writes that failed since the last call (each message names the file, `reason` is the
    // system's); the writer thread also sends them to the debug log.
    std::vector<files::Status> takeFailures();
    // Whether the last write of the path failed and none has gone through since (newer bytes on
    // their way don't count until they are on disk).
    bool unwritten(const std::string& path);

  private:
    struct Job {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;
        bool sync = false;
        std::uint64_t generation = 0;
    };
    void run();
    void waitWhileWriting(std::unique_lock<std::mutex>& lock, const std::string& path);
    void retryFailed(); // with the lock held
    void writeInPlace(const std::string& path, const Job& job); // no threads; with the lock held
    const Job* newest(const std::string& path) const;

    std::mutex mutex_;
    std::condition_variable work_, written_;
    std::map<std::string, Job> pending_; // includes the one being written
    std::map<std::string, Job> failed_;  // written and refused, waiting for a retry
    std::set<std::string> failing_;      // paths whose last write was refused
    std::deque<std::string> queue_;      // paths waiting for the writer, each once
    std::string writing_;                // the path the writer is on, empty when idle
    std::vector<files::Status> failures_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    bool repeatable_ = false;
    std::thread thread_;
};

} // namespace engine
