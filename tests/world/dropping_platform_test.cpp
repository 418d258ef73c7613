/*
 * Tells a platform that is waiting from one that is falling by reading its pending StartDropping
 * timer and its body's kinematic flag. One test calls the trigger handler by hand to time two
 * contacts, the other lets overlapping boxes raise it through the physics.
 */
#include "world/dropping_platform.hpp"

#include "data/vocabulary.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Dropping : public WorldTest {};

TEST_F(Dropping, FeetContactsEachScheduleADropAndTheFirstOneTakesItDownForGood) {
    SceneObject& p =
        box("platform", {0, 0, 0}, {2, 0.5f},
            {.tag = "Platform", .layer = vocab::layers::Ground, .body = true, .type = BodyType::Kinematic});
    auto& d = p.addBehaviour<DroppingPlatform>();
    d.droppingDelay = 0.5f;
    // No boxes are needed here, because the test calls onTriggerEnter itself and only the tags
    // differ.
    SceneObject& feet = object("feet");
    feet.tag = "PlayerFeet";
    SceneObject& other = object("other");
    other.tag = "Player";
    frames(1);
    d.onTriggerEnter({other.ref()});
    EXPECT_FALSE(d.isInvoking("StartDropping")) << "only the feet count";
    d.onTriggerEnter({feet.ref()});
    seconds(0.25f);
    d.onTriggerEnter({feet.ref()});
    // Now 0.55 s after the first contact: its 0.5 s delay has run out, while the second contact's
    // drop is due at about 0.75 s.
    seconds(0.3f);
    EXPECT_FALSE(d.rb->isKinematic());
    EXPECT_TRUE(d.isInvoking("StartDropping")) << "the second drop is still to come";
    float y = p.transform().position().y;
    // Runs past the second drop, which must leave the falling body as it is.
    seconds(0.5f);
    EXPECT_FALSE(d.isInvoking("StartDropping"));
    EXPECT_FALSE(d.rb->isKinematic());
    EXPECT_LT(p.transform().position().y, y) << "falls under gravity";
}

TEST_F(Dropping, TheHerosFeetLandingOnItStartTheDrop) {
    SceneObject& p =
        box("platform", {0, 0, 0}, {2, 0.5f},
            {.tag = "Platform", .layer = vocab::layers::Ground, .body = true, .type = BodyType::Kinematic});
    auto& d = p.addBehaviour<DroppingPlatform>();
    d.droppingDelay = 1;
    box("feet", {0, 1, 0}, {0.5f, 0.2f},
        {.tag = "PlayerFeet", .layer = vocab::layers::PlayerFeet, .body = true, .trigger = true});
    seconds(0.5f);
    EXPECT_TRUE(d.isInvoking("StartDropping"));
    EXPECT_TRUE(d.rb->isKinematic()) << "held until the delay is over";
}

} // namespace
