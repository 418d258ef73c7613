#include "app/boot.hpp"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "data/controls_settings.hpp"
#include "data/game_settings.hpp"
#include "data/language_setting.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/bindings.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/storage/write_behind.hpp"

namespace app {

void boot(engine::Engine& engine, const Options& options) {
    if (!options.dataDir.empty()) {
        std::filesystem::create_directories(options.dataDir);
        engine::app_paths::setPersistentDataPath(options.dataDir);
    }
    GameSettings::clearRunValues();
    for (const auto& [key, value] : options.assists) GameSettings::setForRun(key, value);
    engine.loadProject();
    // Before the first scene wakes: its texts come up in the player's language. A headless run
    // speaks English unless told, so its output doesn't hang on the machine's language.
    LanguageSetting::apply(engine, options.lang, !options.headless);
    const std::string picked = LanguageSetting::stored(engine);
    if (!options.startAt.empty() && engine.project().buildIndexOf(options.startAt) < 0 &&
        !engine.assets().find(options.startAt))
        throw std::runtime_error("--start-at: no scene \"" + options.startAt + "\" in the build");
    engine.loadSceneNow(0);
    // After the first scene: its data controller may have put back the stored settings' last good copy.
    ControlsSettings::restore(engine::Bindings::shared(), engine::KeyValueStore::shared());
    if (LanguageSetting::stored(engine) != picked) LanguageSetting::apply(engine, options.lang, !options.headless);
    if (options.startAt.empty()) return;
    if (engine.project().buildIndexOf(options.startAt) >= 0)
        engine.loadScene(options.startAt);
    else
        engine.loadSceneFileNow(options.startAt); // a scene file outside the build (examples)
}

void checkStartAt(const engine::Engine& engine, const Options& options) {
    const auto& failure = engine.lastLoadFailure();
    if (failure && !options.startAt.empty() && failure->scene == options.startAt) throw std::runtime_error(failure->why);
}

void finishSaves() {
    // Flushing comes first, so that failures of the writes still queued are among those taken
    // below.
    engine::WriteBehind::shared().flush();
    std::vector<engine::files::Status> failed = engine::WriteBehind::shared().takeFailures();
    for (auto& f : engine::KeyValueStore::shared().takeFailures())
        failed.push_back(std::move(f));
    for (const auto& f : failed)
        engine::log("progress not saved as the game ended: " + f.error);
}

} // namespace app
