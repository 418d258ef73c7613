#include "world/boss_defeat.hpp"

#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "play/game_play_manager.hpp"
#include "world/boss_one_ai.hpp"

void BossDefeat::reflect(engine::Reflect<BossDefeat>& r) {
    r.field("healthBar", &BossDefeat::healthBar)
        .field("gate", &BossDefeat::gate)
        .field("defeated", &BossDefeat::defeated)
        .method("Defeat", &BossDefeat::Defeat);
}

ENGINE_BEHAVIOUR(BossDefeat);

void BossDefeat::start() {
    boss = object().getRef<BossOneAI>();
}

void BossDefeat::update() {
    if (!defeated && boss->health <= 0) Defeat();
}

// Each step stands on its own: a missing effects controller or gate skips only that step's
// sight, never the defeat (the boss must not stay in the way).
void BossDefeat::Defeat() {
    if (defeated) return;
    defeated = true;
    const engine::Vec3 p = object().transform().position();
    const engine::Vec3 at{p.x, p.y, 20};
    // Seeds still rolling would hit a hero already walking to the level end.
    if (boss.alive() && boss->bossBullet.alive()) {
        const engine::SceneObject& seed = *boss->bossBullet;
        for (engine::SceneObject* o : engine().allObjects())
            if (o != &seed && o->name == seed.name && o->tag == seed.tag && !o->destroyed())
                engine().destroy(*o);
    }
    if (healthBar.alive()) healthBar->setActive(false);
    if (gate.alive()) engine().destroy(*gate);
    engine().destroy(object());
    if (SFXController::instance.alive()) {
        SFXController::instance->EnemyExplosion(at);
        SFXController::instance->ShowEnemyPoof(at);
    }
    if (AudioManager::instance.alive()) AudioManager::instance->EnemyExplosion(at);
    if (GamePlayManager::instance.alive())
        GamePlayManager::instance->UpdateScore(GamePlayManager::Item::Enemy);
}
