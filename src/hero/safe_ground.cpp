/*
 * Records the hero's position on each frame that passes the standing checks, and on request moves
 * the hero back to the oldest position kept. The update fills the list; the static put-back looks
 * the component up on the hero, takes from the list and empties it.
 */
#include "hero/safe_ground.hpp"

#include <cmath>
#include <string>

#include "data/game_settings.hpp"
#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

ENGINE_BEHAVIOUR(SafeGround);

namespace {
constexpr std::size_t kStoodFrames = 20; // a third of a second of standing
}

void SafeGround::update() {
    auto* hero = object().getBehaviour<HeroesController>();
    if (!hero || !hero->isGrounded || !hero->feet) return;
    auto* rb = object().getBehaviour<engine::Rigidbody>();
    if (!rb || std::fabs(rb->velocity().y) > 0.05f) return;
    engine::Vec3 f = hero->feet->transform().position();
    auto under = engine().physics().overlapBoxAll({f.x, f.y}, {hero->boxWidth, hero->boxHeight}, 360.0f,
                                                  hero->whatIsGround);
    if (under.empty()) return;
    // One collider with another tag under the feet rejects the whole frame, so standing half on
    // ground and half on something else is not recorded.
    for (engine::Collider* c : under)
        if (c->object().tag != vocab::tags::Ground) return;
    stood_.push_back(transform().position());
    // The 21st entry pushes out the first, so the front is the 20th latest recorded position once
    // the list is full.
    if (stood_.size() > kStoodFrames) stood_.pop_front();
}

bool SafeGround::putBack(engine::SceneObject& hero) {
    if (!GameSettings::on(setting::NoHeartLoss)) return false;
    auto* safe = hero.getBehaviour<SafeGround>();
    if (!safe || safe->stood_.empty()) return false;
    hero.transform().setPosition(safe->stood_.front());
    // A second fall before the hero has stood again finds the list empty and returns false.
    safe->stood_.clear();
    if (auto* rb = hero.getBehaviour<engine::Rigidbody>()) rb->setVelocity({0.0f, 0.0f});
    return true;
}
