/*
 * Checks a hornet that dives to a point, blows up on touching certain objects and is removed after
 * a delay. The fixture links a trigger zone's activator to the hornet and supplies a blast
 * template and a hero. Most tests call the trigger handlers directly, advance the time, then read
 * the hornet's position or count objects by name; the last one lets physics deliver the contact.
 */
#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "fx/sfx_controller.hpp"
#include "platform/audio/audio_system.hpp"
#include "world/bee_activator.hpp"
#include "world/bomber_hornet_ai.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Hornet : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        scratch.write("templates/boom.json", R"({"name": "boom"})");
        auto& fx = object("Effects").addBehaviour<SFXController>();
        fx.sfx.sfx_enemy_explosion = e->loadTemplate("templates/boom.json").ref();
        SceneObject& h = object("hornet", {0, 10, 0});
        ai = &h.addBehaviour<BomberHornetAi>();
        // Works as the dive's duration in seconds: the hornet is still on its way at 0.5 s and has
        // arrived by 1.05 s, the wait used after a dive starts.
        ai->hornetSpeed = 1.0f;
        ai->destroyHornetDealy = 0.5f;
        SceneObject& zone = object("zone", {5, 0, 0});
        activator = &zone.addBehaviour<BeeActivator>();
        activator->hornet = h.ref();
        hero = &object("hero", {4, 0, 0});
        hero->tag = "Player";
        // Lets the new behaviours run a frame, by the end of which the activator holds the
        // hornet's AI in bbai.
        frames(1);
    }
    Vec3 hornetAt() { return ai->object().transform().position(); }
    BomberHornetAi* ai = nullptr;
    BeeActivator* activator = nullptr;
    SceneObject* hero = nullptr;
};

TEST_F(Hornet, DivesToWhereTheHeroWasOnEntryOverTheDiveTimeAndEachEntryStartsANewDive) {
    EXPECT_EQ(activator->bbai.get(), ai);
    activator->onTriggerEnter({hero->ref()});
    hero->transform().setPosition({8, 1, 0});
    seconds(0.5f);
    // Halfway through, the height must lie strictly between start and target, which rules out a
    // jump straight to the end.
    EXPECT_GT(hornetAt().y, 0.0f);
    EXPECT_LT(hornetAt().y, 10.0f);
    seconds(0.55f);
    EXPECT_EQ(hornetAt(), Vec3(4, 0, 0)) << "the target is not updated while it flies";
    activator->onTriggerEnter({hero->ref()});
    seconds(1.05f);
    EXPECT_EQ(hornetAt(), Vec3(8, 1, 0));
    SceneObject& other = object("enemy");
    other.tag = "EnemyWolf";
    activator->onTriggerEnter({other.ref()});
    seconds(1.05f);
    EXPECT_EQ(hornetAt(), Vec3(8, 1, 0)) << "only the hero sends it";
}

TEST_F(Hornet, ActivateHornetDivesTheSameWay) {
    ai->ActivateHornet({1, 2, 0});
    seconds(1.05f);
    EXPECT_EQ(hornetAt(), Vec3(1, 2, 0));
}

TEST_F(Hornet, ImpactShowsTheBlastAtTheTouchedObjectAndRemovesTheHornetLaterSilently) {
    SceneObject& ground = object("ground", {3, -1, 0});
    ground.tag = "Ground";
    SceneObject& coin = object("coin", {0, 9, 0});
    coin.tag = "Coins";
    // A coin is touched first to show that it sets off no blast.
    ai->onTriggerEnter({coin.ref()});
    EXPECT_EQ(countNamed("boom"), 0);
    ai->onTriggerEnter({ground.ref()});
    ASSERT_EQ(countNamed("boom"), 1);
    EXPECT_EQ(e->find("boom")->transform().position(), Vec3(3, -1, 0)) << "not at the hornet";
    // The two waits bracket the 0.5 s removal delay: still there at 0.45 s, gone by 0.55 s.
    seconds(0.45f);
    EXPECT_EQ(countNamed("hornet"), 1);
    seconds(0.1f);
    EXPECT_EQ(countNamed("hornet"), 0);
    EXPECT_TRUE(e->system<engine::AudioSystem>().silent().effects.empty());
}

TEST_F(Hornet, TheHeroIsAnImpactTooAndARemovedHornetIsNotSentAgain) {
    ai->onTriggerEnter({hero->ref()});
    EXPECT_EQ(e->find("boom")->transform().position(), Vec3(4, 0, 0));
    seconds(1);
    ASSERT_EQ(countNamed("hornet"), 0);
    // Stops at the missing hornet (the dispatcher catches it in a running game).
    EXPECT_THROW(activator->onTriggerEnter({hero->ref()}), engine::MissingReferenceError);
    frames(2);
    EXPECT_EQ(countNamed("hornet"), 0);
}

TEST_F(Hornet, ThroughPhysicsTheDiveEndsInTheGround) {
    // A weightless dynamic body with a trigger, so that it meets static ground.
    SceneObject& ground =
        box("ground", {0, -1, 0}, {20, 1}, {.tag = "Ground", .layer = vocab::layers::Ground});
    SceneObject& h = box("flyer", {0, 6, 0}, {0.6f, 0.6f},
                         {.layer = vocab::layers::Enemy, .body = true, .gravity = 0, .trigger = true});
    auto& flyer = h.addBehaviour<BomberHornetAi>();
    flyer.hornetSpeed = 0.5f;
    flyer.destroyHornetDealy = 0.2f;
    frames(1);
    // The target is the ground's centre, inside its box, so the flyer must meet the ground on the
    // way. The blast is then expected at the ground's own position, not at the point of contact.
    flyer.ActivateHornet({0, -1, 0});
    seconds(0.6f);
    ASSERT_EQ(countNamed("boom"), 1);
    EXPECT_EQ(e->find("boom")->transform().position(), ground.transform().position());
    // Together the waits make 0.9 s, more than the 0.5 s dive plus the 0.2 s removal delay.
    seconds(0.3f);
    EXPECT_EQ(countNamed("flyer"), 0);
}

} // namespace
