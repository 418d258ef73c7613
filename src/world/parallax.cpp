#include "world/parallax.hpp"

#include <cmath>

#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"

void Parallax::reflect(engine::Reflect<Parallax>& r) {
    r.field("parallaxEffectMultiplier", &Parallax::parallaxEffectMultiplier)
        .field("lastcCameraPosition", &Parallax::lastcCameraPosition)
        .field("textureUnitSizeX", &Parallax::textureUnitSizeX);
}

ENGINE_BEHAVIOUR(Parallax);

void Parallax::start() {
    engine::Camera* cam = engine::Camera::mainOf(engine());
    cameraTransform = cam ? cam->object().ref() : engine::ObjectRef();
    lastcCameraPosition = cameraTransform->transform().position();
    const engine::Sprite& sprite = object().getRef<engine::SpriteRenderer>()->sprite;
    textureUnitSizeX = sprite.textureWidth() / sprite.pixelsPerUnit() * transform().localScale().x;
}

void Parallax::update() {
    engine::Vec3 cam = cameraTransform->transform().position();
    engine::Vec3 delta = cam - lastcCameraPosition;
    engine::Vec3 p = transform().position() + delta * parallaxEffectMultiplier;
    transform().setPosition(p);
    lastcCameraPosition = cam;
    // A layer without a width (no picture) never jumps: the remainder would not be a number.
    if (textureUnitSizeX > 0 && std::fabs(cam.x - p.x) >= textureUnitSizeX) {
        // fmod keeps the sign of the camera's offset; the jump also resets the depth.
        float offset = std::fmod(cam.x - p.x, textureUnitSizeX);
        transform().setPosition({cam.x + offset, p.y, 0.0f});
    }
}
