#pragma once
// An orthographic camera that looks at its transform's x and y. The view shows
// 2 x orthographicSize world units of height, and as much width as the view's shape gives
// (16:9 of the height on a 16:9 screen, more on a wider one).
// The main camera is the first active camera on an object tagged "MainCamera", else the first
// active camera. `offset` (world units, not stored in files) moves the view off the transform
// without moving it, for a screen shake on top of whatever steers the camera.
//
// JSON: {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8fd3ff"}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Engine;

class Camera : public Behaviour {
public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.56f, 0.83f, 1.0f, 1.0f};
    Vec2 offset{};

    static Camera* main(); // of the running engine; nullptr when there is none
    static Camera* mainOf(const Engine& engine);

    Vec2 viewSizeInWorld() const; // width, height in world units
    Vec2 centre() const;
    // View units (origin top-left) <-> world.
    Vec2 worldToView(Vec3 world) const;
    Vec3 viewToWorld(Vec2 view) const; // z = 0
    float pixelsPerUnitOnView() const; // view units per world unit

    static void reflect(Reflect<Camera>& r);
};

} // namespace engine
