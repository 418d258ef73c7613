/*
 * Picks the engine's main camera and converts between world positions and view units. Both
 * conversions share one scale and one centre, which includes the offset, so each undoes the other
 * in x and y.
 */
#include "platform/render/camera.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/view.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Camera);

void Camera::reflect(Reflect<Camera>& r) {
    r.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

// Asked for by every drawn frame, the listener and every flying pickup: worked out once, and again
// only when the objects change.
Camera* Camera::mainOf(const Engine& engine) {
    static const char key = 0;
    return engine.remembered<Camera>(&key, [&]() -> Camera* {
        Camera* first = nullptr;
        for (Camera* c : engine.findObjectsOfType<Camera>()) {
            if (!c->enabled()) continue;
            // A tagged camera wins even when untagged ones come before it; a disabled one is
            // passed over, tagged or not.
            if (c->tag() == "MainCamera") return c;
            if (!first) first = c;
        }
        return first;
    });
}

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    return e ? mainOf(*e) : nullptr;
}

Vec2 Camera::viewSizeInWorld() const {
    Vec2 view = engine().view().size;
    return {2.0f * orthographicSize * view.x / view.y, 2.0f * orthographicSize};
}

Vec2 Camera::centre() const { return transform().position().xy() + offset; }

float Camera::pixelsPerUnitOnView() const { return kViewSize.y / (2.0f * orthographicSize); }

// World y grows upward and view y downward, hence the minus. At 90 view units per world unit, in a
// 1600 x 900 view centred on (0, 0), world (1, 2) lands at (890, 270).
Vec2 Camera::worldToView(Vec3 world) const {
    float k = pixelsPerUnitOnView();
    Vec2 c = centre();
    Vec2 view = engine().view().size;
    return {view.x * 0.5f + (world.x - c.x) * k, view.y * 0.5f - (world.y - c.y) * k};
}

Vec3 Camera::viewToWorld(Vec2 view) const {
    float k = pixelsPerUnitOnView();
    Vec2 c = centre();
    Vec2 size = engine().view().size;
    return {c.x + (view.x - size.x * 0.5f) / k, c.y - (view.y - size.y * 0.5f) / k, 0.0f};
}

} // namespace engine
