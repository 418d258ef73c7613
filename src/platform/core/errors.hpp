#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised when code uses a reference whose object or behaviour is gone (or was never set).
// The dispatcher catches it around every callback: the callback stops at that step.
class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// A scene, template or project file that can't be used: names the file, the JSON pointer and
// what was expected there.
class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string file, std::string pointer, std::string expected)
        : std::runtime_error(file + ":" + (pointer.empty() ? "/" : pointer) + ": " + expected),
          file_(std::move(file)), pointer_(std::move(pointer)), expected_(std::move(expected)) {}
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& expected() const { return expected_; }

private:
    std::string file_, pointer_, expected_;
};

} // namespace engine
