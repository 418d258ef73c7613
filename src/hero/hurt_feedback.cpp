/*
 * A hit starts two countdowns, one for the flash and one for the knock-back, and gives the body
 * its throw speed once; update then runs both down and fades the flash. Spikes are also remembered
 * as the hazard that spares answers for, until update finds the wizard clear of them. Disabling
 * drops all of this, as no update would finish it.
 */
#include "hero/hurt_feedback.hpp"

#include <algorithm>
#include <cmath>

#include "data/game_settings.hpp"
#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"

ENGINE_BEHAVIOUR(HurtFeedback);

void HurtFeedback::reflect(engine::Reflect<HurtFeedback>& r) {
    r.field("flashColor", &HurtFeedback::flashColor)
        .field("flashSeconds", &HurtFeedback::flashSeconds)
        .field("knockBack", &HurtFeedback::knockBack)
        .field("knockBackSeconds", &HurtFeedback::knockBackSeconds)
        .field("clearSeconds", &HurtFeedback::clearSeconds)
        .field("clearDistance", &HurtFeedback::clearDistance);
}

namespace {

struct Box {
    float left, bottom, right, top;
};

// Returns false and leaves out alone when there is no box collider. Half sizes use the absolute
// scale because a mirrored object has a negative one, while the offset keeps its sign: size 2,
// offset 0.5 and scale -1 at x 10 span 8.5 to 10.5.
bool boxOf(const engine::SceneObject& o, Box& out) {
    const auto* c = o.getBehaviour<engine::BoxCollider>();
    if (!c) return false;
    engine::Vec3 p = o.transform().position();
    engine::Vec3 s = o.transform().lossyScale();
    float w = c->size.x * std::fabs(s.x) / 2, h = c->size.y * std::fabs(s.y) / 2;
    float x = p.x + c->offset.x * s.x, y = p.y + c->offset.y * s.y;
    out = {x - w, y - h, x + w, y + h};
    return true;
}

} // namespace

void HurtFeedback::Hurt(engine::SceneObject& by) {
    flashLeft_ = GameSettings::on(setting::ScreenShake) ? flashSeconds : 0.0f; // the player may turn flashes off
    knockLeft_ = knockBackSeconds;
    if (by.tag == vocab::tags::Spikes) {
        hazard_ = by.ref();
        clearFor_ = 0;
    }
    auto* rb = object().getBehaviour<engine::Rigidbody>();
    auto* sr = object().getBehaviour<engine::SpriteRenderer>();
    if (!rb) return;
    // Away from the hurt; straight on, back the way the wizard faces.
    float dx = transform().position().x - by.transform().position().x;
    // Within 0.01 of the same x the side is not trusted and the facing decides: a wizard flipped
    // to the left is thrown right.
    float away = dx > 0.01f ? 1.0f : dx < -0.01f ? -1.0f : (sr && sr->flipX ? 1.0f : -1.0f);
    rb->setVelocity({away * knockBack.x, knockBack.y});
}

bool HurtFeedback::spares(const engine::SceneObject& by) const {
    return hazard_ && hazard_.get() == &by;
}

// How far the wizard's box is from the hazard's (0 while they touch or overlap).
float HurtFeedback::gapTo(const engine::SceneObject& hazard) const {
    Box a, b;
    // Without a box the distance is huge, so update passes clearDistance and forgets the hazard.
    if (!boxOf(object(), a) || !boxOf(hazard, b)) return 1e9f;
    // A negative value means overlap on that axis; 0.3 across and -0.2 in height give a gap of
    // 0.3.
    float dx = std::max(b.left - a.right, a.left - b.right);
    float dy = std::max(b.bottom - a.top, a.bottom - b.top);
    return std::max(0.0f, std::max(dx, dy));
}

void HurtFeedback::update() {
    float dt = engine().deltaTime();
    if (knockLeft_ > 0) knockLeft_ -= dt;
    if (hazard_) {
        // Touching counts from a hair's breadth away: a wizard standing on solid spikes touches them.
        const float gap = gapTo(*hazard_);
        // Any touch restarts the count, so clearSeconds must pass in one unbroken stretch.
        clearFor_ = gap < 0.05f ? 0.0f : clearFor_ + dt;
        if (clearFor_ >= clearSeconds || gap > clearDistance) hazard_ = {};
    }
    if (flashLeft_ <= 0) return;
    flashLeft_ -= dt;
    auto* sr = object().getBehaviour<engine::SpriteRenderer>();
    if (!sr) return;
    engine::Color c = flashColor;
    // With 0.09 of 0.18 s left the flash has half its alpha; the last step writes 0, so no tint
    // remains.
    c.a = flashLeft_ > 0 ? flashColor.a * flashLeft_ / flashSeconds : 0.0f;
    sr->flash = c;
}

void HurtFeedback::onDisable() {
    flashLeft_ = knockLeft_ = 0;
    hazard_ = {};
    if (auto* sr = object().getBehaviour<engine::SpriteRenderer>()) sr->flash.a = 0;
}
