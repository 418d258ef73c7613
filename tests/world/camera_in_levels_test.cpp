// The camera in every level: a double jump from the highest ledge the hero can reach keeps the
// wizard's whole picture on screen, and once it stands there again the camera is back at the
// level's own height when that view shows it. Headless, the game's own levels and shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "data/data_controller.hpp"
#include "data/enemy_kinds.hpp"
#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/game_play_manager.hpp"
#include "support/recording_ad_network.hpp"
#include "support/save_sandbox.hpp"
#include "support/scratch.hpp"
#include "world/camera_control.hpp"

namespace {

constexpr float kReach = 4.0f; // a double jump's rise, a little over the wizards' (hero tests)
constexpr float kGap = 6.0f;   // how far apart two ledges may be for a running double jump

struct Ledge {
    float left, right, top;
};

void reset() {
    DataController::instance.reset();
    SceneFader::instance.reset();
    AdsManager::instance.reset();
    GamePlayManager::instance.reset();
}

// Every top the hero could stand on: solid boxes on the ground layer, where they lie as the level
// starts (moving platforms at their first place).
std::vector<Ledge> ledges(engine::Engine& e) {
    std::vector<Ledge> out;
    for (auto* c : e.findObjectsOfType<engine::BoxCollider>()) {
        if (c->isTrigger || !c->enabled() || c->object().layer() != vocab::layers::Ground) continue;
        engine::Vec3 p = c->transform().position();
        engine::Vec3 s = c->transform().lossyScale();
        float w = c->size.x * std::abs(s.x), h = c->size.y * std::abs(s.y);
        float x = p.x + c->offset.x * s.x, y = p.y + c->offset.y * s.y;
        out.push_back({x - w / 2, x + w / 2, y + h / 2});
    }
    return out;
}

bool roomToStand(engine::Engine& e, float x, float top) {
    return e.physics().overlapBox({x, top + 0.7f}, {0.6f, 1.2f}, 0.0f,
                                  engine::LayerMask::of({vocab::layers::Ground})) == nullptr;
}

// The highest ledge reached from the one the hero starts on, one double jump at a time, and a
// place on it with room to stand and the camera tracking.
struct Spot {
    float x, top;
};
Spot highestReachable(engine::Engine& e, engine::Vec3 start) {
    std::vector<Ledge> all = ledges(e);
    std::vector<bool> reached(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (start.x >= all[i].left && start.x <= all[i].right && all[i].top <= start.y && all[i].top > start.y - 2)
            reached[i] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (reached[i]) continue;
            for (std::size_t j = 0; j < all.size() && !reached[i]; ++j) {
                if (!reached[j]) continue;
                float gap = std::max(all[i].left - all[j].right, all[j].left - all[i].right);
                if (gap <= kGap && all[i].top <= all[j].top + kReach) reached[i] = grew = true;
            }
        }
    }
    Spot best{start.x, -1e9f};
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!reached[i] || all[i].top <= best.top) continue;
        for (float x = all[i].left + 0.4f; x <= all[i].right - 0.4f; x += 0.25f)
            if (x >= CameraControl::kLeftBound && x <= CameraControl::kRightBound && roomToStand(e, x, all[i].top)) {
                best = {x, all[i].top};
                break;
            }
    }
    return best;
}

class CameraInLevels : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        reset();
        e = std::make_unique<engine::Engine>();
        e->loadProject();
        testing_support::recordAds(*e);
        e->loadSceneNow(0);
        testing_support::runFrames(*e, 1);
        e->loadSceneNow(GetParam());
        testing_support::runFrames(*e, 2);
    }
    void TearDown() override {
        e.reset();
        reset();
    }
    // Nothing may knock the hero out meanwhile (a knock-out freezes the camera).
    void frame() {
        for (engine::SceneObject* o : e->allObjects())
            if (EnemyKinds::byTag(*e, o->tag)) e->destroy(*o);
        testing_support::runFrames(*e, 1);
    }
    // Where the wizard's picture leaves the view this frame ("" when it is wholly on screen).
    std::string outOfView() {
        engine::ObjectRef hero = GamePlayManager::instance->hero();
        auto* sr = hero->getBehaviour<engine::SpriteRenderer>();
        auto* cam = engine::Camera::mainOf(*e);
        engine::Vec2 view = cam->viewSizeInWorld(), c = cam->centre();
        engine::Vec3 p = hero->transform().position();
        engine::Vec2 size = sr->spriteSize(), pivot = sr->sprite.pivot();
        float bottom = p.y - pivot.y * size.y, top = bottom + size.y;
        float left = p.x - pivot.x * size.x, right = left + size.x;
        std::ostringstream out;
        if (top > c.y + view.y / 2) out << "head above the top (" << top << " > " << c.y + view.y / 2 << ")";
        if (bottom < c.y - view.y / 2) out << "feet below the bottom";
        if (left < c.x - view.x / 2 || right > c.x + view.x / 2) out << "off the side";
        return out.str();
    }
    testing_support::SaveSandbox sandbox;
    std::unique_ptr<engine::Engine> e;
};

TEST_P(CameraInLevels, ADoubleJumpFromTheHighestLedgeKeepsTheWizardOnScreen) {
    engine::ObjectRef hero = GamePlayManager::instance->hero();
    auto& control = *hero->getBehaviour<HeroesController>();
    auto& rb = *hero->getBehaviour<engine::Rigidbody>();
    const CameraControl& camera = *e->findObjectOfType<CameraControl>();
    const Spot spot = highestReachable(*e, hero->transform().position());
    ASSERT_GT(spot.top, -1e8f) << "no ledge under the hero's start";
    SCOPED_TRACE("ledge at x " + std::to_string(spot.x) + ", top " + std::to_string(spot.top));

    hero->transform().setPosition({spot.x, spot.top + 0.62f, 0});
    rb.setVelocity({0, 0});
    for (int f = 0; f < 90; ++f) frame();
    ASSERT_TRUE(control.isGrounded) << "the wizard stands on the ledge";
    ASSERT_EQ(outOfView(), "") << "standing there";

    control.Jump();
    for (int f = 0; f < 20; ++f) { // the double jump opens 0.26 s after the jump
        frame();
        ASSERT_EQ(outOfView(), "") << "frame " << f << " of the jump";
    }
    control.Jump();
    for (int f = 0; f < 150; ++f) {
        frame();
        ASSERT_EQ(outOfView(), "") << "frame " << f << " of the double jump";
    }
    ASSERT_TRUE(control.isGrounded) << "landed again";
    const float half = engine::Camera::mainOf(*e)->orthographicSize;
    const float top = hero->transform().position().y + 0.65f;
    if (top + camera.headroom <= camera.levelHeight() + half) {
        EXPECT_NEAR(camera.transform().position().y, camera.levelHeight(), 0.01f) << "back at the level's height";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CameraInLevels,
                         testing::Values("World_1", "World_2", "World_3", "World_4", "World_5", "World_6",
                                         "World_7", "World_8", "World_9", "World_10"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
