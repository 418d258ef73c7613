/*
 * Small behaviours that act out the engine's callbacks: logged lifecycle steps, movement by
 * velocity and force, delayed and repeating calls, and copies with a limited life. The names
 * passed to invoke() and invokeRepeating() are the ones registered in the header's reflect()
 * functions.
 */
#include "platform/examples/example_behaviours.hpp"

#include "platform/physics/rigidbody.hpp"

namespace engine::examples {

ENGINE_BEHAVIOUR(ExampleLogger);
ENGINE_BEHAVIOUR(ExampleMover);
ENGINE_BEHAVIOUR(ExampleTimers);
ENGINE_BEHAVIOUR(ExampleSpawner);

namespace {
void say(const Behaviour& b, const std::string& what) {
    debugLog("frame " + std::to_string(b.engine().frameCount()) + " " + b.name() + ": " + what);
}
} // namespace

void ExampleLogger::awake() { say(*this, label + " awake"); }
void ExampleLogger::onEnable() { say(*this, label + " enable"); }
void ExampleLogger::start() { say(*this, label + " start"); }
void ExampleLogger::update() {
    // The count goes up in this test, so the check below sees 30 on the thirtieth update.
    if (updates++ == 0) say(*this, label + " first update");
    // The example switches its child panel on after half a second: its start comes then.
    if (updates == 30)
        if (SceneObject* panel = object().child(0)) panel->setActive(true);
}
void ExampleLogger::onDisable() { say(*this, label + " disable"); }
void ExampleLogger::onDestroy() { say(*this, label + " destroy"); }

void ExampleMover::update() {
    auto* rb = object().getBehaviour<Rigidbody>();
    if (!rb) return;
    Vec2 v = rb->velocity();
    // The vertical speed is passed through, so that running doesn't cut off a jump or a fall.
    rb->setVelocity({engine().input().getAxisRaw("Horizontal") * speed, v.y});
    if (engine().input().getButtonDown("Jump")) rb->addForce({0, jumpForce});
}
void ExampleMover::onCollisionEnter(const Contact& c) { say(*this, "collision with " + c.other->name); }
void ExampleMover::onTriggerEnter(const Contact& c) { say(*this, "entered " + c.other->name); }
void ExampleMover::onTriggerExit(const Contact& c) { say(*this, "left " + c.other->name); }

void ExampleTimers::start() {
    invoke("Announce", delay);
    invokeRepeating("Tick", 0, period);
    startSequence(Pulse());
}
void ExampleTimers::Announce() { say(*this, "delayed call after " + std::to_string(delay) + " s"); }
void ExampleTimers::Tick() {
    // The fourth tick cancels the repetition but is still logged, as the last one.
    if (++ticks == 4) cancelInvoke("Tick");
    say(*this, "tick " + std::to_string(ticks));
}
Sequence ExampleTimers::Pulse() {
    // Three rounds of 0.25 s large and 0.25 s normal take about 1.5 s.
    for (int i = 0; i < 3; ++i) {
        transform().setLocalScale({1.5f, 1.5f, 1});
        co_await wait(0.25f);
        transform().setLocalScale({1, 1, 1});
        co_await wait(0.25f);
    }
    say(*this, "sequence done");
}

void ExampleSpawner::start() { invokeRepeating("Spawn", 0, interval); }
void ExampleSpawner::Spawn() {
    // The count rises after use, so the copies stand 0, 1, 2 steps away. With the default interval
    // of 0.5 s and lifetime of 1.5 s, about three exist at a time.
    SceneObject& copy = engine().instantiate(*prefab, transform().position() + step * static_cast<float>(spawned++));
    engine().destroy(copy, lifetime);
}

} // namespace engine::examples
