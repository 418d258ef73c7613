// Cost of the engine's frame and of a physics step, headless.
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace {

class Ticker : public engine::Behaviour {
public:
    int n = 0;
    void update() override { ++n; }
};
ENGINE_BEHAVIOUR(Ticker);

std::unique_ptr<engine::Engine> emptyEngine() {
    auto e = std::make_unique<engine::Engine>(engine::AssetPaths(std::vector<std::string>{}));
    engine::ProjectSettings p;
    e->setProject(p);
    return e;
}

void BM_Frame(benchmark::State& state) {
    auto e = emptyEngine();
    for (int i = 0; i < state.range(0); ++i) e->createObject("ticker").addBehaviour<Ticker>();
    e->runFrame(1.0f / 60);
    for (auto _ : state) e->runFrame(1.0f / 60);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    auto e = emptyEngine();
    std::vector<engine::Rigidbody*> bodies;
    auto& ground = e->createObject("ground");
    auto& gc = ground.addBehaviour<engine::BoxCollider>();
    gc.size = {4000, 1};
    gc.refresh();
    for (int i = 0; i < state.range(0); ++i) {
        auto& o = e->createObject("body");
        // Spread along the ground like a level's walkers, not stacked.
        o.transform().setPosition({static_cast<float>(i) * 2.0f - 1000.0f, 1.0f, 0});
        auto& rb = o.addBehaviour<engine::Rigidbody>();
        rb.freezeRotation = true;
        auto& c = o.addBehaviour<engine::BoxCollider>();
        c.size = {1, 1};
        c.refresh();
        bodies.push_back(&rb);
    }
    for (int i = 0; i < 60; ++i) e->physics().step(1.0f / 60); // let them land
    float dir = 1;
    for (auto _ : state) {
        dir = -dir; // walkers set their velocity every frame, so nobody sleeps
        for (auto* rb : bodies) rb->setVelocity({dir, rb->velocity().y});
        e->physics().step(1.0f / 60);
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Needle : public engine::Behaviour {};
ENGINE_BEHAVIOUR(Needle);

// One behaviour of the type looked for among N objects with others: the lookup costs what it
// finds, not what the scene holds.
void BM_LookupByType(benchmark::State& state) {
    auto e = emptyEngine();
    for (int i = 0; i < state.range(0); ++i) e->createObject("ticker").addBehaviour<Ticker>();
    e->createObject("needle").addBehaviour<Needle>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(e->findObjectOfType<Needle>());
        benchmark::DoNotOptimize(e->findObjectsOfType<Needle>());
    }
}
BENCHMARK(BM_LookupByType)->Arg(100)->Arg(10000);

// One object of the name and tag looked for among N others (as a pickup finds its meter, or the
// audio its listener): the lookup costs what it finds.
void BM_LookupByNameAndTag(benchmark::State& state) {
    auto e = emptyEngine();
    for (int i = 0; i < state.range(0); ++i) e->createObject("coin").tag = "Coin";
    e->createObject("meter").tag = "Meter";
    for (auto _ : state) {
        benchmark::DoNotOptimize(e->find("meter"));
        benchmark::DoNotOptimize(e->findWithTag("Meter"));
    }
}
BENCHMARK(BM_LookupByNameAndTag)->Arg(100)->Arg(10000);

// Bringing N bodies with a collider each into a world that already has colliders: a body takes
// over only the colliders under it, so the cost per body stays flat as N grows.
// Out of line, so that bench/figures.sh can count its instructions under callgrind.
[[gnu::noinline]] void addBodies(engine::Engine& e, int n) {
    for (int i = 0; i < n; ++i) {
        auto& o = e.createObject("body");
        o.transform().setPosition({static_cast<float>(i) * 2.0f, 1.0f, 0});
        o.addBehaviour<engine::BoxCollider>().size = {1, 1};
        o.addBehaviour<engine::Rigidbody>();
    }
}

void BM_AddBodies(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = emptyEngine();
        for (int i = 0; i < 200; ++i) {
            auto& wall = e->createObject("wall");
            wall.transform().setPosition({static_cast<float>(i) * 3.0f, -5.0f, 0});
            auto& c = wall.addBehaviour<engine::BoxCollider>();
            c.size = {2, 1};
            c.refresh();
        }
        state.ResumeTiming();
        addBodies(*e, static_cast<int>(state.range(0)));
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddBodies)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
