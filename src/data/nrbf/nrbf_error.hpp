#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace nrbf {

// A stream that can't be read as a save record: where in it (byte offset) and why.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, std::string reason)
        : std::runtime_error("byte " + std::to_string(offset) + ": " + reason), offset_(offset),
          reason_(std::move(reason)) {}
    std::size_t offset() const { return offset_; }
    const std::string& reason() const { return reason_; }

  private:
    std::size_t offset_;
    std::string reason_;
};

} // namespace nrbf
