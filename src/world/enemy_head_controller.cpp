/*
 * Handles two ways for an enemy to die. When the hero's feet touch this trigger, the play manager
 * is told first, then the poof, the death effect and the sound are placed where the enemy stood.
 * BulletHitEnemy is called from outside and removes its target itself.
 */
#include "world/enemy_head_controller.hpp"

#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "play/game_play_manager.hpp"

using engine::Vec3;

void EnemyHeadController::reflect(engine::Reflect<EnemyHeadController>& r) {
    r.field("enemy", &EnemyHeadController::enemy).field("deathEffect", &EnemyHeadController::deathEffect);
}

ENGINE_BEHAVIOUR(EnemyHeadController);

void EnemyHeadController::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::PlayerFeet) return;
    GamePlayManager::instance->PlayerStompsEnemy(enemy);
    // Read after the removal request: removal happens at the end of the frame, so this is
    // still where the enemy died.
    Vec3 at = enemy->transform().position();
    SFXController::instance->ShowEnemyPoof(at);
    engine().instantiate(*deathEffect, at, 0.0f, nullptr);
    AudioManager::instance->EnemyHit(at);
}

// Acts on the target passed in, not on the enemy field. The position is copied first, so the sound
// after the removal request doesn't need the target any more.
void EnemyHeadController::BulletHitEnemy(engine::ObjectRef target) {
    Vec3 p = target->transform().position();
    // Only x and y come from the target: one at (3, 4, 0) explodes at (3, 4, 20).
    Vec3 at{p.x, p.y, 20.0f};
    SFXController::instance->EnemyExplosion(at);
    engine().destroy(target);
    AudioManager::instance->EnemyExplosion(at);
}
