/*
 * Moves a camera by hand and checks where a background layer ends up. The layer follows the share
 * of each camera movement given by its multiplier, and once the camera is a whole repeat width
 * away it jumps to the camera's x plus the remainder. The picture and the camera have to exist
 * before the layer's first frame, which reads both.
 */
#include "world/parallax.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Layers : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // 400 px at 100 px a unit, scaled 1.5: one repeat is 6 units.
        scratch.write(
            "sprites/layer.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="400" height="100"/></svg>)");
        SceneObject& c = object("Main Camera", {0, 1, -10});
        c.tag = "MainCamera";
        c.addBehaviour<engine::Camera>();
        cam = &c;
    }
    Parallax& layer(float multiplier, Vec3 at) {
        SceneObject& l = object("layer", at);
        l.transform().setLocalScale({1.5f, 1, 1});
        l.addBehaviour<engine::SpriteRenderer>().sprite =
            engine::Sprite::load(e->assets(), "sprites/layer.svg");
        auto& p = l.addBehaviour<Parallax>();
        p.parallaxEffectMultiplier = multiplier;
        return p;
    }
    // One frame per move, so the layer sees each move as a single difference from its last camera
    // position.
    void cameraTo(Vec3 p) {
        cam->transform().setPosition(p);
        frames(1);
    }
    Vec3 at(Parallax& p) { return p.object().transform().position(); }
    SceneObject* cam = nullptr;
};

TEST_F(Layers, StartReadsTheRepeatWidthAndTheCamera) {
    Parallax& p = layer(0.5f, {0, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(p.textureUnitSizeX, 6.0f);
    EXPECT_EQ(p.lastcCameraPosition, Vec3(0, 1, -10));
}

TEST_F(Layers, AtMultiplierOneTheLayerKeepsItsOffsetFromTheCameraInAllThreeCoordinates) {
    Parallax& p = layer(1, {2, 0, 5});
    frames(1);
    // The offsets to keep are 2 - 0, 0 - 1 and 5 - (-10), so 2, -1 and 15. The camera travels 30
    // units, but the distance in x stays 2, below the repeat of 6, and no jump occurs.
    for (int i = 1; i <= 40; ++i)
        cameraTo({i * 0.75f, 1 + i * 0.1f, -10 + i * 0.01f});
    Vec3 c = cam->transform().position();
    EXPECT_NEAR(at(p).x - c.x, 2, 1e-3);
    EXPECT_NEAR(at(p).y - c.y, -1, 1e-3);
    EXPECT_NEAR(at(p).z - c.z, 15, 1e-3);
}

TEST_F(Layers, AtMultiplierZeroItStaysUntilOneRepeatAwayThenJumpsToTheRemainderAndDepthZero) {
    Parallax& p = layer(0, {0, 2, 3});
    frames(1);
    cameraTo({5.9f, 1, -10});
    EXPECT_EQ(at(p), Vec3(0, 2, 3));
    cameraTo({6, 4, -10});
    EXPECT_EQ(at(p), Vec3(6, 2, 0)) << "a whole repeat away: remainder 0, depth reset, height kept";
    // The layer is now at 6, so the camera is 7.5 away: the remainder by 6 is 1.5 and the layer
    // lands at 15.
    cameraTo({13.5f, 1, -10});
    EXPECT_FLOAT_EQ(at(p).x, 13.5f + 1.5f);
}

TEST_F(Layers, TheJumpKeepsTheSignOfTheCamerasOffset) {
    // The camera 1.5 repeats to the left of the layer puts the layer 0.5 repeats left of it.
    Parallax& p = layer(0, {0, 0, 0});
    frames(1);
    // The offset is -9, whose remainder by 6 is -3 and not 3, so the layer goes to -12.
    cameraTo({-9, 1, -10});
    EXPECT_FLOAT_EQ(at(p).x, -9 - 3);
}

TEST_F(Layers, ALayerWithoutAPictureWidthNeverJumps) {
    SceneObject& l = object("bare", {0, 0, 0});
    // No sprite is set, so there is no width to divide by. A remainder by zero would be NaN and
    // spoil the position.
    l.addBehaviour<engine::SpriteRenderer>();
    auto& p = l.addBehaviour<Parallax>();
    frames(1);
    cameraTo({50, 1, -10});
    EXPECT_EQ(p.object().transform().position(), Vec3(0, 0, 0));
}

} // namespace
