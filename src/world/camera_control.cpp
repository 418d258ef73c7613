/*
 * Copies the followed object's x to the camera on each update while that x lies within the bounds.
 */
#include "world/camera_control.hpp"

void CameraControl::reflect(engine::Reflect<CameraControl>& r) {
    r.field("player", &CameraControl::player).field("follow", &CameraControl::follow);
}

ENGINE_BEHAVIOUR(CameraControl);

void CameraControl::start() {
    // An object set by the scene wins; the search by name runs once, at start.
    if (!player) {
        if (engine::SceneObject* o = engine().find("FollowPlayer")) player = o->ref();
    }
    follow = false;
}

void CameraControl::update() {
    followStep();
}

void CameraControl::followStep() {
    if (!player) return; // no "FollowPlayer" in the scene: the camera stays put
    float x = player->transform().position().x;
    if (x < kLeftBound) {
        follow = false;
        return;
    }
    // The bounds themselves still track: at x 242 the camera moves to 242, at 242.5 it stays where
    // it was.
    if (x > kRightBound) return;
    follow = true;
    engine::Vec3 p = transform().position();
    transform().setPosition({x, p.y, p.z});
}
