#pragma once
// Points the game's data folder and streaming-assets folder at fresh temporary folders (the
// streaming one holding the build's shipped save) and sets the device class, for as long as it
// lives. Every test binary also runs inside one, so no test touches a real player's save.
#include <optional>
#include <string>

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

} // namespace testing_support
