#include "app/boot.hpp"

#include <filesystem>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/os/app_paths.hpp"

namespace app {

void boot(engine::Engine& engine, const Options& options) {
    if (!options.dataDir.empty()) {
        std::filesystem::create_directories(options.dataDir);
        engine::app_paths::setPersistentDataPath(options.dataDir);
    }
    engine.loadProject();
    if (!options.startAt.empty() && engine.project().buildIndexOf(options.startAt) < 0 &&
        !engine.assets().find(options.startAt))
        throw std::runtime_error("--start-at: no scene \"" + options.startAt + "\" in the build");
    engine.loadSceneNow(0);
    if (options.startAt.empty()) return;
    if (engine.project().buildIndexOf(options.startAt) >= 0)
        engine.loadScene(options.startAt);
    else
        engine.loadSceneFileNow(options.startAt); // a scene file outside the build (examples)
}

} // namespace app
