#pragma once
// One endlessly repeating background layer that follows a fraction of the camera's movement.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class Parallax : public engine::Behaviour {
  public:
    float parallaxEffectMultiplier = 0; // 0: fixed in the world, 1: moves with the camera
    engine::ObjectRef cameraTransform;
    engine::Vec3 lastcCameraPosition{};
    float textureUnitSizeX = 0; // width of one repeat in world units

    void start() override;
    void update() override;

    static void reflect(engine::Reflect<Parallax>& r);
};
