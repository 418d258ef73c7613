// Frame cost of a level-sized world, headless: 300 walkers on a 250-unit level of three floors,
// 20 fish spawners over a pit and 50 moving platforms, built from the game's own templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "world/fish_spawner.hpp"
#include "world/moving_platform.hpp"

namespace {

namespace fs = std::filesystem;

// Builds the whole level in its constructor and brings it to a steady state there, so that the
// benchmark's timed loop holds nothing but frames.
struct World {
    fs::path scratch;
    std::unique_ptr<engine::Engine> e;

    World(int walkers, int spawners, int platforms) {
        // The process id keeps two runs at the same time out of each other's folder.
        scratch = fs::temp_directory_path() / ("bc-world-bench-" + std::to_string(getpid()));
        fs::create_directories(scratch / "scenes");
        // The temporary stream closes at the end of this statement, so the scene is written out
        // before the engine loads it below.
        std::ofstream(scratch / "scenes/Bench.json") << R"({"name": "Bench", "objects": []})";
        // The scratch root supplies the empty scene; the game's own roots, added next, supply the
        // project and the templates.
        engine::AssetPaths paths({scratch.string()});
        engine::AssetPaths game;
        for (auto& r : game.roots())
            paths.addRoot(r);
        e = std::make_unique<engine::Engine>(paths);
        e->loadProject();
        e->loadSceneFileNow("scenes/Bench.json");

        auto solid = [&](const char* name, engine::Vec3 at, engine::Vec2 size) {
            auto& o = e->createObject(name);
            o.tag = "Ground";
            o.setLayer(8);
            o.transform().setPosition(at);
            auto& c = o.addBehaviour<engine::BoxCollider>();
            c.size = size;
            c.refresh();
        };
        constexpr int kFloors = 3;
        constexpr float kFloorGap = 7;
        // The floors lie at y -1, 6 and 13. With boxes centred on their positions, the walls reach
        // from y -2 to 20 and so close off all three.
        for (int f = 0; f < kFloors; ++f)
            solid("ground", {125, -1 + kFloorGap * f, 0}, {250, 1});
        solid("wallLeft", {-0.5f, 9, 0}, {1, 22});
        solid("wallRight", {250.5f, 9, 0}, {1, 22});
        e->instantiate(e->loadTemplate("templates/level/kill_zone.json"), {125, -30, 0});

        const char* kinds[] = {"wolf",      "scarab",  "porcupine",   "darkbeast",       "purplescarab",
                               "blackbear", "caverat", "shardlizard", "cavecaterpillar", "meatbug"};
        // Rounded up, so that i / perFloor stays below kFloors: 301 walkers give 101 per floor,
        // and the last one is on floor 2. With no walkers this is 0, but then the loop that
        // divides by it doesn't run.
        const int perFloor = (walkers + kFloors - 1) / kFloors;
        for (int i = 0; i < walkers; ++i) {
            int floor = i / perFloor;
            // Spreads a floor's walkers from x 1 to just under 249, inside the walls; 100 of them
            // stand 2.48 units apart.
            float x = 1.0f + 248.0f * static_cast<float>(i % perFloor) / static_cast<float>(perFloor);
            // The modulus has to match the length of kinds. With 300 walkers each floor gets ten
            // of each kind.
            e->instantiate(e->loadTemplate(std::string("templates/enemies/") + kinds[i % 10] + ".json"),
                           {x, 0.2f + kFloorGap * static_cast<float>(floor), 0});
        }
        // The fish jump out of a pit beyond the right wall, each spawner at its own pace.
        for (int i = 0; i < spawners; ++i) {
            auto& s = e->instantiate(e->loadTemplate("templates/enemies/spawner/fish.json"),
                                     {260.0f + static_cast<float>(i) * 2.0f, -8, 0});
            // Delays run from 1.5 to 2.45 for 20 spawners, so their spawns don't all fall in the
            // same frame.
            s.getBehaviour<FishSpawner>()->spawnDelay = 1.5f + 0.05f * static_cast<float>(i);
        }
        for (int i = 0; i < platforms; ++i) {
            // Platforms take the floors in turn, 4.5 units above each, so neighbours at one height
            // are 15 units apart and their 4-unit trips don't meet.
            engine::Vec3 at{static_cast<float>(i) * 5.0f, 3.5f + kFloorGap * static_cast<float>(i % kFloors), 0};
            // Each platform shuttles 4 units to the right and back, between two markers of its own.
            auto& a = e->createObject("A");
            auto& b = e->createObject("B");
            a.transform().setPosition(at);
            b.transform().setPosition({at.x + 4.0f, at.y, 0});
            auto& p = e->instantiate(e->loadTemplate("templates/platforms/meadow/moving.json"), at);
            auto* mover = p.getBehaviour<MovingPlatform>();
            mover->pos1 = a.ref();
            mover->pos2 = mover->startPos = b.ref();
        }
        // Into the steady state: walkers landed and turning, fish in the air, platforms shuttling.
        for (int i = 0; i < 300; ++i)
            e->runFrame(1.0f / 60);
    }
    ~World() {
        // The engine goes first, while the folder it loaded from still exists.
        e.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the program.
        fs::remove_all(scratch, ec);
    }
};

void BM_LevelFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
            static_cast<int>(state.range(2)));
    for (auto _ : state)
        w.e->runFrame(1.0f / 60);
    // Read after the loop, so the counters describe the world as the last timed frame left it.
    state.counters["objects"] = static_cast<double>(w.e->objectCount());
    state.counters["bodies"] = static_cast<double>(w.e->physics().bodyCount());
    state.counters["faults"] = static_cast<double>(w.e->faultCount());
}
// Arguments are walkers, spawners and platforms. The first set is the full level; the others time
// one kind alone, on the same floors and walls.
BENCHMARK(BM_LevelFrame)
    ->Args({300, 20, 50})
    ->Args({0, 20, 0})
    ->Args({0, 0, 50})
    ->Args({300, 0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
