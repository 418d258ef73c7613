#include "world/boss_one_ai.hpp"

#include <string>

#include "data/vocabulary.hpp"

void BossOneAI::reflect(engine::Reflect<BossOneAI>& r) {
    r.field("health", &BossOneAI::health)
        .field("bossHealth", &BossOneAI::bossHealth)
        .field("bossBullet", &BossOneAI::bossBullet)
        .field("delayBeforeFiring", &BossOneAI::delayBeforeFiring)
        .field("bulletSpawnPos", &BossOneAI::bulletSpawnPos)
        .field("canFire", &BossOneAI::canFire)
        .method("Reload", &BossOneAI::Reload)
        .method("FireBullets", &BossOneAI::FireBullets);
}

ENGINE_BEHAVIOUR(BossOneAI);

void BossOneAI::start() {
    rb = object().getRef<engine::Rigidbody>();
    canFire = false;
    engine::SceneObject* mouth = object().findChild(std::string(vocab::names::BulletSpawnPos));
    if (!mouth)
        throw engine::MissingReferenceError("the boss has no child \"BulletSpawnPos\""); // never fires
    bulletSpawnPos = mouth->transform().position();
    // The bar starts full at this boss's own health (a level may give it more or less).
    if (bossHealth.alive()) {
        bossHealth->maxValue = static_cast<float>(health);
        bossHealth->setValue(static_cast<float>(health));
    }
    // Both ends included, and either order: a period under 1 s makes the wait fall between the two.
    invoke("Reload", engine().random().range(kShortestFirstWait, delayBeforeFiring));
}

void BossOneAI::update() {
    if (!canFire) return;
    FireBullets();
    canFire = false;
}

void BossOneAI::Reload() {
    canFire = true;
}

void BossOneAI::FireBullets() {
    engine().instantiate(*bossBullet, bulletSpawnPos, 0.0f, nullptr);
    invoke("Reload", delayBeforeFiring);
}

// At 0 further hits change nothing; 0 neither removes the boss nor stops its firing.
void BossOneAI::onCollisionEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::PlayerBullet) return;
    if (health <= 0) return;
    health -= 1;
    bossHealth->setValue(static_cast<float>(health));
}
