/*
 * Keeps the projectile moving and settles what it meets. Both contact handlers go through
 * hitEnemy, which looks the other object's tag up among the enemy kinds, reports the kill and
 * removes the projectile.
 */
#include "hero/player_bullet_control.hpp"

#include <string_view>

#include "data/enemy_kinds.hpp"
#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "play/game_play_manager.hpp"

void PlayerBulletControl::start() {
    rb = object().getRef<engine::Rigidbody>();
}

void PlayerBulletControl::update() {
    // Written again on each update, so a speed changed by physics in between doesn't last.
    rb->setVelocity(velocity);
}

bool PlayerBulletControl::hitEnemy(engine::SceneObject& other) {
    const EnemyKind* kind = EnemyKinds::byTag(engine(), other.tag);
    if (!kind) return false;
    GamePlayManager::instance->KillEnemy(other.ref(), *kind);
    engine().destroy(object());
    return true;
}

void PlayerBulletControl::onCollisionEnter(const engine::Contact& contact) {
    engine::SceneObject& other = *contact.other;
    hitEnemy(other);
    // Anything solid but the hero ends the flight.
    if (other.tag != vocab::tags::Player) engine().destroy(object());
}

// Only an enemy kind ends the flight here; the projectile passes through other triggers.
void PlayerBulletControl::onTriggerEnter(const engine::Contact& contact) {
    hitEnemy(*contact.other);
}

void PlayerBulletControl::reflect(engine::Reflect<PlayerBulletControl>& r) {
    r.field("velocity", &PlayerBulletControl::velocity);
}

ENGINE_BEHAVIOUR(PlayerBulletControl);
