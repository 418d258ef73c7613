#pragma once
// A request for a packaged file by path, through SDL's file streams (which also reach files
// inside an Android package). The desktop reads at once; callers still poll isDone(), so that a
// platform whose reads take longer can complete later.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AssetRequest {
  public:
    explicit AssetRequest(std::string path, std::size_t maxSize = 64u << 20);
    bool isDone() const { return done_; }
    // Done without usable content: missing, unreadable or too large.
    bool failed() const { return done_ && !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    std::string error_;
    bool done_ = false;
};

} // namespace engine
