#pragma once
// A request for a packaged file by path, through SDL's file streams (which also reach files
// inside an Android package). The desktop reads at once; callers still ask isDone() or wait(),
// so that a platform whose reads take longer can complete later.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AssetRequest {
  public:
    explicit AssetRequest(std::string path, std::size_t maxSize = 64u << 20);
    bool isDone() const;
    // Blocks until the request is done, asleep rather than spinning.
    void wait() const;
    // Done without usable content: missing, unreadable or too large.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::string& path() const { return path_; }

  private:
    void finish();
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
    bool done_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable doneChanged_;
};

} // namespace engine
