// What is far off screen stands still and wakes before it comes into view: the game's walkers
// (their templates sleep off screen) on a long floor, the main camera moving towards them.
#include "data/vocabulary.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/view.hpp"
#include "world/simple_movement.hpp"
#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class OffScreen : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        box("floor", {150, -0.5f, 0}, {320, 1}, {.tag = "Ground", .layer = vocab::layers::Ground});
        cam = &object("Main Camera", {0, 4, -10});
        cam->tag = "MainCamera";
        cam->addBehaviour<engine::Camera>().orthographicSize = 5;
    }
    SimpleMovement& wolf(float x) {
        SceneObject& w = e->instantiate(e->loadTemplate("templates/enemies/wolf.json"), {x, 0.6f, 0});
        return *w.getBehaviour<SimpleMovement>();
    }
    static float x(SimpleMovement& m) { return m.object().transform().position().x; }
    // Half the widest view's width: nothing nearer the camera than this is out of view on any screen.
    float halfView() const { return 5.0f * engine::kWidestAspect; }

    SceneObject* cam = nullptr;
};

TEST_F(OffScreen, AWalkerWakesBeforeItIsInViewAndAFarOneStaysWhereItIs) {
    SimpleMovement& near = wolf(45);
    SimpleMovement& far = wolf(250);
    seconds(0.5f); // landed, then asleep
    const float farAt = x(far), nearAt = x(near);
    const int faults = e->faultCount();
    seconds(3);
    EXPECT_FLOAT_EQ(x(far), farAt) << "far off screen it doesn't walk";
    EXPECT_FLOAT_EQ(x(near), nearAt) << "nor a walker a view and more away";
    EXPECT_FLOAT_EQ(far.rb->velocity().x, -1.5f) << "its velocity is kept for later";

    // The camera comes closer as the hero's would, five units a second; the walker heads for it.
    bool sawItMoveOutOfView = false;
    for (int i = 0; i < 60 * 20; ++i) {
        const float before = x(near);
        Vec3 p = cam->transform().position();
        cam->transform().setPosition({p.x + 5.0f / 60, p.y, p.z});
        frames(1);
        const float distance = x(near) - cam->transform().position().x;
        if (distance <= halfView() + 1) {
            EXPECT_TRUE(sawItMoveOutOfView) << "it was asleep when it came into view, at " << distance;
            break;
        }
        if (x(near) != before) sawItMoveOutOfView = true;
    }
    EXPECT_TRUE(sawItMoveOutOfView);
    EXPECT_NE(x(near), nearAt);
    EXPECT_FLOAT_EQ(x(far), farAt);
    EXPECT_EQ(e->faultCount(), faults);
}

TEST_F(OffScreen, AWalkerPutBackToSleepGoesOnWhereItStopped) {
    SimpleMovement& w = wolf(10);
    seconds(1);
    ASSERT_FLOAT_EQ(w.speed, 1.5f) << "in view it landed (a collision: it turned) and walks";
    ASSERT_GT(x(w), 10);
    const float stopped = [&] {
        cam->transform().setPosition({-100, 4, -10});
        frames(1);
        return x(w);
    }();
    seconds(2);
    EXPECT_NEAR(x(w), stopped, 1e-4f) << "asleep";
    auto* anim = w.object().getBehaviour<engine::Animator>();
    const float t = anim->stateTime();
    seconds(1);
    EXPECT_FLOAT_EQ(anim->stateTime(), t) << "its animation stands still too";
    cam->transform().setPosition({0, 4, -10});
    frames(2);
    EXPECT_GT(x(w), stopped) << "woken, it walks on from there";
    EXPECT_FLOAT_EQ(w.speed, 1.5f) << "back on the floor it stood on when it went to sleep: no new collision";
    EXPECT_GT(anim->stateTime(), t);
}

} // namespace
