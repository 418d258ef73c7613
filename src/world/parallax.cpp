#include "world/parallax.hpp"

#include <cmath>

#include "world/enemy_anim_state.hpp"

void Parallax::reflect(engine::Reflect<Parallax>& r) {
    r.field("parallaxEffectMultiplier", &Parallax::parallaxEffectMultiplier)
        .field("lastcCameraPosition", &Parallax::lastcCameraPosition)
        .field("textureUnitSizeX", &Parallax::textureUnitSizeX);
}

ENGINE_BEHAVIOUR(Parallax);

void Parallax::start() {
    cameraTransform = world_look::mainCamera(engine());
    lastcCameraPosition = cameraTransform->transform().position();
    textureUnitSizeX = world_look::spriteTextureUnits(object()) * transform().localScale().x;
}

void Parallax::update() {
    engine::Vec3 cam = cameraTransform->transform().position();
    engine::Vec3 delta = cam - lastcCameraPosition;
    engine::Vec3 p = transform().position() + delta * parallaxEffectMultiplier;
    transform().setPosition(p);
    lastcCameraPosition = cam;
    if (std::fabs(cam.x - p.x) >= textureUnitSizeX) {
        // fmod keeps the sign of the camera's offset; the jump also resets the depth.
        float offset = std::fmod(cam.x - p.x, textureUnitSizeX);
        transform().setPosition({cam.x + offset, p.y, 0.0f});
    }
}
