// The hero: jump tuning, the double-jump rules, held on-screen buttons, casting from both paths,
// the blink and fade sequences with the layer-10/11 switch, the death figure and crates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/price.hpp"
#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "hero/mobile_ui_controllers.hpp"
#include "hero/player_bullet_control.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/shake.hpp"
#include "platform/ui/rect_transform.hpp"
#include "play/game_play_manager.hpp"
#include "support/play_level.hpp"
#include "world/camera_control.hpp"

using play_test::box;
using play_test::Level;
namespace layers = vocab::layers;

namespace {

using Sounds = std::vector<std::string>;

// Reads the number that selects the hero's animation. The tests below meet 1 while running, 2
// after a ground jump, and 3 after a mid-air jump or when falling off a ledge.
int state(Level& level) {
    return level.hero().anim->getInteger("State");
}
float heroY(Level& level) {
    return level.heroObject().transform().position().y;
}
// Steps one frame at a time and keeps the greatest height seen at a frame's end, so a jump's top
// can't slip by between two readings. The present height counts too: with 0 frames nothing runs
// and the result is simply where the hero is now.
float peak(Level& level, int frames) {
    float top = heroY(level);
    for (int i = 0; i < frames; ++i) {
        level.frames(1);
        top = std::max(top, heroY(level));
    }
    return top;
}

// Presses "Fire1" in one frame.
struct FireOnce : engine::InputSource {
    // The frame number is compared with the one the engine hands to poll, so callers pass
    // frameCount() + 1 to hit the very next frame. The engine gets a plain pointer to a local
    // object, which is why each test sets the source back to nullptr before that object goes out
    // of scope.
    explicit FireOnce(unsigned long long f) : frame(f) {}
    unsigned long long frame;
    void poll(engine::Input& in, unsigned long long f) override {
        if (f == frame)
            in.pressButton("Fire1");
        else
            in.releaseButton("Fire1");
    }
};

} // namespace

TEST(Jump, EveryWizardClearsAboutTwoAndAHalfUnitsAndAboutFourWithTheDoubleJump) {
    const char* roster[] = {"Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"};
    for (int wizard = 0; wizard < 8; ++wizard) {
        SCOPED_TRACE(wizard);
        Level level;
        level.wizard = wizard;
        level.load();
        // A complete hero named after the roster, with its price for the store.
        ASSERT_EQ(level.heroObject().name, roster[wizard]);
        ASSERT_NE(level.heroObject().getBehaviour<Price>(), nullptr);
        // The comparison works both ways: wizards 0 and 7 must cost nothing, and the other six
        // must have a price other than zero.
        EXPECT_EQ(level.heroObject().getBehaviour<Price>()->cost == 0, wizard == 0 || wizard == 7)
            << "only the first and the advertisement wizard are not sold";
        // The hero needs a few frames to settle on the ground; a height taken earlier would shift
        // both jump measurements.
        level.frames(10);
        const float ground = heroY(level);
        level.hero().Jump();
        float single = peak(level, 120) - ground;
        EXPECT_NEAR(single, 2.5f, 0.3f);

        // The 120 frames of the first measurement are two seconds; half a second more makes sure
        // the hero stands again, since Jump() in the air would follow the double-jump rules
        // instead.
        level.frames(30);
        ASSERT_TRUE(level.hero().isGrounded);
        level.hero().Jump();
        // The cast drops the fraction and the added frame makes up for it, so the press never
        // comes before the delay is over. A delay of 0.25 s, for example, gives 15 + 1 = 16
        // frames.
        const int delayFrames = static_cast<int>(level.hero().delayFourDoubleJump * 60.0f) + 1;
        level.frames(delayFrames);
        level.hero().Jump(); // the mid-air jump as soon as it is available
        float twice = peak(level, 120) - ground;
        EXPECT_NEAR(twice, 4.0f, 0.6f);
    }
}

// Follows the flag through its life: a press before the delay does nothing, the delay sets the
// flag, and the mid-air jump clears it. The velocity is read directly after each press, without a
// frame between, so only the press itself can have changed it.
TEST(Jump, TheMidAirJumpNeedsTheDelayedFlagAndUsesItUp) {
    Level level;
    level.load();
    level.frames(10);
    HeroesController& h = level.hero();
    h.Jump();
    EXPECT_EQ(state(level), 2);
    level.frames(5);
    ASSERT_FALSE(h.isGrounded);
    // Guards the test's own timing: if the delay were tuned to five frames (about 0.083 s) or
    // less, the next press would no longer be too early.
    ASSERT_LT(5.0f / 60.0f, h.delayFourDoubleJump);
    engine::Vec2 before = h.rb->velocity();
    h.Jump(); // too early: nothing
    EXPECT_EQ(h.rb->velocity(), before);
    level.seconds(h.delayFourDoubleJump);
    EXPECT_TRUE(h.canDoubleJumpNow());
    // An arbitrary sideways and falling velocity, so that the stop made by the second jump shows
    // up in both axes.
    h.rb->setVelocity({3, -1});
    h.Jump();
    EXPECT_EQ(h.rb->velocity(), engine::Vec2(0, 0)) << "stopped before the push";
    EXPECT_EQ(state(level), 3);
    EXPECT_FALSE(h.canDoubleJumpNow());
    level.frames(1);
    // The jump's push is a force that waits for the next physics step. One step of 1/60 s turns it
    // into jumpSpeed / mass / 60 of upward speed, less 9.81 / 60, about 0.16, for gravity.
    EXPECT_NEAR(h.rb->velocity().y, h.jumpSpeed / h.rb->mass / 60.0f - 9.81f / 60.0f, 0.05f);
}

TEST(Jump, AFlagSetAfterLandingStaysForTheNextTimeInTheAir) {
    Level level;
    level.load();
    level.frames(10);
    HeroesController& h = level.hero();
    h.Jump();
    // Jump() has already started the delay for the flag, and only its push must be undone. Zero
    // velocity and an equal force downward leave nothing to lift the hero, so the flag gets set
    // while it stands on the ground.
    h.rb->setVelocity({0, 0}); // cancel the take-off before the step: it stays on the ground
    h.rb->addForce({0, -h.jumpSpeed});
    level.seconds(h.delayFourDoubleJump + 0.1f);
    ASSERT_TRUE(h.isGrounded);
    EXPECT_TRUE(h.canDoubleJumpNow());
    // The flag is set at this moment, so if a ground press also ran the mid-air branch, the flag
    // would be used up and the check below would fail.
    h.Jump(); // a ground press never also jumps in mid-air
    EXPECT_TRUE(h.canDoubleJumpNow());
}

TEST(Movement, BothHeldButtonsRunRightAndOverruleTheKeyboard) {
    Level level;
    level.load();
    level.frames(5);
    HeroesController& h = level.hero();
    auto& panel = *level.find("MobileUI")->getBehaviour<MobileUIControllers>();
    panel.MobileMoveLeft();
    panel.MobileMoveRight();
    // The keyboard pulls left while both buttons are held. If it won, the velocity would be
    // negative and the sprite flipped; if the two buttons cancelled out, the velocity would be
    // zero.
    level.engine().input().setAxis("Horizontal", -1);
    level.frames(2);
    level.engine().input().setAxis("Horizontal", -1);
    level.frames(1);
    EXPECT_FLOAT_EQ(h.rb->velocity().x, static_cast<float>(h.speedBoost));
    EXPECT_FALSE(h.sr->flipX);
    EXPECT_EQ(state(level), 1);
    // No frame runs between the stop and the checks, so releasing must clear both held flags and
    // the sideways velocity within the call itself.
    panel.MobileMoveStop();
    EXPECT_FALSE(h.leftHeld());
    EXPECT_FALSE(h.rightHeld());
    EXPECT_EQ(h.rb->velocity().x, 0.0f);
}

TEST(Movement, WalkingOffALedgeShowsFallingWithTheKeyboardAndRunningWithAHeldButton) {
    for (bool button : {false, true}) {
        SCOPED_TRACE(button);
        Level level;
        // A short ledge: the ground ends one unit to the right.
        level.object("Ground")["position"] = {-19.0, -1.1};
        // The ground is 40 wide around x = -19, so it reaches from -39 to 1.
        level.object("Ground")["behaviours"][0]["size"] = {40.0, 1.0};
        level.load();
        HeroesController& h = level.hero();
        // Stays -1 if the hero never falls within the 90 frames, which then fails the comparison
        // in both rounds instead of passing unnoticed.
        int fallingState = -1;
        for (int i = 0; i < 90 && fallingState < 0; ++i) {
            if (button)
                h.MobileMoveRight();
            else
                level.engine().input().setAxis("Horizontal", 1);
            level.frames(1);
            // Takes the animation state from the first frame in which the hero is off the ground
            // and already sinking faster than 0.5, so a brief loss of contact at the edge is not
            // mistaken for a fall.
            if (!h.isGrounded && h.rb->velocity().y < -0.5f) fallingState = state(level);
        }
        EXPECT_EQ(fallingState, button ? 1 : 3);
        EXPECT_FALSE(h.isJumping);
    }
}

// Runs the key path and the button path with several, one and no charges. Each cast has to show in
// the level's copy of the record, in the hero's own copy and in the save file; a path that updates
// only one of them would let the counts drift apart.
TEST(Spells, CastingTakesAChargeFromBothCopiesOnBothPaths) {
    struct Case {
        int charges;
        bool mobile;
        int projectiles;
    };
    for (Case c : {Case{3, false, 1}, Case{1, false, 1}, Case{0, false, 0}, Case{3, true, 1},
                   Case{1, true, 1}, Case{0, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.charges) + (c.mobile ? " button" : " key"));
        Level level;
        level.save.spells = c.charges;
        level.load();
        level.frames(2);
        // Takes away the sounds made so far, so that the exact comparison after the cast sees only
        // the cast's own.
        level.sounds();
        if (c.mobile) {
            level.hero().MobileFireSpells();
        } else {
            FireOnce fire(level.engine().frameCount() + 1);
            level.engine().setInputSource(&fire);
            level.frames(1);
            level.engine().setInputSource(nullptr);
        }
        // With no charges the count stays at 0 and doesn't go negative: 3 leaves 2, 1 leaves 0,
        // and 0 leaves 0.
        const int left = std::max(c.charges - 1, 0);
        EXPECT_EQ(level.count("SpellRight"), c.projectiles);
        EXPECT_EQ(level.sounds(), c.projectiles ? Sounds{"fireSpells"} : Sounds{});
        EXPECT_EQ(level.copy().spells, left);
        EXPECT_EQ(level.hero().data->spells, left);
        EXPECT_EQ(level.saved().spells, left);
        // The charges are checked right after the cast, but canFire only after two more frames. It
        // must come back while charges are left and stay off once the last one is spent.
        level.frames(2);
        EXPECT_EQ(level.hero().canFire, left > 0);
    }
}

TEST(Spells, FacingIsReadAtTheCastAndTheProjectileFliesOnThroughCoins) {
    Level level;
    level.add(box("Coin", "Coins", layers::Pickup, -3, 0.1f, 0.5f, 0.5f, true));
    level.load();
    level.frames(2);
    // Left, cast, right, all before the next frame: the projectile must keep the direction the
    // hero had at the cast, not the one it has when the frame runs.
    level.hero().MoveHorizontal(-1);
    level.hero().MobileFireSpells();
    level.hero().MoveHorizontal(1);
    level.frames(30);
    engine::SceneObject* spell = level.find("SpellLeft");
    ASSERT_NE(spell, nullptr);
    // The coin covers about -3.25 to -2.75, so a projectile beyond -4 has passed through it, and
    // the coin must still be there.
    EXPECT_LT(spell->transform().position().x, -4.0f);
    EXPECT_NE(level.find("Coin"), nullptr);
}

TEST(Spells, AProjectileKillsAnEnemyAndVanishesOnGround) {
    Level level;
    level.add(box("Wolf", "EnemyWolf", layers::Enemy, 4, 0, 1, 1, false));
    level.load();
    level.frames(2);
    level.hero().MobileFireSpells();
    // Half a second is enough to reach the wolf at x = 4. The hit has to remove both the wolf and
    // the projectile, add 50 to the score and leave one death effect.
    level.frames(30);
    EXPECT_EQ(level.find("Wolf"), nullptr);
    EXPECT_EQ(level.find("SpellRight"), nullptr);
    EXPECT_EQ(level.copy().score, 50);
    EXPECT_EQ(level.count("sfx_enemy_wolf"), 1);
}

TEST(Damage, TheBlinkSwitchesLayersTenAndElevenOffForHalfASecondAndEndsOpaque) {
    Level level;
    level.add(box("Spikes", "Spikes", layers::Enemy, 30, 0, 1, 0.5f, true));
    level.load();
    level.frames(2);
    auto& physics = level.engine().physics();
    // Puts the hero straight onto the spikes, so the contact comes in the next frame and the
    // blink's start is known to the frame.
    level.heroObject().transform().setPosition({30, 0, 0});
    level.frames(1);
    HeroesController& h = level.hero();
    EXPECT_TRUE(h.isInvisible);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(10, 11));
    EXPECT_FLOAT_EQ(h.sr->color.a, 0.2f);
    // Brackets the half second: after 0.45 s layers 10 and 11 must still ignore each other, and
    // 0.1 s later the collision, the flag and full opacity must all be back.
    level.seconds(0.45f);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(10, 11));
    level.seconds(0.1f);
    EXPECT_FALSE(physics.getIgnoreLayerCollision(10, 11));
    EXPECT_FALSE(h.isInvisible);
    EXPECT_FLOAT_EQ(h.sr->color.a, 1.0f);
}

TEST(Damage, AnEnemyCollisionAtOneHeartLeavesTheDeathFigureThrownUpward) {
    Level level;
    level.save.lives = 1;
    level.add(box("Wolf", "EnemyWolf", layers::Enemy, 1.0f, 0, 1, 1, false));
    level.load();
    level.engine().input().setAxis("Horizontal", 1);
    // Runs right until the wolf contact switches the hero off. The limit of 20 frames keeps a
    // missed contact from looping forever; the assertion after the loop then reports it.
    int frames = 0;
    while (level.heroObject().activeSelf() && frames++ < 20)
        level.frames(1);
    ASSERT_FALSE(level.heroObject().activeSelf());
    level.hero().data->spells = 7; // marks the hero's copy in the file
    engine::SceneObject* figure = level.find("RodweDeath");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getBehaviour<engine::Animator>()->getInteger("State"), 5);
    EXPECT_FLOAT_EQ(figure->transform().rotation(), 45.0f);
    // The last heart takes the death path instead of the blink. The layer switch belongs to the
    // physics world, not to the hero, so a blink begun here would show even though the hero is
    // inactive.
    EXPECT_FALSE(level.engine().physics().getIgnoreLayerCollision(10, 11)) << "no blink started";
    float y0 = figure->transform().position().y;
    level.frames(20);
    EXPECT_GT(figure->transform().position().y, y0);
    EXPECT_EQ(level.hero().data->lives, 3);
    // The 20 frames above are taken off, so this check falls 1.9 s after the death and the next
    // one at 2.1 s, on either side of the save at 2 s.
    level.seconds(1.9f - 20.0f / 60.0f);
    EXPECT_NE(level.saved().spells, 7);
    level.seconds(0.2f);
    EXPECT_EQ(level.saved().spells, 7) << "the hero's copy saved 2 s after the death, though inactive";
    EXPECT_EQ(level.saved().lives, 3);
    level.seconds(1.0f);
    EXPECT_EQ(level.find("RodweDeath"), nullptr);
}

TEST(LevelEnd, TheHeroFadesOutInAboutAThirdOfTwoSecondsAndCanStillJump) {
    Level level;
    level.add(box("End", "LevelComplete", layers::Trigger, 30, 0, 1, 3, true));
    level.load();
    level.frames(2);
    level.heroObject().transform().setPosition({30, 0, 0});
    level.frames(1);
    // The end trigger zeroes the run speed rather than switching off the input. That is why the
    // held axis below moves nothing while a jump, which has its own push, still works.
    EXPECT_EQ(level.hero().speedBoost, 0);
    EXPECT_TRUE(level.find("LevelCompleteMenu")->activeSelf());
    level.engine().input().setAxis("Horizontal", 1);
    level.frames(5);
    EXPECT_EQ(level.hero().rb->velocity().x, 0.0f);
    level.hero().MobileJump();
    level.frames(2);
    EXPECT_GT(level.hero().rb->velocity().y, 1.0f) << "still jumps";
    // Eight frames have passed since the hero was put at the trigger, so the two checks fall at
    // about 0.58 s and 0.78 s, on either side of two thirds of a second.
    level.seconds(0.45f);
    EXPECT_TRUE(level.heroObject().activeSelf());
    level.seconds(0.2f);
    EXPECT_FALSE(level.heroObject().activeSelf());
}

TEST(Crates, TwoCratesHitFromBelowInOneFrameBreakAndStopTheHero) {
    Level level;
    for (float x : {-0.3f, 0.3f}) {
        // The comparison gives 0 or 1, so the crates are called Crate0 on the left and Crate1 on
        // the right. Each is 0.6 wide, so they meet at x = 0, right above the hero.
        auto crate =
            box("Crate" + std::to_string(x > 0), "Ground", layers::Ground, x, 2.2f, 0.6f, 0.6f, false);
        // The hit area is a trigger that sticks out below the solid crate: it spans 1.75 to 1.95
        // while the crate's underside is at 1.9. The rising hero therefore touches both triggers
        // before the solid boxes stop it.
        crate["children"] = {box("Hit", "RewardBreakable", layers::Crate, 0, -0.35f, 0.5f, 0.2f, true)};
        level.add(crate);
    }
    level.load();
    level.frames(10);
    level.hero().Jump();
    level.frames(60);
    EXPECT_EQ(level.find("Crate0"), nullptr);
    EXPECT_EQ(level.find("Crate1"), nullptr);
    EXPECT_EQ(level.count("sfx_coin_reward"), 2);
    EXPECT_LT(peak(level, 0), 2.0f);
}

TEST(Enemies, FallingOntoAWolfsHeadStompsItAndBouncesTheHeroUnhurt) {
    Level level;
    // The real wolf template with its speed set to 0, so it stays at x = 30 under the falling
    // hero.
    level.add({{"template", "templates/enemies/wolf.json"},
               {"name", "Wolf"},
               {"position", {30, -0.22}},
               {"behaviours", {{{"type", "SimpleMovement"}, {"speed", 0}}}}});
    level.load();
    HeroesController& h = level.hero();
    level.heroObject().transform().setPosition({30, 2.0f, 0});
    level.sounds();
    bool bounced = false;
    // Stops in the very frame the wolf disappears, because the next check depends on it: the
    // hero's velocity is zero only until the queued push acts one step later.
    for (int i = 0; i < 60 && !bounced; ++i) {
        level.frames(1);
        bounced = level.find("Wolf") == nullptr;
    }
    ASSERT_TRUE(bounced) << "the wolf was stomped";
    EXPECT_EQ(h.rb->velocity(), engine::Vec2(0, 0)) << "stopped, the push still queued";
    level.frames(1);
    EXPECT_GT(h.rb->velocity().y, 5.0f) << "pushed up by the bounce";
    EXPECT_EQ(level.copy().score, 50);
    EXPECT_EQ(level.copy().lives, 3);
    EXPECT_EQ(h.data->lives, 3);
    EXPECT_EQ(level.count("wolf_death"), 1);
    auto sounds = level.sounds();
    // The sounds are looked up one by one, so neither their order nor others among them matter;
    // what counts is that the stomp and the jump are heard and the hurt sound isn't.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "enemyHit"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "playerJump"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "playerHurt"), sounds.end());
}

TEST(Enemies, AnEnemyHeadBouncesTheHeroInTheAirWhateverItsVelocity) {
    Level level;
    level.add(box("Head", "EnemyHead", layers::EnemyHead, 30, 3, 1, 0.2f, true));
    level.load();
    HeroesController& h = level.hero();
    level.heroObject().transform().setPosition({30, 3.6f, 0});
    // Sideways and downward speed together: the bounce has to clear both before its push acts, so
    // the first frame shows zero run speed and only the second shows the hero rising.
    h.rb->setVelocity({4, -6});
    level.frames(1);
    EXPECT_EQ(h.rb->velocity().x, 0.0f) << "the bounce cancels the run too";
    level.frames(1);
    EXPECT_GT(h.rb->velocity().y, 0.0f);
    EXPECT_FALSE(h.isJumping) << "a bounce is not a ground jump";
}

// The knock-out comes at once, the lost heart later. In the contact frame the controller, the
// on-screen controls and the hero's children go off, while the hero itself stays active and tilted
// by 45 degrees for 1.5 s.
TEST(Enemies, AnEnemyTriggerKnocksTheHeroOutWhateverTheKindAndTakesAHeartLater) {
    for (auto tag : vocab::tags::Enemies) {
        const std::string kind(tag);
        SCOPED_TRACE(kind);
        Level level;
        level.add(box("Enemy", kind, layers::Enemy, 30, 0, 1, 1, true));
        level.load();
        level.sounds();
        engine::SceneObject& hero = level.heroObject();
        hero.transform().setPosition({30, 0, 0});
        level.frames(1);
        EXPECT_FALSE(level.hero().enabled());
        EXPECT_FALSE(level.find("MobileUI")->activeSelf());
        EXPECT_FLOAT_EQ(hero.transform().rotation(), 45.0f);
        for (auto& child : hero.children())
            EXPECT_FALSE(child->activeSelf()) << child->name;
        EXPECT_EQ(level.sounds(), Sounds{"playerDied"});
        // Every enemy tag gets the immediate checks; the slow part, with its second and a half of
        // waiting, runs for one kind only.
        if (kind != "EnemyWolf") continue; // the rest once is enough
        EXPECT_FALSE(level.find("Main Camera")->getBehaviour<CameraControl>()->enabled());
        EXPECT_TRUE(hero.activeSelf());
        level.seconds(1.45f);
        EXPECT_TRUE(hero.activeSelf());
        level.seconds(0.1f);
        EXPECT_FALSE(hero.activeSelf()) << "removed 1.5 s after the knock-out";
        EXPECT_EQ(level.copy().lives, 2);
        EXPECT_EQ(level.saved().lives, 2);
        // Here the heart is taken from the level's copy and the save file, 3 to 2, while the
        // hero's own copy still says 3. Code that reads lives after a knock-out must know which
        // copy it holds.
        EXPECT_EQ(level.hero().data->lives, 3) << "the hero's own copy is left alone";
    }
}

TEST(Contacts, WithTheHerosEffectsSwitchOffCoinsCountNothingAndWaterStillDrowns) {
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx);
        Level level;
        level.add(box("Coin", "Coins", layers::Pickup, 10, 0, 0.5f, 0.5f, true));
        level.add(box("Water", "Water", layers::Trigger, 30, -0.3f, 3, 1, true));
        level.load();
        // The switch governs more than sound: with it off, the coin adds neither its 1 to the
        // count of 40 nor its 10 points. Drowning must not depend on it, so lives, drawing order
        // and music are expected the same in both rounds.
        level.hero().SFXOn = sfx;
        level.sounds();
        level.heroObject().transform().setPosition({10, 0, 0});
        level.frames(1);
        EXPECT_EQ(level.copy().coinCount, sfx ? 41 : 40);
        EXPECT_EQ(level.copy().score, sfx ? 10 : 0);
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(1);
        EXPECT_EQ(level.copy().lives, 0) << "drowned";
        EXPECT_EQ(level.hero().sr->sortingOrder, -10);
        EXPECT_EQ(level.count("sfx_splash"), sfx ? 1 : 0);
        const Sounds expected = sfx ? Sounds{"coinPickup", "waterSplash"} : Sounds{};
        EXPECT_EQ(level.sounds(), expected);
        EXPECT_FALSE(level.find("Music")->activeSelf());
    }
}

TEST(Spells, AProjectileStopsAtAWallFliesThroughTheHeroAndLeavesAfterItsLifetime) {
    Level level;
    level.add(box("Wall", "Ground", layers::Ground, 6, 0.5f, 0.5f, 3, false));
    level.load();
    level.frames(2);
    HeroesController& h = level.hero();
    // The wall's near face is at x = 5.75. After 40 frames the projectile must be gone and the
    // wall untouched.
    h.MobileFireSpells(); // right, into the wall
    level.frames(40);
    EXPECT_EQ(level.find("SpellRight"), nullptr);
    EXPECT_NE(level.find("Wall"), nullptr);

    // To the left the way is clear.
    h.MoveHorizontal(-1);
    h.MobileFireSpells();
    level.frames(1);
    engine::SceneObject* spell = level.find("SpellLeft");
    ASSERT_NE(spell, nullptr);
    // The scenes keep the hero's and the projectiles' layers apart; the rule holds anyway.
    engine::Contact withHero;
    // Builds the contact by hand and passes it straight to the projectile, since the physics would
    // not report this pair.
    withHero.other = level.heroObject().ref();
    spell->getBehaviour<PlayerBulletControl>()->onCollisionEnter(withHero);
    level.frames(3);
    ASSERT_NE(level.find("SpellLeft"), nullptr) << "a collision with the hero leaves it in flight";
    // With the four frames already flown this comes to about 2.87 s, just short of the lifetime;
    // the 0.2 s after it carry the flight past three seconds.
    level.seconds(2.8f);
    ASSERT_NE(level.find("SpellLeft"), nullptr) << "nothing in its way";
    level.seconds(0.2f);
    EXPECT_EQ(level.find("SpellLeft"), nullptr) << "gone after its three seconds";
}

TEST(Spells, ACastWithNoChargesClicksDullyAndShakesTheSpellCounterOnBothPaths) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "button" : "key");
        Level level;
        level.save.spells = 0;
        // Gives the audio manager a clip for the empty cast, so that the click can be recorded and
        // compared.
        level.behaviour("Audio", "AudioManager")["noSpell"] = "sounds/noSpell.wav";
        level.load();
        level.frames(2);
        level.sounds();
        if (mobile) {
            level.hero().MobileFireSpells();
        } else {
            FireOnce fire(level.engine().frameCount() + 1);
            level.engine().setInputSource(&fire);
            level.frames(1);
            level.engine().setInputSource(nullptr);
        }
        EXPECT_EQ(level.sounds(), Sounds{"noSpell"});
        auto* shake = level.find("SpellCount")->getBehaviour<engine::Shake>();
        ASSERT_NE(shake, nullptr);
        // The key path has already run a frame and the button path hasn't, so the counter may be
        // displaced by now. Subtracting the shake's present offset gives the resting place in both
        // cases.
        const float rest = level.find("SpellCount")->getBehaviour<engine::RectTransform>()->anchoredPosition.x -
                           shake->current().x;
        level.frames(3);
        EXPECT_TRUE(shake->shaking());
        level.seconds(0.5f);
        EXPECT_FALSE(shake->shaking());
        EXPECT_FLOAT_EQ(level.find("SpellCount")->getBehaviour<engine::RectTransform>()->anchoredPosition.x, rest)
            << "the counter ends where it was";
    }
}

TEST(Damage, AHitFlashesTheWizardAndThrowsItBackFromTheSpikesForAMoment) {
    for (float from : {-1.0f, 1.0f}) {
        SCOPED_TRACE(from);
        Level level;
        // The spikes' centre lies 0.6 to one side and they are 1 wide, so they overlap the hero
        // from that side only. With from = -1 they are on the left and the throw must go right;
        // with from = 1 it is the other way round.
        level.add(box("Spikes", "Spikes", layers::Enemy, 30 + from * 0.6f, 0, 1, 0.5f, true));
        level.load();
        level.frames(2);
        level.heroObject().transform().setPosition({30, 0, 0});
        level.frames(1);
        const float vx = level.hero().rb->velocity().x;
        EXPECT_GT(-from * vx, 3.0f) << "away from the spikes";
        EXPECT_GT(level.hero().sr->flash.a, 0.0f);
        // With no key held, the run code would normally set the sideways speed to zero. Three
        // frames later the throw must still be intact, and 0.3 s after that the normal control
        // must have ended it.
        level.frames(3);
        EXPECT_NEAR(level.hero().rb->velocity().x, vx, 0.01f) << "the run input (none) doesn't stop it yet";
        level.seconds(0.3f);
        EXPECT_FLOAT_EQ(level.hero().rb->velocity().x, 0.0f) << "back under control";
        EXPECT_FLOAT_EQ(level.hero().sr->flash.a, 0.0f);
    }
}

namespace {

// Holds the run axis to the right every frame.
struct HoldRight : engine::InputSource {
    // Sets the axis anew at each poll, whatever the frame number.
    void poll(engine::Input& in, unsigned long long) override { in.setAxis("Horizontal", 1); }
};

} // namespace

// Covers spikes as a trigger and as a solid box, since the two reach the hero through different
// contact callbacks. Either way the blink must outlast the crossing, or the row would cost a
// second heart.
TEST(Damage, ARunAcrossASpikeRowCostsOneHeartByTriggerAndByCollision) {
    // A row of two spikes on the ground, as World_1 has them; the player holds right through it.
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        Level level;
        level.add(box("Spikes", "Spikes", layers::Enemy, 10, -0.4f, 1.9f, 0.4f, trigger));
        level.load();
        HoldRight right;
        level.engine().setInputSource(&right);
        // Keeps the lowest count over all 300 frames, so hearts that were lost and refilled on the
        // way would still be noticed.
        int lowest = 3;
        for (int f = 0; f < 5 * 60; ++f) {
            level.frames(1);
            lowest = std::min(lowest, level.copy().lives);
        }
        level.engine().setInputSource(nullptr);
        EXPECT_EQ(lowest, 2) << "one heart for the row";
        EXPECT_EQ(level.hero().data->lives, 2);
        // The row ends at about x = 10.95. Being beyond 12 proves that the hero got across and
        // wasn't spared a second hit by being stuck in front of it.
        EXPECT_GT(level.heroObject().transform().position().x, 12.0f) << "and the wizard is past it";
    }
}
