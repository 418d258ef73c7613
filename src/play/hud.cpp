/*
 * Looks up an object's RectTransform and hands it to the tween library for slides and size
 * changes, throwing with the object's name when it has none; the world position lookup goes
 * straight to pickup_flight and needs no rectangle.
 */
#include "play/hud.hpp"

#include "platform/core/engine.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "world/pickup_flight.hpp"

namespace hud {

namespace {
engine::RectTransform& rectOf(engine::SceneObject& object) {
    auto* rect = object.getBehaviour<engine::RectTransform>();
    if (!rect) throw engine::MissingReferenceError("\"" + object.name + "\" has no rectangle");
    return *rect;
}
} // namespace

engine::Vec3 worldPosition(const engine::SceneObject& object) {
    return pickup_flight::worldPosition(object);
}

void slideAnchoredY(engine::SceneObject& object, float y, float seconds) {
    engine::tween::moveY(rectOf(object), y, seconds);
}

void resize(engine::SceneObject& object, engine::Vec2 size, float seconds) {
    engine::tween::size(rectOf(object), size, seconds);
}

} // namespace hud
