#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "present_fixture.hpp"

using namespace engine;
using present_test::frames;

namespace {

struct Animation : ::testing::Test {
    present_test::Assets assets;
    std::unique_ptr<Engine> e;
    void SetUp() override {
        for (const char* f : {"idle_0", "idle_1", "run_0", "run_1", "run_2", "run_3", "jump_0", "death_0", "death_1"})
            assets.svg(std::string("sprites/w/") + f + ".svg", 90, 130);
        assets.write("animations/hero.json", R"({"parameter": "State", "defaultState": "Idle", "states": [
            {"name": "Idle", "state": 0, "clip": {"frameRate": 3, "frames": ["sprites/w/idle_0.svg", "sprites/w/idle_1.svg"]}},
            {"name": "Run", "state": 1, "clip": {"frameRate": 12, "frames": ["sprites/w/run_0.svg", "sprites/w/run_1.svg",
                                                                          "sprites/w/run_2.svg", "sprites/w/run_3.svg"]}},
            {"name": "Jump", "state": 2, "clip": {"loop": false, "frames": ["sprites/w/jump_0.svg"]}},
            {"name": "Death", "state": 5, "clip": {"loop": false, "frameRate": 6,
                                                   "frames": ["sprites/w/death_0.svg", "sprites/w/death_1.svg"]}},
            {"name": "FadeOut", "clip": {"loop": false, "alpha": [[0, 0], [0.5, 1]]}, "next": "Dark"},
            {"name": "Dark", "clip": {"alpha": [[0, 1]]}}]})");
        assets.write("scenes/s.json", R"({"objects": [
            {"name": "hero", "behaviours": [{"type": "SpriteRenderer", "sprite": "sprites/w/idle_0.svg"},
                                            {"type": "Animator", "controller": "animations/hero.json"}]}]})");
        e = assets.engine();
        e->loadSceneFileNow("scenes/s.json");
    }
    Animator& anim() { return *e->find("hero")->getBehaviour<Animator>(); }
    std::string frame() { return e->find("hero")->getBehaviour<SpriteRenderer>()->sprite.path(); }
};

TEST_F(Animation, StateParameterSelectsClips) {
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Idle");
    EXPECT_EQ(frame(), "sprites/w/idle_0.svg");
    frames(*e, 21); // past 1/3 s
    EXPECT_EQ(frame(), "sprites/w/idle_1.svg");

    anim().setInteger("State", 1);
    EXPECT_EQ(anim().getInteger("State"), 1);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Run");
    EXPECT_EQ(frame(), "sprites/w/run_0.svg");
    frames(*e, 11); // 12 fps: frame 1 after 1/12 s, 2 after 1/6 s
    EXPECT_EQ(frame(), "sprites/w/run_2.svg");
    // Setting the same value every frame doesn't restart the clip.
    for (int i = 0; i < 5; ++i) {
        anim().setInteger("State", 1);
        frames(*e, 1);
    }
    EXPECT_GT(anim().stateTime(), 0.15f);
    // A value with no state changes nothing.
    anim().setInteger("State", 4);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Run");
    // A clip that doesn't loop holds its last frame.
    anim().setInteger("State", 5);
    frames(*e, 60);
    EXPECT_EQ(frame(), "sprites/w/death_1.svg");
    EXPECT_TRUE(anim().clipFinished());
}

TEST_F(Animation, PlayedStatesAndScaledTime) {
    frames(*e, 1);
    anim().play("FadeOut");
    EXPECT_EQ(anim().currentStateName(), "FadeOut");
    auto& sr = *e->find("hero")->getBehaviour<SpriteRenderer>();
    EXPECT_EQ(sr.color.a, 0);
    e->setTimeScale(0);
    frames(*e, 30);
    EXPECT_EQ(sr.color.a, 0); // scaled time stands still
    e->setTimeScale(1);
    frames(*e, 15);
    EXPECT_NEAR(sr.color.a, 0.5f, 0.02f);
    frames(*e, 16);
    EXPECT_EQ(anim().currentStateName(), "Dark"); // followed on when it ended
    EXPECT_EQ(sr.color.a, 1);
    anim().play("NoSuchState");
    EXPECT_EQ(anim().currentStateName(), "Dark");
    // Switched off and on: starts over in the default state.
    SceneObject* hero = e->find("hero");
    hero->setActive(false);
    hero->setActive(true);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Idle");
}

TEST_F(Animation, AnchoredPositionOnARectangle) {
    SceneObject& c = e->createObject("Canvas");
    c.addBehaviour<Canvas>();
    SceneObject& panel = e->createObject("EquippedWizardPanel", &c);
    auto& rt = panel.addBehaviour<RectTransform>();
    auto& a = panel.addBehaviour<Animator>();
    auto d = std::make_shared<AnimatorControllerData>();
    AnimatorState in;
    in.name = "EquippedPanelSlideIn";
    in.clip.loop = false;
    in.clip.anchoredPosition = {{0, {0, -600}}, {0.4f, {0, 0}}};
    d->states.push_back(in);
    a.controller = AnimatorController(d);
    a.play("EquippedPanelSlideIn");
    EXPECT_EQ(rt.anchoredPosition, (Vec2{0, -600}));
    frames(*e, 12);
    EXPECT_NEAR(rt.anchoredPosition.y, -300, 1);
    frames(*e, 20);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{0, 0}));
}

// The animator keeps the behaviours it drives and looks again when the object's list changes: a
// sprite renderer taken off and another put on gets the frames from then on.
TEST_F(Animation, ARendererPutOnLaterIsTheOneAnimated) {
    anim().setInteger("State", 1); // 12 frames a second
    frames(*e, 2);
    SceneObject* hero = e->find("hero");
    auto* old = hero->getBehaviour<SpriteRenderer>();
    e->destroyBehaviour(*old);
    frames(*e, 1);
    auto& fresh = hero->addBehaviour<SpriteRenderer>();
    EXPECT_FALSE(fresh.sprite.valid());
    frames(*e, 12);
    EXPECT_TRUE(fresh.sprite.valid());
    EXPECT_EQ(fresh.sprite.path().rfind("sprites/w/run_", 0), 0u) << fresh.sprite.path();
}

// The animator follows the parameter its controller names: one set before or after the animator
// first looked for it, and another one's after the controller is swapped for one that names it.
TEST_F(Animation, FollowsTheParameterItsControllerNames) {
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Idle");
    anim().setInteger("Mood", 1); // not this controller's
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Idle");
    anim().setInteger("State", 2);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Jump");

    auto moods = std::make_shared<AnimatorControllerData>(*anim().controller.get());
    moods->parameter = "Mood";
    anim().controller = AnimatorController(moods);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Run") << "Mood is 1";
    anim().setInteger("State", 5);
    anim().setInteger("Mood", 0);
    frames(*e, 1);
    EXPECT_EQ(anim().currentStateName(), "Idle");
}

// A looping clip's place is std::fmod of its time, to the bit, for the times a game reaches and
// past them (where it is std::fmod itself).
TEST(AnimationClips, LoopTimeIsTheRemainderToTheBit) {
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    std::vector<std::pair<float, float>> cases = {
        {0, 1}, {1, 1}, {2, 1}, {0.5f, 1}, {1.0f / 3, 1.0f / 12}, {100.0f, 0.1f}, {16777216.0f, 1},
        {16777215.0f, 1}, {3e30f, 1e-5f}, {-0.0f, 1}, {-1.5f, 1}, {1e-40f, 3e-41f}, {5, 5.0000005f}};
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        // Times as a game adds them up, lengths as clips have them; and arbitrary floats.
        float t = static_cast<float>(next() % 10'000'000) / 1000.0f;
        float d = static_cast<float>(next() % 5000 + 1) / 997.0f;
        cases.push_back({t, d});
        std::uint32_t a = next() & 0x7f7fffffu, b = next() & 0x7f7fffffu;
        float fa, fb;
        std::memcpy(&fa, &a, sizeof fa);
        std::memcpy(&fb, &b, sizeof fb);
        if (fb > 0) cases.push_back({fa, fb});
    }
    for (auto [t, d] : cases)
        ASSERT_EQ(bits(loopTime(t, d)), bits(std::fmod(t, d))) << t << " mod " << d;
}

TEST(AnimationFiles, FaultsNameTheFileAndPlace) {
    present_test::Assets assets;
    struct Case {
        const char* controller;
        const char* message;
    } cases[] = {
        {R"({"states": [{"name": "A", "next": "B", "clip": {}}]})", "no state \"B\""},
        {R"({"defaultState": "Z", "states": [{"name": "A", "clip": {}}]})", "defaultState"},
        {R"({"states": [{"name": "A", "clip": {"frames": ["sprites/none.svg"]}}]})", "missing sprite \"sprites/none.svg\""},
        {R"({"states": [{"name": "A", "clip": {"alpha": [[0]]}}]})", "expected a key [time, value]"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.controller);
        assets.write("animations/bad.json", c.controller);
        assets.write("scenes/s.json", R"({"objects": [{"name": "x", "behaviours": [
            {"type": "Animator", "controller": "animations/bad.json"}]}]})");
        auto e = assets.engine();
        try {
            e->loadSceneFileNow("scenes/s.json");
            ADD_FAILURE();
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find(c.message), std::string::npos) << ex.what();
            EXPECT_NE(std::string(ex.what()).find("animations/bad.json"), std::string::npos) << ex.what();
        }
    }
}

} // namespace
