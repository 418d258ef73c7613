/*
 * Checks a camera that copies the x of a followed object while it lies from 0 to 242 and keeps its
 * own y and z. The object is either assigned or found by the name "FollowPlayer". Tests move it,
 * step a frame and compare the camera's position and follow flag.
 */
#include "world/camera_control.hpp"

#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Camera : public WorldTest {};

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
        // The two ends differ. Past 242 the camera stops but follow stays true, as at 242.01;
        // below 0 it stops and follow turns false, as at -0.01. The y and z given here differ from
        // the camera's, so copying them would show.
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
    // Set to true first, so that the reset in start() can be seen.
    c.follow = true;
    c.start();
    EXPECT_FALSE(c.follow);
    frames(1);
    EXPECT_EQ(cam.transform().position().x, 20);
}

TEST_F(Camera, WithoutAFollowedObjectItDoesNothing) {
    SceneObject& cam = object("Main Camera", {4, 1, -10});
    auto& c = cam.addBehaviour<CameraControl>();
    frames(3);
    EXPECT_EQ(cam.transform().position(), Vec3(4, 1, -10));
    EXPECT_FALSE(c.follow);
    // A missing target must be passed over quietly, not raise a fault each frame.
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
