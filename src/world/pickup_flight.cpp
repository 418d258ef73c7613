#include "world/pickup_flight.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace pickup_flight {

engine::ObjectRef findTarget(engine::Engine& engine, std::string_view name) {
    engine::SceneObject* o = engine.find(name);
    return o ? o->ref() : engine::ObjectRef();
}

void step(engine::SceneObject& pickup, const engine::ObjectRef& target, float speed) {
    const float t = std::clamp(speed, 0.0f, 1.0f);
    engine::Vec3 from = pickup.transform().position();
    engine::Vec3 to = target->transform().position();
    pickup.transform().setPosition(from + (to - from) * t);
}

} // namespace pickup_flight
