#pragma once
// Points the game's data folder and streaming-assets folder at fresh temporary folders (the
// streaming one holding the build's shipped save) and sets the device class, for as long as it
// lives. Every test binary also runs inside one, so no test touches a real player's save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/device.hpp"

namespace testing_support {

class SaveSandbox {
  public:
    explicit SaveSandbox(engine::DeviceClass device = engine::DeviceClass::Desktop);
    ~SaveSandbox();
    SaveSandbox(const SaveSandbox&) = delete;
    SaveSandbox& operator=(const SaveSandbox&) = delete;

    std::string root, dataDir, streamingDir;
    std::string savePath() const { return dataDir + "/game.dat"; }
    std::string shippedPath() const { return streamingDir + "/game.dat"; }

  private:
    std::optional<std::string> previousData_, previousStreaming_;
    std::optional<engine::DeviceClass> previousDevice_;
};

// Files as another program finds them: the game writes its saves behind its own back, so these
// first wait until everything it queued is on disk.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
void removeFile(const std::string& path);
bool fileExists(const std::string& path);

} // namespace testing_support
