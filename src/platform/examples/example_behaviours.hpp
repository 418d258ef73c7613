#pragma once
// Behaviours used by the example scenes under assets/examples/: each shows one engine facility
// and doubles as documentation. Run one with
//   build/brindlecove --headless --frames 120 --start-at examples/<name>.json --report --debug
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

namespace engine::examples {

// Logs every lifecycle step to the debug channel.
class ExampleLogger : public Behaviour {
public:
    std::string label;
    int updates = 0;
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;
    static void reflect(Reflect<ExampleLogger>& r) { r.field("label", &ExampleLogger::label); }
};

// Runs with the "Horizontal" axis, jumps on "Jump" with a continuous force.
class ExampleMover : public Behaviour {
public:
    float speed = 4;
    float jumpForce = 350;
    void update() override;
    void onCollisionEnter(const Contact& c) override;
    void onTriggerEnter(const Contact& c) override;
    void onTriggerExit(const Contact& c) override;
    static void reflect(Reflect<ExampleMover>& r) {
        r.field("speed", &ExampleMover::speed).field("jumpForce", &ExampleMover::jumpForce);
    }
};

// A delayed call, a repeating call and a timed sequence.
class ExampleTimers : public Behaviour {
public:
    float delay = 1;
    float period = 0.5f;
    int ticks = 0;
    void start() override;
    void Announce();
    void Tick();
    Sequence Pulse();
    static void reflect(Reflect<ExampleTimers>& r) {
        r.field("delay", &ExampleTimers::delay)
            .field("period", &ExampleTimers::period)
            .method("Announce", &ExampleTimers::Announce)
            .method("Tick", &ExampleTimers::Tick);
    }
};

// Copies a template every `interval` seconds at its own position plus a step, each removed
// `lifetime` seconds later.
class ExampleSpawner : public Behaviour {
public:
    ObjectRef prefab;
    float interval = 0.5f;
    float lifetime = 1.5f;
    Vec3 step{1, 0, 0};
    int spawned = 0;
    void start() override;
    void Spawn();
    static void reflect(Reflect<ExampleSpawner>& r) {
        r.field("prefab", &ExampleSpawner::prefab)
            .field("interval", &ExampleSpawner::interval)
            .field("lifetime", &ExampleSpawner::lifetime)
            .field("step", &ExampleSpawner::step)
            .method("Spawn", &ExampleSpawner::Spawn);
    }
};

} // namespace engine::examples
