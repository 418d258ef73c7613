/*
 * Turns an event at a world point into copies of effect templates. Plain effects go from a method
 * straight to show with one field of the record. Enemy bursts take one step more: the method for a
 * kind fetches its row by tag, and ShowEnemy reads from that row which burst to make, so the
 * choice lies in the kind data. The crate methods hand a pair of fragments to breakCrate, which
 * also calls AudioManager and so needs its instance to be set; the other methods here ask for no
 * sound.
 */
#include "fx/sfx_controller.hpp"

#include <string_view>
#include <utility>

#include "data/vocabulary.hpp"
#include "platform/core/errors.hpp"

#include "fx/audio_manager.hpp"

using engine::ObjectRef;
using engine::Vec3;

// Registers the templates under their members' own names, odd spellings included. The kBursts
// table spells thirteen of these names again for its own lookup, so a renamed burst has to be
// changed in both places.
void SFX::reflect(engine::Reflect<SFX>& r) {
    r.field("sfx_coin_pickup", &SFX::sfx_coin_pickup)
        .field("sfx_bullet_pickup", &SFX::sfx_bullet_pickup)
        .field("sfx_lands_pickup", &SFX::sfx_lands_pickup)
        .field("sfx_fragement_1", &SFX::sfx_fragement_1)
        .field("sfx_fragement_2", &SFX::sfx_fragement_2)
        .field("sfx_fragement_3", &SFX::sfx_fragement_3)
        .field("sfx_fragement_4", &SFX::sfx_fragement_4)
        .field("sfx_blackfragement_1", &SFX::sfx_blackfragement_1)
        .field("sfx_blackfragement_2", &SFX::sfx_blackfragement_2)
        .field("sfx_blackfragement_3", &SFX::sfx_blackfragement_3)
        .field("sfx_blackfragement_4", &SFX::sfx_blackfragement_4)
        .field("sfx_winterblackfragement_1", &SFX::sfx_winterblackfragement_1)
        .field("sfx_winterblackfragement_2", &SFX::sfx_winterblackfragement_2)
        .field("sfx_winterblackfragement_3", &SFX::sfx_winterblackfragement_3)
        .field("sfx_winterblackfragement_4", &SFX::sfx_winterblackfragement_4)
        .field("sfx_splash", &SFX::sfx_splash)
        .field("sfx_enemy_explosion", &SFX::sfx_enemy_explosion)
        .field("sfx_enemy_wolf", &SFX::sfx_enemy_wolf)
        .field("sfx_enemy_scarab", &SFX::sfx_enemy_scarab)
        .field("sfx_enemy_porcupine", &SFX::sfx_enemy_porcupine)
        .field("sfx_enemy_darkbeast", &SFX::sfx_enemy_darkbeast)
        .field("sfx_enemy_purplescarab", &SFX::sfx_enemy_purplescarab)
        .field("sfx_enemy_blackbear", &SFX::sfx_enemy_blackbear)
        .field("sfx_enemy_caverat", &SFX::sfx_enemy_caverat)
        .field("sfx_enemy_shardlizard", &SFX::sfx_enemy_shardlizard)
        .field("sfx_enemy_cavecaterpillar", &SFX::sfx_enemy_cavecaterpillar)
        .field("sfx_enemy_meatbug", &SFX::sfx_enemy_meatbug)
        .field("sfx_enemy_fish", &SFX::sfx_enemy_fish)
        .field("sfx_enemy_greenfish", &SFX::sfx_enemy_greenfish)
        .field("sfx_enemy_pinkfish", &SFX::sfx_enemy_pinkfish)
        .field("sfx_heart_pickup", &SFX::sfx_heart_pickup)
        .field("sfx_spells_pickup", &SFX::sfx_spells_pickup)
        .field("sfx_coin_reward", &SFX::sfx_coin_reward)
        .field("sfx_heart_reward", &SFX::sfx_heart_reward)
        .field("sfx_spell_hit", &SFX::sfx_spell_hit)
        .field("sfx_coin_ad", &SFX::sfx_coin_ad);
}

void SFXController::reflect(engine::Reflect<SFXController>& r) {
    r.field("sfx", &SFXController::sfx);
}

ENGINE_BEHAVIOUR(SFXController);

void SFXController::awake() {
    // The first controller to wake keeps the place; a second one waking while it is set does not
    // take over, and its templates go unused by callers that come through `instance`.
    if (!instance) instance = ref<SFXController>();
}

// An unset template raises the missing-reference error: the caller's step stops here.
void SFXController::show(const ObjectRef& effect, Vec3 pos) {
    // Made at angle zero, and the new object is not kept, so nothing here can move or end it
    // later.
    engine().instantiate(*effect, pos, 0.0f, nullptr);
}

// Makes the four pieces at the very same point, so any spread between them has to come from the
// templates. The sound comes last: if either template is unset, show raises and neither the
// remaining pieces nor the sound follow.
void SFXController::breakCrate(const ObjectRef& a, const ObjectRef& b, Vec3 pos) {
    show(a, pos);
    show(b, pos);
    show(b, pos);
    show(a, pos);
    AudioManager::instance->BreakablesCrates(pos);
}

void SFXController::ShowCoinsSparkle(Vec3 pos) {
    show(sfx.sfx_coin_pickup, pos);
}
void SFXController::ShowBulletSparkle(Vec3 pos) {
    show(sfx.sfx_bullet_pickup, pos);
}
void SFXController::ShowLandsPlayer(Vec3 pos) {
    show(sfx.sfx_lands_pickup, pos);
}
void SFXController::ShowSplash(Vec3 pos) {
    show(sfx.sfx_splash, pos);
}
void SFXController::EnemyExplosion(Vec3 pos) {
    show(sfx.sfx_enemy_explosion, pos);
}
// Shares the landing dust template with ShowLandsPlayer, so a change to that template shows in
// both places.
void SFXController::ShowEnemyPoof(Vec3 pos) {
    show(sfx.sfx_lands_pickup, pos);
}
namespace {
// The record's kind bursts by field name, for the rows of the enemy kinds.
const std::pair<std::string_view, ObjectRef SFX::*> kBursts[] = {
    {"sfx_enemy_wolf", &SFX::sfx_enemy_wolf},
    {"sfx_enemy_scarab", &SFX::sfx_enemy_scarab},
    {"sfx_enemy_porcupine", &SFX::sfx_enemy_porcupine},
    {"sfx_enemy_darkbeast", &SFX::sfx_enemy_darkbeast},
    {"sfx_enemy_purplescarab", &SFX::sfx_enemy_purplescarab},
    {"sfx_enemy_blackbear", &SFX::sfx_enemy_blackbear},
    {"sfx_enemy_caverat", &SFX::sfx_enemy_caverat},
    {"sfx_enemy_shardlizard", &SFX::sfx_enemy_shardlizard},
    {"sfx_enemy_cavecaterpillar", &SFX::sfx_enemy_cavecaterpillar},
    {"sfx_enemy_meatbug", &SFX::sfx_enemy_meatbug},
    {"sfx_enemy_fish", &SFX::sfx_enemy_fish},
    {"sfx_enemy_greenfish", &SFX::sfx_enemy_greenfish},
    {"sfx_enemy_pinkfish", &SFX::sfx_enemy_pinkfish},
};
} // namespace

// Picks the burst from the text in the kind's row. With "sfx_enemy_wolf" there is no slash, the
// first row of kBursts matches and the wolf field of this controller's record is shown. A text
// with a slash is loaded as a template instead, so a new kind can bring its own burst without a
// new field or table row.
void SFXController::ShowEnemy(const EnemyKind& kind, Vec3 pos) {
    // The slash alone decides between path and field name, so a template path without one would be
    // looked up as a field and end in the error below.
    if (kind.burst.find('/') != std::string::npos) {
        engine().instantiate(engine().loadTemplate(kind.burst), pos, 0.0f, nullptr);
        return;
    }
    // Compares whole names, row by row. Fields outside the table, such as sfx_enemy_explosion,
    // cannot be reached this way even though the record has them.
    for (auto& [name, field] : kBursts)
        if (kind.burst == name) return show(sfx.*field, pos);
    // Names both the burst and the kind's tag, so the row at fault can be found from the message.
    throw engine::MissingReferenceError("no effect \"" + kind.burst + "\" for the enemy kind " + kind.tag);
}
// Goes through the wolf's row instead of naming sfx_enemy_wolf: what appears is whatever burst
// that row holds. The twelve methods like it differ in the tag alone.
void SFXController::ShowEnemyWolf(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyWolf), pos);
}
void SFXController::ShowEnemyScarab(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyScarab), pos);
}
void SFXController::ShowEnemyPorcupine(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyPorcupine), pos);
}
void SFXController::ShowEnemyFish(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::Fish), pos);
}
void SFXController::ShowEnemyGreenFish(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::GreenFish), pos);
}
void SFXController::ShowEnemyPinkFish(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::PinkFish), pos);
}
void SFXController::ShowEnemyDarkBeast(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyDarkBeast), pos);
}
void SFXController::ShowEnemyPurpleScarab(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyPurpleScarab), pos);
}
void SFXController::ShowEnemyBlackBear(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyBlackBear), pos);
}
void SFXController::ShowEnemyCaveRat(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyCaveRat), pos);
}
void SFXController::ShowEnemyShardLizard(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyShardLizard), pos);
}
void SFXController::ShowEnemyCaveCaterpillar(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyCaveCaterpillar), pos);
}
void SFXController::ShowEnemyMeatBug(Vec3 pos) {
    ShowEnemy(EnemyKinds::at(engine(), vocab::tags::EnemyMeatBug), pos);
}
void SFXController::ShowHeartSparkle(Vec3 pos) {
    show(sfx.sfx_heart_pickup, pos);
}
void SFXController::ShowSpellsSparkle(Vec3 pos) {
    show(sfx.sfx_spells_pickup, pos);
}
void SFXController::ShowCoinReward(Vec3 pos) {
    show(sfx.sfx_coin_reward, pos);
}
void SFXController::ShowHeartReward(Vec3 pos) {
    show(sfx.sfx_heart_reward, pos);
}
void SFXController::SpellHit(Vec3 pos) {
    show(sfx.sfx_spell_hit, pos);
}
void SFXController::ShowCoinAdReward(Vec3 pos) {
    show(sfx.sfx_coin_ad, pos);
}

// Plain boxes use fragments 1 and 2, reward crates 3 and 4; the black and winter sets keep the
// same split. With the order in breakCrate this one makes 1, 2, 2, 1.
void SFXController::HandleBoxBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_fragement_1, sfx.sfx_fragement_2, pos);
}
// Shows the broken crate alone. The reward's own effect is a separate call, made by the head
// trigger after this one.
void SFXController::HandleRewardBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_fragement_3, sfx.sfx_fragement_4, pos);
}
void SFXController::BlackHandleBoxBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_blackfragement_1, sfx.sfx_blackfragement_2, pos);
}
void SFXController::BlackHandleRewardBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_blackfragement_3, sfx.sfx_blackfragement_4, pos);
}
void SFXController::WinterBlackHandleBoxBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_winterblackfragement_1, sfx.sfx_winterblackfragement_2, pos);
}
void SFXController::WinterBlackHandleRewardBreaking(Vec3 pos) {
    breakCrate(sfx.sfx_winterblackfragement_3, sfx.sfx_winterblackfragement_4, pos);
}
