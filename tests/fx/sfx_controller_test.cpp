/*
 * Checks which template copies the effects controller makes, where it puts them and which sounds
 * go with them. The fixture writes one small template per effect field and gives it the field's
 * name, so the name of a copy tells which field it came from. Tests call newCopies() once to set a
 * baseline, trigger an effect and call it again to get just what that effect created. The crate
 * sound goes through an audio manager that the fixture installs as the shared instance and takes
 * away afterwards.
 */
#include "fx/sfx_controller.hpp"

#include <functional>

#include <nlohmann/json.hpp>

#include "fx/audio_manager.hpp"
#include "fx/fx_fixture.hpp"

using namespace world_testing;

namespace {

using Show = void (SFXController::*)(Vec3);
using Field = engine::ObjectRef SFX::*;

class Effects : public fx_testing::FxTest {
  protected:
    // The base fixture is set up first, because the engine and the scratch folder used below
    // belong to it.
    void SetUp() override {
        FxTest::SetUp();
        SceneObject& o = object("Effects");
        fx = &o.addBehaviour<SFXController>();
        engine::Reflect<SFX> r;
        SFX::reflect(r);
        // A template per field, named after it.
        for (auto& f : r.fields) {
            // The file has to exist before the field is read, since reading resolves the path by
            // loading the template.
            scratch.write("templates/t/" + f.name + ".json", "{\"name\": \"" + f.name + "\"}");
            f.read(fx->sfx, "templates/t/" + f.name + ".json", *loadContext());
        }
        // The crate sound, through a quiet audio manager that is on.
        audio = &object("Audio").addBehaviour<AudioManager>();
        // Switched on by hand, so that a missing sound in a test means that none was asked for.
        audio->soundOn = true;
        audio->playerAudio.breakCrates = engine::AudioClip::load(e->assets(), "sounds/breakCrates.wav");
        // Set explicitly, so the effects controller finds this manager whatever the instance held
        // before.
        AudioManager::instance = audio->ref<AudioManager>();
    }
    // The static reference is cleared while the engine is still there; left set, it would carry
    // over into the next test.
    void TearDown() override {
        AudioManager::instance.reset();
        FxTest::TearDown();
    }
    // Gives a field reader what it needs outside a normal load: a way to turn a path into a
    // template object, and the engine.
    std::unique_ptr<engine::LoadContext> loadContext() {
        struct Ctx : engine::LoadContext {
            engine::Engine* en;
            // Returns shared ownership of the loaded template itself, not of a copy.
            std::shared_ptr<SceneObject> resolveObject(const std::string& path) override {
                return en->loadTemplate(path).shared_from_this();
            }
            engine::Engine& engine() override { return *en; }
        };
        auto c = std::make_unique<Ctx>();
        // The context borrows the engine through a plain pointer without a default, so this must
        // be set before the context is used, and the context must not outlive the fixture.
        c->en = e.get();
        return c;
    }
    // Names of the top-level copies made since the call before, in order of creation.
    std::vector<std::string> newCopies() {
        std::vector<std::string> out;
        auto all = e->allObjects();
        for (std::size_t i = seen; i < all.size(); ++i)
            if (all[i]->name.rfind("sfx_", 0) == 0) out.push_back(all[i]->name);
        seen = all.size();
        return out;
    }
    SFXController* fx = nullptr;
    AudioManager* audio = nullptr;
    std::size_t seen = 0;
};

TEST_F(Effects, EachSingleEffectCopiesItsTemplateAtThePointWithNoRotationAtTheTop) {
    struct Case {
        Show show;
        const char* field;
    };
    // Two methods share sfx_lands_pickup, so the table pairs methods with fields instead of
    // deriving one name from the other.
    const Case cases[] = {
        {&SFXController::ShowCoinsSparkle, "sfx_coin_pickup"},
        {&SFXController::ShowBulletSparkle, "sfx_bullet_pickup"},
        {&SFXController::ShowLandsPlayer, "sfx_lands_pickup"},
        {&SFXController::ShowSplash, "sfx_splash"},
        {&SFXController::EnemyExplosion, "sfx_enemy_explosion"},
        {&SFXController::ShowEnemyPoof, "sfx_lands_pickup"},
        {&SFXController::ShowEnemyWolf, "sfx_enemy_wolf"},
        {&SFXController::ShowEnemyScarab, "sfx_enemy_scarab"},
        {&SFXController::ShowEnemyPorcupine, "sfx_enemy_porcupine"},
        {&SFXController::ShowEnemyFish, "sfx_enemy_fish"},
        {&SFXController::ShowEnemyGreenFish, "sfx_enemy_greenfish"},
        {&SFXController::ShowEnemyPinkFish, "sfx_enemy_pinkfish"},
        {&SFXController::ShowEnemyDarkBeast, "sfx_enemy_darkbeast"},
        {&SFXController::ShowEnemyPurpleScarab, "sfx_enemy_purplescarab"},
        {&SFXController::ShowEnemyBlackBear, "sfx_enemy_blackbear"},
        {&SFXController::ShowEnemyCaveRat, "sfx_enemy_caverat"},
        {&SFXController::ShowEnemyShardLizard, "sfx_enemy_shardlizard"},
        {&SFXController::ShowEnemyCaveCaterpillar, "sfx_enemy_cavecaterpillar"},
        {&SFXController::ShowEnemyMeatBug, "sfx_enemy_meatbug"},
        {&SFXController::ShowHeartSparkle, "sfx_heart_pickup"},
        {&SFXController::ShowSpellsSparkle, "sfx_spells_pickup"},
        {&SFXController::ShowCoinReward, "sfx_coin_reward"},
        {&SFXController::ShowHeartReward, "sfx_heart_reward"},
        {&SFXController::SpellHit, "sfx_spell_hit"},
        {&SFXController::ShowCoinAdReward, "sfx_coin_ad"},
    };
    // Called for its side effect: objects made before this point no longer count as new.
    newCopies();
    for (const Case& c : cases) {
        // Not (fx->*c.show)(...): GCC 12's -fsanitize=vptr miscompiles a member-pointer call on a
        // base-class member read through `this` (the converted `this` is set only on the virtual
        // path), so the sanitizer build called the effect through a stale pointer.
        std::invoke(c.show, fx, Vec3{1, 2, 20});
        // Fatal on failure, because the next line takes the last object in the list to be this
        // copy.
        ASSERT_EQ(newCopies(), std::vector<std::string>{c.field}) << c.field;
        SceneObject& copy = *e->allObjects().back();
        // Three different coordinates show up a swapped axis, and the 20 shows that depth is kept
        // too.
        EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 20)) << c.field;
        EXPECT_EQ(copy.transform().rotation(), 0.0f) << c.field;
        EXPECT_EQ(copy.parentObject(), nullptr) << c.field;
    }
    EXPECT_TRUE(sounds().empty()) << "single effects make no sound";
}

TEST_F(Effects, CrateBreakingMakesFourFragmentsABBAAndOneSound) {
    struct Case {
        Show show;
        const char *a, *b;
    };
    // The fragment names differ from row to row, so a family that uses another family's templates
    // fails.
    const Case cases[] = {
        {&SFXController::HandleBoxBreaking, "sfx_fragement_1", "sfx_fragement_2"},
        {&SFXController::HandleRewardBreaking, "sfx_fragement_3", "sfx_fragement_4"},
        {&SFXController::BlackHandleBoxBreaking, "sfx_blackfragement_1", "sfx_blackfragement_2"},
        {&SFXController::BlackHandleRewardBreaking, "sfx_blackfragement_3", "sfx_blackfragement_4"},
        {&SFXController::WinterBlackHandleBoxBreaking, "sfx_winterblackfragement_1",
         "sfx_winterblackfragement_2"},
        {&SFXController::WinterBlackHandleRewardBreaking, "sfx_winterblackfragement_3",
         "sfx_winterblackfragement_4"},
    };
    newCopies();
    std::size_t played = 0;
    for (const Case& c : cases) {
        std::invoke(c.show, fx, Vec3{-3, 4, 0});
        // The order of creation is compared as well as the names: a, b, b, a.
        EXPECT_EQ(newCopies(), (std::vector<std::string>{c.a, c.b, c.b, c.a})) << c.a;
        // The sound list keeps growing over the loop, so the expected size goes up by one per
        // family, from 1 to 6.
        EXPECT_EQ(sounds().size(), ++played) << c.a;
        EXPECT_EQ(sounds().back(), "sounds/breakCrates.wav");
    }
}

TEST_F(Effects, TwoCratesInOneFrameMakeEightFragmentsAndTwoSounds) {
    newCopies();
    fx->HandleBoxBreaking({0, 0, 0});
    fx->HandleBoxBreaking({5, 0, 0});
    frames(1);
    // Two calls with four fragments each; neither call may be merged with or dropped for the
    // other.
    EXPECT_EQ(newCopies().size(), 8u);
    EXPECT_EQ(sounds().size(), 2u);
}

TEST_F(Effects, AMissingTemplateStopsTheFamilyAtThatCopy) {
    // The second of the four copies uses this field, so one fragment is made before the throw, and
    // the sound, which comes last, is never reached.
    fx->sfx.sfx_fragement_2 = {};
    newCopies();
    EXPECT_THROW(fx->HandleBoxBreaking({0, 0, 0}), engine::MissingReferenceError);
    EXPECT_EQ(newCopies(), std::vector<std::string>{"sfx_fragement_1"}) << "the copies before it stay";
    EXPECT_TRUE(sounds().empty()) << "no sound after the missing copy";
    fx->sfx.sfx_splash = {};
    EXPECT_THROW(fx->ShowSplash({0, 0, 0}), engine::MissingReferenceError);
    // A single effect fails before it has created anything.
    EXPECT_TRUE(newCopies().empty());
}

TEST_F(Effects, TheFirstLiveControllerIsTheInstanceUntilItIsGone) {
    EXPECT_EQ(SFXController::instance.get(), fx);
    auto& second = object("Effects2").addBehaviour<SFXController>();
    EXPECT_EQ(SFXController::instance.get(), fx);
    e->destroy(fx->object());
    frames(1);
    // The second controller is still alive but does not move up into the empty place; registering
    // happens on creation.
    EXPECT_FALSE(SFXController::instance);
    auto& third = object("Effects3").addBehaviour<SFXController>();
    EXPECT_EQ(SFXController::instance.get(), &third) << "registers on creation";
    (void)second;
}

} // namespace
