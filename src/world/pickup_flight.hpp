#pragma once
// The flight shared by the flying pickups (coins, hearts, spell charges): on the hero's touch the
// pickup vanishes or flies, each frame a fixed fraction of the remaining way to its HUD element
// (read anew every frame), and is removed a delay after the flight starts. The four pickup
// behaviours differ only in their target, their delay and their fields' names.
#include <string_view>

#include "data/vocabulary.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/contact.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace pickup_flight {

// Where a HUD element is in the world: through its canvas and the main camera; an object outside
// any canvas is already in the world.
engine::Vec3 worldPosition(const engine::SceneObject& element);
// The HUD element by name (absent when the scene has none).
engine::ObjectRef findTarget(engine::Engine& engine, std::string_view name);
// One frame of flight toward the target's world position; stops with a missing-reference error
// when the target is gone.
void step(engine::SceneObject& pickup, const engine::ObjectRef& target, float speed);

// On start: the flight is not under way; the target is looked up only for a pickup that flies.
template <class Fx>
void begin(engine::Behaviour& self, Fx fx, bool& flying, engine::ObjectRef& target,
           std::string_view targetName) {
    flying = false;
    if (fx == Fx::Fly) target = findTarget(self.engine(), targetName);
}

// A touch by the hero: fly (on layer 0) or vanish; other values and other tags do nothing.
template <class Fx>
void touched(engine::Behaviour& self, const engine::Contact& contact, Fx fx, bool& flying) {
    if (contact.other->tag != vocab::tags::Player) return;
    if (fx == Fx::Fly) {
        self.object().setLayer(vocab::layers::Default);
        flying = true;
    } else if (fx == Fx::Vanish) {
        self.engine().destroy(self.object());
    }
}

// A frame of the flight; the removal is asked anew every frame, the earliest request decides.
inline void fly(engine::Behaviour& self, bool flying, const engine::ObjectRef& target, float speed,
                float removeAfter) {
    if (!flying) return;
    step(self.object(), target, speed);
    self.engine().destroy(self.object(), removeAfter);
}

} // namespace pickup_flight
