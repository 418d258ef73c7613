/*
 * Points the process-wide data paths and device class at a temporary folder and puts the earlier
 * values back on destruction. Live sandboxes form a stack from which a nested one learns what to
 * restore, so they must be destroyed in reverse order of creation. The file helpers flush queued
 * writes before they touch the disk.
 */
#include "support/save_sandbox.hpp"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/os/app_paths.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/write_behind.hpp"

namespace fs = std::filesystem;

namespace testing_support {
namespace {
std::vector<SaveSandbox*>& stack() {
    static std::vector<SaveSandbox*> s;
    return s;
}
} // namespace

SaveSandbox::SaveSandbox(engine::DeviceClass device) {
    static std::atomic<int> counter{0};
    // The process id separates test binaries running side by side, the counter the sandboxes
    // within one, as in bc-save-4711-0 and bc-save-4711-1.
    root = (fs::temp_directory_path() /
            ("bc-save-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
               .string();
    dataDir = root + "/data";
    streamingDir = root + "/StreamingAssets";
    fs::create_directories(dataDir);
    fs::create_directories(streamingDir);
    std::error_code ec;
    // With the error code, a failed copy doesn't throw; the sandbox then simply has no shipped
    // save.
    fs::copy_file(BRINDLECOVE_BUILD_ASSETS "/StreamingAssets/game.dat", shippedPath(), ec);
    // Must come before the push and the setters, or the sandbox would remember its own values as
    // the previous ones.
    if (!stack().empty()) {
        previousData_ = stack().back()->dataDir;
        previousStreaming_ = stack().back()->streamingDir;
        previousDevice_ = engine::deviceClass();
    }
    stack().push_back(this);
    engine::app_paths::setPersistentDataPath(dataDir);
    engine::app_paths::setStreamingAssetsPath(streamingDir);
    engine::setDeviceClass(device);
}

SaveSandbox::~SaveSandbox() {
    engine::WriteBehind::shared().flush(); // nothing lands in the folder after it is gone
    stack().pop_back();
    engine::app_paths::setPersistentDataPath(previousData_);
    engine::app_paths::setStreamingAssetsPath(previousStreaming_);
    engine::setDeviceClass(previousDevice_);
    std::error_code ec;
    fs::remove_all(root, ec);
}

namespace {
// The whole test binary runs in a sandbox of its own.
class SandboxEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { sandbox_ = std::make_unique<SaveSandbox>(); }
    void TearDown() override { sandbox_.reset(); }

  private:
    std::unique_ptr<SaveSandbox> sandbox_;
};
// Registered during static initialization, before main runs the tests; GoogleTest takes ownership
// of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new SandboxEnvironment);
} // namespace

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    engine::WriteBehind::shared().flush();
    return engine::files::read(path, 1u << 24);
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    engine::WriteBehind::shared().flush();
    return static_cast<bool>(engine::files::writeAtomic(path, bytes, false));
}

void removeFile(const std::string& path) {
    // Without the flush, a write still queued could bring the file back after its removal.
    engine::WriteBehind::shared().flush();
    engine::files::remove(path);
}

bool fileExists(const std::string& path) {
    engine::WriteBehind::shared().flush();
    return engine::files::exists(path);
}

} // namespace testing_support
