/*
 * Places a target object, steps frames and compares the camera's position with worked-out values,
 * first sideways and then in height. The sideways tests move an object called FollowPlayer or one
 * set on the behaviour, and read both the position and the follow flag. The height tests share a
 * fixture that sets a hero, its marker and a camera with fixed margins, so expected heights follow
 * from the picture's half height, the margins and half the view. A position set by a test shows in
 * the camera after the frames that follow it, so each check comes after a frame step.
 */
#include "world/camera_control.hpp"

#include <algorithm>
#include <vector>

#include "hero/heroes_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Camera : public WorldTest {};

// The two sides differ. Past 242 the camera is pinned to 242 and follow stays true, so 500 gives
// 242. Below 0 it holds its last place and follow turns false, so -0.01 leaves it at 242 instead
// of moving it to 0. Coming back to 50 moves it there within one frame. The target's y of 7 and z
// of 2 must not leak into the camera's 3 and -10.
TEST_F(Camera, TracksBetweenZeroAnd242InclusiveAndStopsOutside) {
    SceneObject& target = object("FollowPlayer", {-1, 5, 0});
    SceneObject& cam = object("Main Camera", {10, 3, -10});
    auto& c = cam.addBehaviour<CameraControl>();
    struct Step {
        float x;
        float camX;
        bool follow;
    };
    // In order: each step starts where the one before left the camera.
    for (Step s : {Step{-1, 10, false}, Step{0.0f, 0.0f, true}, Step{120.5f, 120.5f, true},
                   Step{242.0f, 242.0f, true}, Step{242.01f, 242.0f, true}, Step{500, 242.0f, true},
                   Step{-0.01f, 242.0f, false}, Step{50, 50, true}, Step{-20, 50, false}}) {
        target.transform().setPosition({s.x, 7, 2});
        frames(1);
        EXPECT_EQ(cam.transform().position(), Vec3(s.camX, 3, -10)) << s.x;
        EXPECT_EQ(c.follow, s.follow) << s.x;
    }
}

TEST_F(Camera, FollowIsFalseFromStartAndAConfiguredObjectWinsOverTheName) {
    object("FollowPlayer", {100, 0, 0});
    SceneObject& mine = object("mine", {20, 0, 0});
    SceneObject& cam = object("Main Camera", {0, 0, -10});
    auto& c = cam.addBehaviour<CameraControl>();
    c.player = mine.ref();
    // Set to true beforehand, so that the false checked below can only come from start().
    c.follow = true;
    c.start();
    EXPECT_FALSE(c.follow);
    frames(1);
    EXPECT_EQ(cam.transform().position().x, 20);
}

TEST_F(Camera, WithoutAFollowedObjectItDoesNothing) {
    SceneObject& cam = object("Main Camera", {4, 1, -10});
    auto& c = cam.addBehaviour<CameraControl>();
    // The missing target has to be tolerated on each frame, which is why the fault count is
    // checked along with the position.
    frames(3);
    EXPECT_EQ(cam.transform().position(), Vec3(4, 1, -10));
    EXPECT_FALSE(c.follow);
    EXPECT_EQ(e->faultCount(), 0);
}

TEST_F(Camera, SwitchedOffItFreezes) {
    SceneObject& target = object("FollowPlayer", {10, 0, 0});
    SceneObject& cam = object("Main Camera", {0, 0, -10});
    auto& c = cam.addBehaviour<CameraControl>();
    frames(1);
    c.setEnabled(false);
    target.transform().setPosition({30, 0, 0});
    frames(2);
    EXPECT_EQ(cam.transform().position().x, 10);
}

} // namespace

namespace {

// A wizard's picture (0.9 x 1.3 units, centred) with the followed marker above it, and a camera
// of 10 units' height standing at the level's height 2.
class CameraHeight : public WorldTest {
  protected:
    // The view is 5 units either way from the camera, so at height 2 it spans -3 to 7. With the
    // headroom of 1 the head may reach 6, and the ease room of 0.5 lowers the point where the
    // camera starts to rise to 5.5.
    void SetUp() override {
        WorldTest::SetUp();
        hero = &object("Hero", {10, 0, 0});
        auto& sr = hero->addBehaviour<engine::SpriteRenderer>();
        sr.sprite = engine::Sprite::load(e->assets(), "sprites/wizards/wizard_rodwe_idle_0.svg");
        object("FollowPlayer", {10, 1, 0}, hero);
        cam = &object("Main Camera", {0, 2, -10});
        cam->addBehaviour<engine::Camera>().orthographicSize = 5;
        control = &cam->addBehaviour<CameraControl>();
        control->headroom = 1.0f;
        control->footroom = 0.4f;
        control->easeRoom = 0.5f;
        frames(1);
    }
    float camY() const { return cam->transform().position().y; }
    // Half of the picture's 1.3 units, as the sprite is centred on the hero's position.
    float top() const { return hero->transform().position().y + 0.65f; }
    float bottom() const { return hero->transform().position().y - 0.65f; }
    SceneObject* hero = nullptr;
    SceneObject* cam = nullptr;
    CameraControl* control = nullptr;
};

TEST_F(CameraHeight, RisesWithAHeroAboveTheViewNeverLosingItAndEasesBackToTheLevelsHeight) {
    // Up at 15 units a second to 9 units above the ground (faster than any jump), then down again.
    std::vector<float> path;
    for (float y = 0; y < 9; y += 0.25f) path.push_back(y);
    path.insert(path.end(), 60, 9.0f); // a second up there
    for (float y = 9; y > 0; y -= 0.25f) path.push_back(y);
    float highest = 2;
    for (float y : path) {
        hero->transform().setPosition({10, y, 0});
        frames(1);
        // Checked on each frame of the path, not just at its end, so a camera that lags behind a
        // fast rise fails here. The small term allows for float rounding.
        ASSERT_LE(top(), camY() + 5 - 1.0f + 1e-4f) << "the head stays under the headroom at y " << y;
        highest = std::max(highest, camY());
        EXPECT_GE(camY(), 2.0f) << "never below the level's height";
    }
    // The head is at 9.65 and the view's top must be 1.5 above it, at 11.15, which puts the camera
    // at 6.15.
    EXPECT_NEAR(highest, 9 + 0.65f + 1 + 0.5f - 5, 0.02f) << "just enough: the head 1.5 units under the top";
    hero->transform().setPosition({10, 0, 0});
    seconds(1.5f);
    EXPECT_FLOAT_EQ(camY(), 2.0f) << "back at the level's height";
}

TEST_F(CameraHeight, StaysAtTheLevelsHeightWhileTheHeroIsInsideItsView) {
    // This hero has no controller to report it as grounded. At -2.5 its feet are at -3.15, just
    // under the view's bottom edge of -3, and the camera still holds.
    for (float y : {-2.5f, 0.0f, 3.0f, 4.8f}) { // the head 1.5 units under the top at 4.85
        hero->transform().setPosition({10, y, 0});
        frames(3);
        EXPECT_FLOAT_EQ(camY(), 2.0f) << y;
    }
}

TEST_F(CameraHeight, GoesDownOnlyForAHeroStandingBelowTheView) {
    // Grounded is read from the hero's own controller (switched off: the test sets it).
    auto& standing = hero->addBehaviour<HeroesController>();
    standing.setEnabled(false);
    struct Case {
        bool grounded;
        bool follows;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.grounded);
        standing.isGrounded = c.grounded;
        for (float y = 0; y > -8; y -= 0.25f) { // falling into a pit, or walking down a slope
            hero->transform().setPosition({10, y, 0});
            frames(1);
            if (c.follows) {
                ASSERT_GE(bottom(), camY() - 5) << "the feet stay in view at y " << y;
            }
        }
        seconds(1.0f);
        if (c.follows) {
            // The last step of the loop is y = -7.75, so the feet are at -8.4, the view's bottom
            // at -9.3 and the camera at -4.3.
            EXPECT_NEAR(camY(), -8 + 0.25f - 0.65f - 0.4f - 0.5f + 5, 0.01f) << "the feet 0.9 units over the bottom";
        } else {
            EXPECT_FLOAT_EQ(camY(), 2.0f) << "a fall is not followed down";
        }
        // In the air after standing low (a jump from down there): the camera holds.
        standing.isGrounded = false;
        // In the first case this is 2, in the second about -4.3. The second shows that a low
        // camera does not ease back up until the hero is grounded inside the level's view.
        const float held = camY();
        hero->transform().setPosition({10, -6.5f, 0});
        frames(10);
        EXPECT_NEAR(camY(), held, 0.01f);
        hero->transform().setPosition({10, 0, 0});
        standing.isGrounded = true;
        seconds(1.5f);
        // It also returns the camera to its starting height, which the next case relies on.
        EXPECT_FLOAT_EQ(camY(), 2.0f) << "standing inside the view again";
    }
}

} // namespace
