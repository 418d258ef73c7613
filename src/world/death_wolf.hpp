#pragma once
// The figure a stomped enemy leaves behind: plays the death state for three seconds.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/animator.hpp"
#include "world/enemy_anim_state.hpp"

class DeathWolf : public engine::Behaviour {
  public:
    static constexpr float kLifetime = 3.0f;

    engine::Ref<engine::Animator> anim;

    void awake() override;
    void start() override;
    void SetState(EnemyAnimState state);

    static void reflect(engine::Reflect<DeathWolf>& r);
};
