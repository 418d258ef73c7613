#include "world/camera_control.hpp"

#include <algorithm>
#include <cmath>

#include "hero/heroes_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"

void CameraControl::reflect(engine::Reflect<CameraControl>& r) {
    r.field("player", &CameraControl::player)
        .field("follow", &CameraControl::follow)
        .field("headroom", &CameraControl::headroom)
        .field("footroom", &CameraControl::footroom)
        .field("easeRoom", &CameraControl::easeRoom)
        .field("verticalRate", &CameraControl::verticalRate);
}

ENGINE_BEHAVIOUR(CameraControl);

namespace {

// The hero's picture: the followed marker's parent (the marker rides above the hero), or the
// marker itself. Nothing to keep in view when it draws no picture.
const engine::SpriteRenderer* bodyPicture(const engine::SceneObject& followed) {
    const engine::SceneObject* body = followed.parentObject() ? followed.parentObject() : &followed;
    return body->getBehaviour<engine::SpriteRenderer>();
}

struct Span {
    float bottom, top;
};

Span verticalSpan(const engine::SpriteRenderer& sr) {
    const float y = sr.transform().position().y;
    const float h = sr.spriteSize().y;
    const float pivot = sr.sprite.pivot().y;
    return {y - pivot * h, y + (1.0f - pivot) * h};
}

} // namespace

void CameraControl::start() {
    if (!player) {
        if (engine::SceneObject* o = engine().find("FollowPlayer")) player = o->ref();
    }
    follow = false;
    levelY_ = transform().position().y;
    lowered_ = false;
}

void CameraControl::update() {
    followStep();
    verticalStep();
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

void CameraControl::verticalStep() {
    if (!player) return;
    const engine::SpriteRenderer* sr = bodyPicture(*player);
    const auto* cam = object().getBehaviour<engine::Camera>();
    if (!sr || !sr->object().activeInHierarchy() || !cam) return;
    const float half = cam->orthographicSize;
    const Span body = verticalSpan(*sr);
    const auto* hero = sr->object().getBehaviour<HeroesController>();
    const bool standing = hero && hero->isGrounded;

    // Where the camera should stand: the level's height unless the hero would leave that view.
    // It starts easing `easeRoom` before the hero reaches the room kept clear, and never lets it in.
    const float above = body.top + headroom - half;    // the lowest height that keeps the head clear
    const float below = body.bottom - footroom + half; // the highest height that keeps the feet clear
    if (standing) {
        lowY_ = below - easeRoom;
        lowered_ = lowY_ < levelY_;
    }
    float target = levelY_;
    if (above + easeRoom > levelY_)
        target = above + easeRoom;
    else if (lowered_)
        target = std::max(lowY_, above + easeRoom);

    engine::Vec3 p = transform().position();
    float y = p.y + (target - p.y) * (1.0f - std::exp(-verticalRate * engine().deltaTime()));
    if (y < above) y = above;
    if (standing && y > below) y = below;
    if (std::fabs(y - target) < 1e-4f) y = target;
    transform().setPosition({p.x, y, p.z});
}
