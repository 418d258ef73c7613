#include <gtest/gtest.h>

#include "platform/core/scene_object.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "present_fixture.hpp"

using namespace engine;
using present_test::frames;

namespace {

struct Tweens : ::testing::Test {
    present_test::Assets assets;
    std::unique_ptr<Engine> e = assets.engine();
    RectTransform* panel = nullptr;
    void SetUp() override {
        SceneObject& c = e->createObject("Canvas");
        c.addBehaviour<Canvas>();
        SceneObject& p = e->createObject("panelPause", &c);
        panel = &p.addBehaviour<RectTransform>();
        panel->anchoredPosition = {0, 1200};
    }
};

TEST(TweenEasing, EaseOutQuadratic) {
    EXPECT_FLOAT_EQ(tween::ease(0), 0);
    EXPECT_FLOAT_EQ(tween::ease(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(tween::ease(1), 1);
    EXPECT_FLOAT_EQ(tween::ease(2), 1);
}

TEST_F(Tweens, EndsAfterItsDurationOfScaledTime) {
    bool done = false;
    tween::moveY(*panel, 0, 0.5f, [&] { done = true; });
    frames(*e, 15); // 0.25 s: three quarters of the way with the ease-out
    EXPECT_NEAR(panel->anchoredPosition.y, 1200 * 0.25f, 1.0f);
    EXPECT_FALSE(done);
    frames(*e, 14);
    EXPECT_GT(panel->anchoredPosition.y, 0);
    frames(*e, 1); // 0.5 s
    EXPECT_EQ(panel->anchoredPosition.y, 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tween::isTweening(panel->object()));
}

TEST_F(Tweens, StandsStillWhileTimeScaleIsZero) {
    tween::moveY(*panel, 0, 0.5f);
    frames(*e, 10);
    float at = panel->anchoredPosition.y;
    e->setTimeScale(0);
    frames(*e, 120);
    EXPECT_EQ(panel->anchoredPosition.y, at);
    e->setTimeScale(1);
    frames(*e, 20);
    EXPECT_EQ(panel->anchoredPosition.y, 0);
}

// A tween made by a behaviour during a frame takes its first step in the next frame.
class SlideOnStart : public Behaviour {
public:
    RectTransform* rect = nullptr;
    void start() override { tween::moveY(*rect, 0, 0.5f); }
};

TEST_F(Tweens, MadeDuringAFrameEndsThatLongAfter) {
    panel->object().addBehaviour<SlideOnStart>().rect = panel;
    frames(*e, 1); // started (and the tween made) in this frame
    EXPECT_EQ(panel->anchoredPosition.y, 1200);
    frames(*e, 29);
    EXPECT_GT(panel->anchoredPosition.y, 0);
    frames(*e, 1);
    EXPECT_EQ(panel->anchoredPosition.y, 0);
}

TEST_F(Tweens, ANewMoveOnTheSameTargetReplacesTheRunningOne) {
    // The pause panel: slide in, then out again before the slide in ended.
    bool inDone = false, outDone = false;
    tween::moveY(*panel, 0, 0.5f, [&] { inDone = true; });
    frames(*e, 11);
    float mid = panel->anchoredPosition.y;
    ASSERT_LT(mid, 1200);
    ASSERT_GT(mid, 0);
    tween::moveY(*panel, 1200, 0.5f, [&] { outDone = true; });
    frames(*e, 1);
    EXPECT_GT(panel->anchoredPosition.y, mid); // from where the first one stopped, back up
    EXPECT_LT(panel->anchoredPosition.y, mid + 100);
    frames(*e, 60);
    EXPECT_EQ(panel->anchoredPosition.y, 1200);
    EXPECT_FALSE(inDone); // the replaced one never completes
    EXPECT_TRUE(outDone);

    // Moves of different kinds run side by side.
    tween::size(*panel, {197, 189}, 0.5f);
    tween::moveY(*panel, 0, 0.25f);
    panel->anchoredPosition.x = 30;
    frames(*e, 40);
    EXPECT_EQ(panel->sizeDelta, (Vec2{197, 189}));
    EXPECT_EQ(panel->anchoredPosition, (Vec2{30, 0})); // a y move leaves x alone
}

TEST_F(Tweens, WorldPositionAndDestroyedTargets) {
    SceneObject& hornet = e->createObject("hornet");
    hornet.transform().setPosition({10, 5, 0});
    tween::move(hornet, {2, -1, 0}, 1.5f);
    frames(*e, 91);
    EXPECT_EQ(hornet.transform().position(), (Vec3{2, -1, 0}));

    SceneObject& gone = e->createObject("gone");
    tween::move(gone, {5, 5, 0}, 1.0f);
    frames(*e, 2);
    e->destroy(gone);
    frames(*e, 2);
    EXPECT_EQ(e->system<TweenSystem>().running(), 0u);
}

} // namespace
