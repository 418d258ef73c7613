#include "platform/render/animator.hpp"

#include <cmath>

#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Animator);

void Animator::reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::controller).field("speed", &Animator::speed).field("unscaledTime", &Animator::unscaledTime);
}

void Animator::setInteger(const std::string& parameter, int value) { ints_[parameter] = value; }

int Animator::getInteger(const std::string& parameter) const {
    auto it = ints_.find(parameter);
    return it == ints_.end() ? 0 : it->second;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

void Animator::play(const std::string& stateName) {
    if (!controller) return;
    const AnimatorState* s = controller->find(stateName);
    if (!s) {
        debugLog("animator on \"" + name() + "\": no state \"" + stateName + "\"");
        return;
    }
    entered_ = true;
    enter(s);
}

void Animator::enter(const AnimatorState* s) {
    current_ = s;
    time_ = 0;
    shownFrame_ = -1;
    apply();
}

bool Animator::clipFinished() const {
    return current_ && !current_->clip.loop && time_ >= current_->clip.duration();
}

void Animator::onEnable() {
    engine().system<AnimatorSystem>();
    current_ = nullptr;
    entered_ = false;
    time_ = 0;
}

void Animator::onDisable() {
    current_ = nullptr;
    entered_ = false;
}

void Animator::step(float dt) {
    if (!controller) return;
    if (!entered_) {
        entered_ = true;
        const AnimatorState* first = controller->defaultState.empty() ? nullptr : controller->find(controller->defaultState);
        if (!first && !controller->states.empty()) first = &controller->states.front();
        // A parameter set before the first step wins over the default state.
        if (auto it = ints_.find(controller->parameter); it != ints_.end())
            if (const AnimatorState* byValue = controller->forValue(it->second)) first = byValue;
        if (first) enter(first);
        return;
    }
    if (auto it = ints_.find(controller->parameter); it != ints_.end()) {
        const AnimatorState* wanted = controller->forValue(it->second);
        if (wanted && wanted != current_) {
            enter(wanted);
            return;
        }
    }
    if (!current_) return;
    time_ += dt * speed * current_->speed;
    if (!current_->clip.loop && !current_->next.empty() && time_ >= current_->clip.duration()) {
        if (const AnimatorState* n = controller->find(current_->next)) {
            enter(n);
            return;
        }
    }
    apply();
}

const Animator::Parts& Animator::parts() {
    const SceneObject& o = object();
    if (parts_.version != o.behavioursVersion()) {
        parts_.version = o.behavioursVersion();
        parts_.sprite = o.getBehaviour<SpriteRenderer>();
        parts_.image = o.getBehaviour<Image>();
        parts_.text = o.getBehaviour<Text>();
        parts_.rect = o.getBehaviour<RectTransform>();
    }
    return parts_;
}

void Animator::apply() {
    if (!current_) return;
    const AnimationClip& c = current_->clip;
    float d = c.duration();
    float t = time_;
    if (c.loop && d > 0) t = loopTime(t, d);
    if (!c.loop && t > d) t = d;
    SceneObject& o = object();
    if (!c.frames.empty()) {
        int n = static_cast<int>(c.frames.size());
        int i = c.frameRate > 0 ? static_cast<int>(std::floor(t * c.frameRate)) : 0;
        i = c.loop ? ((i % n) + n) % n : std::min(std::max(i, 0), n - 1);
        // Only when the frame changes: hundreds of walkers animate at once.
        if (i != shownFrame_) {
            shownFrame_ = i;
            const Parts& p = parts();
            if (p.sprite) p.sprite->sprite = c.frames[static_cast<std::size_t>(i)];
            if (p.image) p.image->sprite = c.frames[static_cast<std::size_t>(i)];
        }
    }
    if (!c.alpha.empty()) {
        float a = sampleKeys(c.alpha, t);
        const Parts& p = parts();
        if (p.sprite) p.sprite->color.a = a;
        if (p.image) p.image->color.a = a;
        if (p.text) p.text->color.a = a;
    }
    if (!c.anchoredPosition.empty())
        if (auto* rt = parts().rect) {
            rt->sync();
            rt->anchoredPosition = sampleKeys(c.anchoredPosition, t);
            rt->sync();
        }
    if (!c.scale.empty()) {
        Vec2 s = sampleKeys(c.scale, t);
        Vec3 ls = o.transform().localScale();
        o.transform().setLocalScale({s.x, s.y, ls.z});
    }
}

void AnimatorSystem::afterUpdate() {
    float scaled = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
    // Exactly the Animator type, as the scene files name it; the index keeps them in object order.
    static const TypeInfo* animatorType = TypeRegistry::instance().byType(typeid(Animator));
    for (Animator* a : engine_.liveBehavioursOfType<Animator>())
        if (a->typeInfo() == animatorType && a->enabled() && a->object().activeInHierarchy() &&
            engine_.underCover(a->object()))
            engine_.dispatch("animator", a, [&] { a->step(a->unscaledTime ? unscaled : scaled); });
}

} // namespace engine
