/*
 * Takes file writes from callers and carries them out on one background thread, keeping only the
 * newest bytes for each path. A write enters pending_ and queue_; the thread takes the path,
 * writes with the mutex released, then removes the entry or queues it again. Refused jobs move to
 * failed_, and the next write or flush retries them. Reads look at these jobs before the disk, so
 * callers see their own writes at once. One mutex guards all of this state; without thread support
 * the writes run inside the call.
 */
#include "platform/storage/write_behind.hpp"

#include <utility>

#include "platform/compat/threads.hpp"
#include "platform/core/services.hpp"

namespace engine {

WriteBehind& WriteBehind::shared() {
    static WriteBehind writer;
    return writer;
}

// The flush comes before stopping_ is set, so queued bytes reach the disk or are refused before
// the thread is told to end. A thread that was never started isn't joinable and is skipped.
WriteBehind::~WriteBehind() {
    flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WriteBehind::start() {
    if constexpr (!kHasThreads) return;
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void WriteBehind::write(const std::string& path, std::vector<std::uint8_t> bytes, bool sync) {
    if constexpr (!kHasThreads) {
        // No writer thread: the browser's files live in memory, so the atomic write is quick, and
        // the page copies them to its storage in the background.
        std::lock_guard lock(mutex_);
        // Dropped before the retry, which would otherwise write this path's older bytes first.
        failed_.erase(path);
        retryFailed();
        writeInPlace(path, {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), sync, ++generation_});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        failed_.erase(path); // these bytes replace the refused ones
        retryFailed();
        auto [it, fresh] = pending_.try_emplace(path);
        // A path already pending is in the queue or being written; the writer looks again after
        // a write whose bytes were replaced meanwhile.
        if (fresh) queue_.push_back(path);
        it->second = {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), sync, ++generation_};
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

// Call with the mutex held, and use the pointer only while it is: the writer and other callers
// change both maps. Pending bytes win over refused ones.
const WriteBehind::Job* WriteBehind::newest(const std::string& path) const {
    auto it = pending_.find(path);
    if (it != pending_.end()) return &it->second;
    auto failed = failed_.find(path);
    return failed != failed_.end() ? &failed->second : nullptr;
}

std::optional<std::vector<std::uint8_t>> WriteBehind::read(const std::string& path, std::size_t maxSize,
                                                           std::string* error) {
    {
        std::lock_guard lock(mutex_);
        if (const Job* job = newest(path)) {
            if (job->bytes->size() > maxSize) {
                if (error) *error = path + " is larger than " + std::to_string(maxSize) + " bytes";
                return std::nullopt;
            }
            return *job->bytes;
        }
    }
    // Nothing pending means no write of this path is in progress either.
    return files::read(path, maxSize, error);
}

bool WriteBehind::exists(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (newest(path)) return true;
    }
    return files::exists(path);
}

bool WriteBehind::writing(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (!repeatable_) return pending_.count(path) != 0;
    }
    // flush() locks the mutex itself, so the block above has to release it first. Once the queue
    // has drained, the answer no longer depends on how far the thread had got.
    flush();
    std::lock_guard lock(mutex_);
    return pending_.count(path) != 0;
}

void WriteBehind::setRepeatable(bool repeatable) {
    std::lock_guard lock(mutex_);
    repeatable_ = repeatable;
}

// A path stays in failing_ while its retry is queued, so this remains true until a write succeeds
// or the path is forgotten.
bool WriteBehind::unwritten(const std::string& path) {
    std::lock_guard lock(mutex_);
    return failing_.count(path) != 0;
}

// Runs with the mutex already held by the caller, which is why it takes no lock.
void WriteBehind::writeInPlace(const std::string& path, const Job& job) {
    files::Status status = files::writeAtomic(path, *job.bytes, job.sync);
    if (status) {
        failing_.erase(path);
        return;
    }
    debugLog("file not written: " + status.error);
    failures_.push_back(status);
    failing_.insert(path);
    failed_[path] = job; // kept for the next try
}

void WriteBehind::retryFailed() {
    if constexpr (!kHasThreads) {
        // The map is emptied before the loop because writeInPlace() puts jobs refused again back
        // into failed_.
        for (auto& [path, job] : std::exchange(failed_, {})) writeInPlace(path, job);
        return;
    }
    for (auto& [path, job] : failed_) {
        // A path that already has a pending job keeps that one; the refused job is then dropped by
        // the clear below.
        auto [it, fresh] = pending_.try_emplace(path, job);
        if (fresh) queue_.push_back(path);
    }
    failed_.clear();
    if (!queue_.empty() && !thread_.joinable()) thread_ = std::thread([this] { run(); });
}

files::Status WriteBehind::remove(const std::string& path) {
    forget(path);
    return files::remove(path);
}

void WriteBehind::forget(const std::string& path) {
    std::unique_lock lock(mutex_);
    // A write already under way could otherwise finish after the caller removed or replaced the
    // file, and bring the old bytes back.
    waitWhileWriting(lock, path);
    if (pending_.erase(path)) std::erase(queue_, path);
    failed_.erase(path);
    failing_.erase(path);
    lock.unlock();
    written_.notify_all(); // a flush may be waiting for the dropped bytes
}

// Writes nothing itself: the path counts as unwritten at once, and the bytes wait for the next
// write or flush to retry them.
void WriteBehind::keepRefused(const std::string& path, std::vector<std::uint8_t> bytes, bool sync) {
    std::lock_guard lock(mutex_);
    failing_.insert(path);
    failed_[path] = {std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), sync, ++generation_};
}

void WriteBehind::flush() {
    std::unique_lock lock(mutex_);
    retryFailed(); // the last chance before a kill
    lock.unlock();
    work_.notify_one();
    lock.lock();
    // Refused jobs leave pending_ too, so a full disk doesn't keep this waiting; success has to be
    // checked through unwritten() or takeFailures().
    written_.wait(lock, [this] { return pending_.empty(); });
}

std::vector<files::Status> WriteBehind::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void WriteBehind::waitWhileWriting(std::unique_lock<std::mutex>& lock, const std::string& path) {
    written_.wait(lock, [&] { return writing_ != path; });
}

void WriteBehind::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and everything is written
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        // A copy, since write() may replace the entry while the mutex is released; the shared
        // pointer keeps these bytes alive meanwhile.
        Job job = pending_.at(path);
        writing_ = path;
        // Released for the slow disk work, so callers can go on reading and queueing.
        lock.unlock();
        files::Status status = files::writeAtomic(path, *job.bytes, job.sync);
        if (!status) debugLog("file not written: " + status.error);
        lock.lock();
        writing_.clear();
        if (status) {
            failing_.erase(path);
        } else {
            failures_.push_back(status);
            failing_.insert(path);
        }
        auto it = pending_.find(path);
        if (it != pending_.end()) {
            // If generation 5 was being written when write() stored generation 6, the numbers
            // differ: the entry stays and its path is queued again. A refused generation 5 is then
            // not kept, as newer bytes replace it.
            if (it->second.generation == job.generation) {
                if (!status) failed_[path] = job; // kept for the next try
                pending_.erase(it);
            } else {
                queue_.push_back(path); // newer bytes arrived while writing
            }
        }
        written_.notify_all();
    }
}

} // namespace engine
