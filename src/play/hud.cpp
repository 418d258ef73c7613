#include "play/hud.hpp"

#include "platform/core/engine.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace hud {

namespace {
engine::RectTransform& rectOf(engine::SceneObject& object) {
    auto* rect = object.getBehaviour<engine::RectTransform>();
    if (!rect) throw engine::MissingReferenceError("\"" + object.name + "\" has no rectangle");
    return *rect;
}
} // namespace

engine::Vec3 worldPosition(const engine::SceneObject& object) {
    engine::UiFrame frame = engine::uiFrameOf(object);
    if (!frame.canvas) return object.transform().position();
    engine::Vec3 world = frame.canvas->toWorld(frame.origin);
    world.z = object.transform().position().z;
    return world;
}

void slideAnchoredY(engine::SceneObject& object, float y, float seconds) {
    engine::tween::moveY(rectOf(object), y, seconds);
}

void resize(engine::SceneObject& object, engine::Vec2 size, float seconds) {
    engine::tween::size(rectOf(object), size, seconds);
}

} // namespace hud
