#pragma once
// The hero's death figure: thrown upward from rest, passing through everything, gone after 3 s.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Animator;
}

class DeathMage : public engine::Behaviour {
  public:
    void awake() override;
    void start() override;
    void PlayerDiedAnimation();

    static void reflect(engine::Reflect<DeathMage>& r);

  private:
    engine::Ref<engine::Animator> anim;
};
