/*
 * Takes the hero out of play once, then lowers it at a constant speed while its sprite fades. The
 * one-time call sets the state that each later update relies on: controller, colliders and gravity
 * off, and the timer at zero.
 */
#include "hero/sinking.hpp"

#include <algorithm>
#include <string>

#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"

ENGINE_BEHAVIOUR(Sinking);

void Sinking::reflect(engine::Reflect<Sinking>& r) {
    r.field("speed", &Sinking::speed).field("fadeTo", &Sinking::fadeTo).field("fadeSeconds", &Sinking::fadeSeconds);
}

namespace {

// Walks the whole subtree, because colliders may also sit on child objects.
void collidersOff(engine::SceneObject& o) {
    for (auto& b : o.behaviours())
        if (auto* c = dynamic_cast<engine::Collider*>(b.get())) c->setEnabled(false);
    for (auto& child : o.children())
        collidersOff(*child);
}

} // namespace

void Sinking::Sink() {
    // A repeated call changes nothing, so the fade is not restarted.
    if (sinking_) return;
    sinking_ = true;
    t_ = 0;
    if (auto* hero = object().getBehaviour<HeroesController>()) {
        hero->setEnabled(false);
        hero->isGrounded = false; // it stands on nothing now (the camera doesn't follow it down)
    }
    if (auto* anim = object().getBehaviour<engine::Animator>())
        anim->setInteger(std::string(vocab::anim::State), vocab::anim::state::HeroDeath);
    collidersOff(object()); // no more pickups, no kill zone: the game over is already on its way
    if (auto* rb = object().getBehaviour<engine::Rigidbody>()) rb->setGravityScale(0.0f);
}

void Sinking::update() {
    if (!sinking_) return;
    t_ += engine().deltaTime();
    if (auto* rb = object().getBehaviour<engine::Rigidbody>()) rb->setVelocity({0.0f, -speed});
    // With the defaults, 0.75 seconds in gives 1 + (0.35 - 1) * 0.5 = 0.675; from 1.5 seconds on,
    // the min holds the alpha at 0.35.
    if (auto* sr = object().getBehaviour<engine::SpriteRenderer>())
        sr->color.a = 1.0f + (fadeTo - 1.0f) * std::min(1.0f, t_ / fadeSeconds);
}
