/*
 * Turns one hit into two countdowns, one for the flash and one for the knock-back. Hurt starts
 * both and sets the body's velocity once; update then runs them down by frame time and writes the
 * fading colour to the sprite. Run input stays held until the knock-back countdown reaches zero.
 */
#include "hero/hurt_feedback.hpp"

#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/sprite_renderer.hpp"

ENGINE_BEHAVIOUR(HurtFeedback);

void HurtFeedback::reflect(engine::Reflect<HurtFeedback>& r) {
    r.field("flashColor", &HurtFeedback::flashColor)
        .field("flashSeconds", &HurtFeedback::flashSeconds)
        .field("knockBack", &HurtFeedback::knockBack)
        .field("knockBackSeconds", &HurtFeedback::knockBackSeconds);
}

void HurtFeedback::Hurt(engine::Vec3 from) {
    flashLeft_ = flashSeconds;
    knockLeft_ = knockBackSeconds;
    auto* rb = object().getBehaviour<engine::Rigidbody>();
    auto* sr = object().getBehaviour<engine::SpriteRenderer>();
    if (!rb) return;
    // Away from the hurt; straight on, back the way the wizard faces.
    float dx = transform().position().x - from.x;
    // A gap within 0.01 counts as straight on, where flipX gives +1 and no flip gives -1. With the
    // default knockBack, dx = -2 sets the velocity to (-4.5, 4).
    float away = dx > 0.01f ? 1.0f : dx < -0.01f ? -1.0f : (sr && sr->flipX ? 1.0f : -1.0f);
    rb->setVelocity({away * knockBack.x, knockBack.y});
}

void HurtFeedback::update() {
    float dt = engine().deltaTime();
    if (knockLeft_ > 0) knockLeft_ -= dt;
    if (flashLeft_ <= 0) return;
    flashLeft_ -= dt;
    auto* sr = object().getBehaviour<engine::SpriteRenderer>();
    if (!sr) return;
    engine::Color c = flashColor;
    // Alpha falls in proportion to the time left: 0.09 of 0.18 seconds gives half of flashColor.a.
    // The last step writes exactly 0, so no tint stays behind.
    c.a = flashLeft_ > 0 ? flashColor.a * flashLeft_ / flashSeconds : 0.0f;
    sr->flash = c;
}

// A disabled hero would otherwise keep a half-faded tint and a held run, as update does the
// counting.
void HurtFeedback::onDisable() {
    flashLeft_ = knockLeft_ = 0;
    if (auto* sr = object().getBehaviour<engine::SpriteRenderer>()) sr->flash.a = 0;
}
