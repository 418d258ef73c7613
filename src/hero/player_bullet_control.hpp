#pragma once
// The spell projectile: flies at a constant velocity and hands the enemies it hits to the play
// manager's kill rewards.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Rigidbody;
}

class PlayerBulletControl : public engine::Behaviour {
  public:
    engine::Vec2 velocity{};

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void onTriggerEnter(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<PlayerBulletControl>& r);

  private:
    engine::Ref<engine::Rigidbody> rb;
    // Calls the kill reward for an enemy tag; false when the tag is no enemy kind.
    bool hitEnemy(engine::SceneObject& other);
};
