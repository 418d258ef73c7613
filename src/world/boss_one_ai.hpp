#pragma once
// The boss: fires its seed from its mouth once after a random first wait and then every
// `delayBeforeFiring` seconds, for ever; the hero's spells wear its health down to 0.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/slider.hpp"

class BossOneAI : public engine::Behaviour {
  public:
    int health = 0;
    engine::Ref<engine::Slider> bossHealth;
    engine::ObjectRef bossBullet; // template
    float delayBeforeFiring = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Vec3 bulletSpawnPos{}; // world position of the child "BulletSpawnPos" at start
    bool canFire = false;

    static constexpr float kShortestFirstWait = 1.0f;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;
    void Reload();
    void FireBullets();

    static void reflect(engine::Reflect<BossOneAI>& r);
};
