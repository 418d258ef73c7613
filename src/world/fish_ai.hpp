#pragma once
// A jumping fish: one upward push on start, then it falls back; its sprite points the way it moves.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"

class FishAi : public engine::Behaviour {
  public:
    float jumpSpeed = 0; // the upward force, applied once
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::SpriteRenderer> sr;

    void start() override;
    void update() override;
    void FishJump();

    static void reflect(engine::Reflect<FishAi>& r);
};
