// Frame cost of the store, headless, in the game's own store scene: every frame the store
// manager and each of the eight card buttons reload the save (nine reads), and after a purchase
// the counter counts down one coin a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/storage/write_behind.hpp"
#include "store/store_manager.hpp"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

struct Store {
    fs::path folder;
    std::unique_ptr<engine::Engine> e;

    explicit Store(int coins) {
        folder = fs::temp_directory_path() / ("bc-store-bench-" + std::to_string(getpid()));
        fs::create_directories(folder / "data");
        engine::app_paths::setPersistentDataPath((folder / "data").string());
        reset();
        e = std::make_unique<engine::Engine>();
        e->loadProject();
        e->loadSceneNow("Menu");
        e->runFrame(kFrame);
        DataController::instance->data->coinCount = coins;
        DataController::instance->SaveData();
        e->loadSceneNow("Store");
        e->runFrame(kFrame);
    }
    ~Store() {
        e.reset();
        reset();
        engine::WriteBehind::shared().flush();
        engine::app_paths::setPersistentDataPath(std::nullopt);
        fs::remove_all(folder);
    }
    static void reset() {
        DataController::instance.reset();
        SceneFader::instance.reset();
        AdsManager::instance.reset();
        StoreManager::instance.reset();
    }
};

void BM_StoreFrame(benchmark::State& state) {
    Store store(5000);
    for (auto _ : state)
        store.e->runFrame(kFrame);
}
BENCHMARK(BM_StoreFrame);

// Frames of a count-down of 3000 steps in a second (50 a frame, more than the dearest wizard asks),
// far from its end.
void BM_StoreCountDownFrame(benchmark::State& state) {
    Store store(1 << 30);
    StoreManager& sm = *StoreManager::instance;
    sm.justBoughtCube = true;
    sm.timeBetweenDecrement = 1.0f / 3000;
    sm.data->coinCount = 0; // a count-down longer than any run of this benchmark
    DataController::instance->SaveData(*sm.data);
    for (auto _ : state)
        store.e->runFrame(kFrame);
    state.counters["shown"] = static_cast<double>(sm.temporaryCoinCount);
}
BENCHMARK(BM_StoreCountDownFrame);

} // namespace

BENCHMARK_MAIN();
