#pragma once
// Small behaviours that write down what the engine does to them, for the engine's own tests.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

namespace probes {

std::vector<std::string>& journal();
inline void note(const std::string& s) { journal().push_back(s); }

// Notes every lifecycle step as "<label>.<step>".
class Probe : public engine::Behaviour {
public:
    std::string label;
    int updates = 0;
    engine::ObjectRef target;
    void awake() override { note(label + ".awake"); }
    void onEnable() override { note(label + ".enable"); }
    void start() override { note(label + ".start"); }
    void update() override {
        ++updates;
        note(label + ".update");
    }
    void onDisable() override { note(label + ".disable"); }
    void onDestroy() override { note(label + ".destroy"); }
    void onTriggerEnter(const engine::Contact& c) override { note(label + ".triggerEnter:" + c.other->name); }
    void onTriggerExit(const engine::Contact& c) override { note(label + ".triggerExit:" + c.other->name); }
    void onCollisionEnter(const engine::Contact& c) override { note(label + ".collision:" + c.other->name); }
    void Ping() { note(label + ".Ping"); }
    void Say(std::string s) { note(label + ".Say:" + s); }
    // Uses `target`: stops at the first step when it is absent.
    void UseTarget() {
        note(label + ".before");
        target->name = "touched";
        note(label + ".after");
    }
    static void reflect(engine::Reflect<Probe>& r) {
        r.field("label", &Probe::label)
            .field("target", &Probe::target)
            .method("Ping", &Probe::Ping)
            .method("Say", &Probe::Say)
            .method("UseTarget", &Probe::UseTarget);
    }
};

// Counts per-frame steps only, for the benchmarks' kind of load.
class Counter : public engine::Behaviour {
public:
    int n = 0;
    void update() override { ++n; }
};

} // namespace probes
