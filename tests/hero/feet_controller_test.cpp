// The hero's feet: landings end a jump and show the dust; platforms carry the hero.
#include <gtest/gtest.h>

#include "data/vocabulary.hpp"
#include "hero/feet_controller.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/play_level.hpp"

using play_test::box;
using play_test::Level;
namespace layers = vocab::layers;

namespace {
FeetController& feet(Level& level) {
    for (auto& child : level.heroObject().children())
        if (auto* f = child->getBehaviour<FeetController>()) return *f;
    throw std::runtime_error("the hero has no feet");
}

// Drops the hero from a little above (x, y) and runs until it stands.
void dropOnto(Level& level, float x, float y) {
    level.heroObject().transform().setPosition({x, y + 1.0f, 0});
    level.hero().rb->setVelocity({0, 0});
    level.hero().isJumping = true;
    level.seconds(0.6f);
}
} // namespace

TEST(Feet, ALandingEndsTheJumpWithDustOnlyWhenTheFeetShowEffects) {
    for (bool sfx : {true, false}) {
        SCOPED_TRACE(sfx);
        Level level;
        level.load();
        level.frames(10);
        const int dustBefore = level.count("sfx_lands_pickup");
        feet(level).SFXOn = sfx;
        dropOnto(level, 5, 0);
        EXPECT_TRUE(level.hero().isGrounded);
        EXPECT_FALSE(level.hero().isJumping);
        EXPECT_EQ(level.count("sfx_lands_pickup") - dustBefore, sfx ? 1 : 0);
    }
}

TEST(Feet, APlatformCarriesTheHeroUntilItsFeetLeaveIt) {
    Level level;
    level.add(box("PlatformA", "Platform", layers::Ground, 30, 1.0f, 2, 0.3f, false));
    level.add(box("PlatformB", "Platform", layers::Ground, 32, 1.0f, 2, 0.3f, false));
    level.load();
    dropOnto(level, 29.5f, 1.15f);
    ASSERT_EQ(level.heroObject().parentObject(), level.find("PlatformA"));
    EXPECT_FALSE(level.hero().isJumping);

    // Carried: moving the platform moves the hero with it.
    float before = level.heroObject().transform().position().x;
    level.find("PlatformA")->transform().setPosition({30.5f, 1.0f, 0});
    EXPECT_NEAR(level.heroObject().transform().position().x, before + 0.5f, 1e-4f);
    level.find("PlatformA")->transform().setPosition({30, 1.0f, 0});
    level.frames(2);

    // Onto the next platform: entering it takes the hero on, then leaving the first one lets go,
    // though the hero stands on the second.
    level.engine().input().setAxis("Horizontal", 1);
    level.seconds(0.5f);
    level.engine().input().setAxis("Horizontal", 0);
    level.frames(2);
    EXPECT_GT(level.heroObject().transform().position().x, 31.4f);
    EXPECT_TRUE(level.hero().isGrounded);
    EXPECT_EQ(level.heroObject().parentObject(), nullptr);
}
