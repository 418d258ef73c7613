#include "hero/player_bullet_control.hpp"

#include <string_view>

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "play/game_play_manager.hpp"

namespace {

using Kill = void (GamePlayManager::*)(engine::ObjectRef);
struct HitRow {
    std::string_view tag;
    Kill kill;
};

namespace t = vocab::tags;
const HitRow kHits[] = {
    {t::EnemyWolf, &GamePlayManager::BulletHitEnemyWolf},
    {t::EnemyScarab, &GamePlayManager::BulletHitEnemyScarab},
    {t::EnemyPorcupine, &GamePlayManager::BulletHitEnemyPorcupine},
    {t::Fish, &GamePlayManager::BulletHitEnemyFish},
    {t::GreenFish, &GamePlayManager::BulletHitEnemyGreenFish},
    {t::PinkFish, &GamePlayManager::BulletHitEnemyPinkFish},
    {t::EnemyDarkBeast, &GamePlayManager::BulletHitEnemyDarkBeast},
    {t::EnemyPurpleScarab, &GamePlayManager::BulletHitEnemyPurpleScarab},
    {t::EnemyBlackBear, &GamePlayManager::BulletHitEnemyBlackBear},
    {t::EnemyCaveRat, &GamePlayManager::BulletHitEnemyCaveRat},
    {t::EnemyShardLizard, &GamePlayManager::BulletHitEnemyShardLizard},
    {t::EnemyCaveCaterpillar, &GamePlayManager::BulletHitEnemyCaveCaterpillar},
    {t::EnemyMeatBug, &GamePlayManager::BulletHitEnemyMeatBug},
};

} // namespace

void PlayerBulletControl::start() {
    rb = object().getRef<engine::Rigidbody>();
}

void PlayerBulletControl::update() {
    rb->setVelocity(velocity);
}

bool PlayerBulletControl::hitEnemy(engine::SceneObject& other) {
    for (const HitRow& row : kHits)
        if (other.tag == row.tag) {
            ((*GamePlayManager::instance).*row.kill)(other.ref());
            engine().destroy(object());
            return true;
        }
    return false;
}

void PlayerBulletControl::onCollisionEnter(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.other;
    hitEnemy(other);
    // Anything solid but the hero ends the flight.
    if (other.tag != vocab::tags::Player) engine().destroy(object());
}

void PlayerBulletControl::onTriggerEnter(const engine::Contact& contact) {
    hitEnemy(*contact.other);
}

void PlayerBulletControl::reflect(engine::Reflect<PlayerBulletControl>& r) {
    r.field("velocity", &PlayerBulletControl::velocity);
}

ENGINE_BEHAVIOUR(PlayerBulletControl);
