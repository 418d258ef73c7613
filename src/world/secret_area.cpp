/*
 * Player contacts drive a counter, and update() moves one shared alpha towards 0 while the counter
 * is above zero and towards 1 otherwise, painting it on the renderers that start() gathered.
 * Entering also sets a flag that is not cleared on leaving, which tally() reads across the level's
 * areas in sorted order.
 */
#include "world/secret_area.hpp"

#include <algorithm>

#include "data/vocabulary.hpp"
#include "fx/audio_manager.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/services.hpp"
#include "platform/render/sprite_renderer.hpp"

ENGINE_BEHAVIOUR(SecretArea);

void SecretArea::reflect(engine::Reflect<SecretArea>& r) {
    r.field("cover", &SecretArea::cover)
        .field("fadeSeconds", &SecretArea::fadeSeconds)
        .field("revealSound", &SecretArea::revealSound);
}

void SecretArea::start() {
    engine::SceneObject* hiding = cover.empty() ? nullptr : engine().find(cover);
    // The secret can still be found without a cover: pictures_ stays empty and showCover() has
    // nothing to paint.
    if (!hiding) {
        engine::debugLog("secret area \"" + name() + "\": no cover named \"" + cover + "\"");
        return;
    }
    for (engine::SpriteRenderer* sr : hiding->getBehavioursInChildren<engine::SpriteRenderer>(true))
        pictures_.push_back(sr->ref<engine::SpriteRenderer>());
    showCover(alpha_);
}

// The fade runs in scaled time, so a paused game holds the cover where it is.
void SecretArea::update() {
    const float target = heroInside() ? 0.0f : 1.0f;
    if (alpha_ == target) return;
    // With fadeSeconds 0.35, a frame of 0.07 s gives a step of 0.2, so a full fade takes about
    // five frames; zero or less finishes in one.
    const float step = fadeSeconds > 0 ? engine().deltaTime() / fadeSeconds : 1.0f;
    // Clamping lands alpha_ exactly on 0 or 1, which the equality test above needs to end the
    // fade.
    alpha_ = target < alpha_ ? std::max(target, alpha_ - step) : std::min(target, alpha_ + step);
    showCover(alpha_);
}

void SecretArea::showCover(float alpha) {
    for (auto& sr : pictures_)
        if (sr.alive()) sr->color.a = alpha;
}

// The hero's body alone counts (its feet and head are objects of their own); a body of several
// colliders enters once per collider, so entries are counted, not flagged.
void SecretArea::onTriggerEnter(const engine::Contact& contact) {
    if (contact.other->tag != vocab::tags::Player) return;
    if (inside_++ > 0) return;
    if (revealSound && AudioManager::instance && AudioManager::instance->soundOn)
        engine().system<engine::AudioSystem>().playClipAtPoint(revealSound, transform().position(), 1.0f);
    found_ = true;
}

void SecretArea::onTriggerExit(const engine::Contact& contact) {
    // An exit with no counted entry is ignored, so the count stays at zero or above.
    if (contact.other->tag != vocab::tags::Player || inside_ == 0) return;
    --inside_;
}

std::vector<SecretArea*> SecretArea::inLevel(const engine::Engine& engine) {
    std::vector<SecretArea*> all;
    engine.liveBehavioursOfType(all);
    std::stable_sort(all.begin(), all.end(), [](SecretArea* a, SecretArea* b) {
        engine::Vec3 p = a->transform().position(), q = b->transform().position();
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    return all;
}

SecretArea::Tally SecretArea::tally(const engine::Engine& engine) {
    Tally t;
    auto all = inLevel(engine);
    // Areas past the 31st in sorted order are left out of both counts, which keeps the shift below
    // within bits 0 to 30.
    t.total = static_cast<int>(std::min<std::size_t>(all.size(), 31));
    for (int i = 0; i < t.total; ++i)
        if (all[static_cast<std::size_t>(i)]->found()) {
            ++t.found;
            // Finding areas 0 and 2 gives 1 + 4 = 5.
            t.foundBits |= 1u << i;
        }
    return t;
}
