/*
 * Splits the effects into data and action: SFX holds the templates a scene fills in, and
 * SFXController holds one such record and has a method for each event. Callers pass nothing but a
 * point, apart from ShowEnemy, which also takes the kind. This common shape lets the head trigger
 * keep pointers to the crate and reward methods in a table, so changing the signature of one of
 * those breaks that table.
 */
#pragma once
// The level's visual effects: copies of effect templates made at a world point. The copies end
// by their own components; nobody keeps them. One per level scene, reached through `instance`.
#include "data/enemy_kinds.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

// The 36 effect templates, in this order.
struct SFX {
    engine::ObjectRef sfx_coin_pickup;
    engine::ObjectRef sfx_bullet_pickup;
    // Used for the hero's landing and for ShowEnemyPoof alike.
    engine::ObjectRef sfx_lands_pickup;
    // Four sets of work in pairs: 1 with 2 for a plain box, 3 with 4 for a reward crate. The black
    // and winter groups below follow the same pairing.
    engine::ObjectRef sfx_fragement_1;
    engine::ObjectRef sfx_fragement_2;
    engine::ObjectRef sfx_fragement_3;
    engine::ObjectRef sfx_fragement_4;
    engine::ObjectRef sfx_blackfragement_1;
    engine::ObjectRef sfx_blackfragement_2;
    engine::ObjectRef sfx_blackfragement_3;
    engine::ObjectRef sfx_blackfragement_4;
    engine::ObjectRef sfx_winterblackfragement_1;
    engine::ObjectRef sfx_winterblackfragement_2;
    engine::ObjectRef sfx_winterblackfragement_3;
    engine::ObjectRef sfx_winterblackfragement_4;
    engine::ObjectRef sfx_splash;
    // Shown by EnemyExplosion whatever the enemy; it is not among the bursts a kind can name.
    engine::ObjectRef sfx_enemy_explosion;
    // From here to sfx_enemy_pinkfish are the thirteen bursts a kind's row can choose by field
    // name.
    engine::ObjectRef sfx_enemy_wolf;
    engine::ObjectRef sfx_enemy_scarab;
    engine::ObjectRef sfx_enemy_porcupine;
    engine::ObjectRef sfx_enemy_darkbeast;
    engine::ObjectRef sfx_enemy_purplescarab;
    engine::ObjectRef sfx_enemy_blackbear;
    engine::ObjectRef sfx_enemy_caverat;
    engine::ObjectRef sfx_enemy_shardlizard;
    engine::ObjectRef sfx_enemy_cavecaterpillar;
    engine::ObjectRef sfx_enemy_meatbug;
    engine::ObjectRef sfx_enemy_fish;
    engine::ObjectRef sfx_enemy_greenfish;
    engine::ObjectRef sfx_enemy_pinkfish;
    engine::ObjectRef sfx_heart_pickup;
    engine::ObjectRef sfx_spells_pickup;
    engine::ObjectRef sfx_coin_reward;
    engine::ObjectRef sfx_heart_reward;
    engine::ObjectRef sfx_spell_hit;
    engine::ObjectRef sfx_coin_ad;

    static void reflect(engine::Reflect<SFX>& r);
};

class SFXController : public engine::Behaviour {
  public:
    // Set in awake, so code that runs before then finds it empty.
    static inline engine::Ref<SFXController> instance;

    SFX sfx;

    void awake() override;

    // The methods from here to ShowEnemyPoof each make one copy of one fixed template.
    void ShowCoinsSparkle(engine::Vec3 pos);
    void ShowBulletSparkle(engine::Vec3 pos);
    void ShowLandsPlayer(engine::Vec3 pos);
    void ShowSplash(engine::Vec3 pos);
    void EnemyExplosion(engine::Vec3 pos);
    void ShowEnemyPoof(engine::Vec3 pos);
    // The kind's burst: a field of the record by name, or a template path. The thirteen
    // ShowEnemy<Kind> operations are this for each kind.
    void ShowEnemy(const EnemyKind& kind, engine::Vec3 pos);
    void ShowEnemyWolf(engine::Vec3 pos);
    void ShowEnemyScarab(engine::Vec3 pos);
    void ShowEnemyPorcupine(engine::Vec3 pos);
    void ShowEnemyFish(engine::Vec3 pos);
    void ShowEnemyGreenFish(engine::Vec3 pos);
    void ShowEnemyPinkFish(engine::Vec3 pos);
    void ShowEnemyDarkBeast(engine::Vec3 pos);
    void ShowEnemyPurpleScarab(engine::Vec3 pos);
    void ShowEnemyBlackBear(engine::Vec3 pos);
    void ShowEnemyCaveRat(engine::Vec3 pos);
    void ShowEnemyShardLizard(engine::Vec3 pos);
    void ShowEnemyCaveCaterpillar(engine::Vec3 pos);
    void ShowEnemyMeatBug(engine::Vec3 pos);
    void ShowHeartSparkle(engine::Vec3 pos);
    void ShowSpellsSparkle(engine::Vec3 pos);
    void ShowCoinReward(engine::Vec3 pos);
    void ShowHeartReward(engine::Vec3 pos);
    void SpellHit(engine::Vec3 pos);
    void ShowCoinAdReward(engine::Vec3 pos);

    // Four fragments (A, B, B, A) and the crate sound.
    void HandleBoxBreaking(engine::Vec3 pos);
    // Same steps with the reward pair of fragments; it does not show the coin or heart itself.
    void HandleRewardBreaking(engine::Vec3 pos);
    void BlackHandleBoxBreaking(engine::Vec3 pos);
    void BlackHandleRewardBreaking(engine::Vec3 pos);
    void WinterBlackHandleBoxBreaking(engine::Vec3 pos);
    void WinterBlackHandleRewardBreaking(engine::Vec3 pos);

    static void reflect(engine::Reflect<SFXController>& r);

  private:
    // The single way from a field of the record to a copy in the scene; it raises if the field is
    // unset.
    void show(const engine::ObjectRef& effect, engine::Vec3 pos);
    // Takes the two fragment kinds of one crate and needs AudioManager's instance as well as this
    // one.
    void breakCrate(const engine::ObjectRef& a, const engine::ObjectRef& b, engine::Vec3 pos);
};
