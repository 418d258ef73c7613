/*
 * Steps each running animator once a frame and writes the resulting frame and keyed values onto
 * the object's renderer, image, text and transforms. AnimatorSystem keeps a sorted list of the
 * enabled animators that are neither far off nor asleep, and place() alone changes it, from flags
 * that add, remove and setFar set. In an animator, step() settles the current state, enter()
 * starts it at time 0 and apply() turns the time into a pose.
 */
#include "platform/render/animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/sleeps_off_screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Animator);

void Animator::reflect(Reflect<Animator>& r) {
    r.field("controller", &Animator::controller).field("speed", &Animator::speed).field("unscaledTime", &Animator::unscaledTime);
}

// Overwriting a value needs no new lookup, since parameter_ points at the map's own entry. A new
// name may be the one the controller was missing, so parameterOf_ is emptied and the next
// parameterValue() searches again.
void Animator::setInteger(const std::string& parameter, int value) {
    if (ints_.insert_or_assign(parameter, value).second) parameterOf_ = AnimatorController();
}

void Animator::findParameter() {
    parameterOf_ = controller;
    auto it = ints_.find(controller->parameter);
    parameter_ = it == ints_.end() ? nullptr : &it->second;
}

// A parameter never set reads as 0 here, yet step() treats it as having no value and doesn't
// select state 0.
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
    // Counts as the first step, which would otherwise replace the played state with the default
    // one.
    entered_ = true;
    enter(s);
}

// Resetting shownFrame_ forces the new clip's picture out even where its index equals the old
// clip's; apply() shows it now, not a step later.
void Animator::enter(const AnimatorState* s) {
    current_ = s;
    duration_ = s->clip.duration();
    time_ = 0;
    shownFrame_ = -1;
    apply();
}

bool Animator::clipFinished() const {
    return current_ && !current_->clip.loop && time_ >= duration_;
}

// ints_ is kept, so a parameter set before enabling still picks the state at the first step.
void Animator::onEnable() {
    current_ = nullptr;
    entered_ = false;
    time_ = 0;
    engine().system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    current_ = nullptr;
    entered_ = false;
    if (auto* s = engine().findSystem<AnimatorSystem>()) s->remove(*this);
}

void Animator::step(float dt) {
    if (!controller) return;
    if (!entered_) {
        entered_ = true;
        const AnimatorState* first = controller->defaultState.empty() ? nullptr : controller->find(controller->defaultState);
        if (!first && !controller->states.empty()) first = &controller->states.front();
        // A parameter set before the first step wins over the default state.
        if (const int* value = parameterValue())
            if (const AnimatorState* byValue = controller->forValue(*value)) first = byValue;
        if (first) enter(first);
        return;
    }
    // The value is compared with the current state, not with its own last value: one that names
    // the state already playing doesn't restart it. A switch here comes before any `next`.
    if (const int* value = parameterValue()) {
        const AnimatorState* wanted = controller->forValue(*value);
        if (wanted && wanted != current_) {
            enter(wanted);
            return;
        }
    }
    if (!current_) return;
    time_ += dt * speed * current_->speed;
    // Time past the end is dropped: a 0.4 s clip that reaches 0.42 starts `next` at 0, not 0.02.
    // If no state has that name, the clip holds its end.
    if (!current_->clip.loop && !current_->next.empty() && time_ >= duration_) {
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
    float t = time_;
    if (c.loop && duration_ > 0) t = loopTime(t, duration_);
    if (!c.loop && t > duration_) t = duration_;
    if (!c.frames.empty()) {
        int n = static_cast<int>(c.frames.size());
        // At 3 frames a second, t = 0.7 gives floor(2.1) = 2. Without looping the index is
        // clamped, as t at the very end can give n. A looping clip wraps: with 4 frames, 5 shows
        // frame 1 and, run backwards, -1 shows frame 3.
        int i = c.frameRate > 0 ? static_cast<int>(std::floor(t * c.frameRate)) : 0;
        if (!c.loop)
            i = std::clamp(i, 0, n - 1);
        else if (i < 0 || i >= n)
            i = ((i % n) + n) % n;
        // Only when the frame changes: hundreds of walkers animate at once.
        if (i != shownFrame_) showFrame(c, i);
    }
    if (!c.alpha.empty() || !c.anchoredPosition.empty() || !c.scale.empty()) applyKeys(c, t);
}

void Animator::showFrame(const AnimationClip& c, int i) {
    shownFrame_ = i;
    const Parts& p = parts();
    if (p.sprite) p.sprite->sprite = c.frames[static_cast<std::size_t>(i)];
    if (p.image) p.image->sprite = c.frames[static_cast<std::size_t>(i)];
}

void Animator::applyKeys(const AnimationClip& c, float t) {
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
        Transform& tr = object().transform();
        tr.setLocalScale({s.x, s.y, tr.localScale().z});
    }
}

namespace {
bool stepsBefore(const Animator* a, const Animator* b) {
    const auto ka = std::make_pair(a->object().liveOrder(), a->serial());
    const auto kb = std::make_pair(b->object().liveOrder(), b->serial());
    return ka < kb;
}
// A picture in the world (not a widget): it may stop animating far off screen.
bool inWorld(const SceneObject& o) { return o.getBehaviour<SpriteRenderer>() && !o.getBehaviour<RectTransform>(); }
} // namespace

// Works from the flags alone, so a repeated call changes nothing and no animator is listed twice.
// If the sorted search misses the entry to remove, the whole list is swept for the pointer, so
// none is left behind.
void AnimatorSystem::place(Animator& a) {
    const bool run = a.listed_ && !a.far_ && !a.object().asleep();
    if (run == a.running_) return;
    a.running_ = run;
    auto at = std::lower_bound(running_.begin(), running_.end(), &a, stepsBefore);
    if (run)
        running_.insert(at, &a);
    else if (at != running_.end() && *at == &a)
        running_.erase(at);
    else
        std::erase(running_, &a);
}

void AnimatorSystem::add(Animator& a) {
    // Exactly the Animator type, as the scene files name it.
    static const TypeInfo* animatorType = TypeRegistry::instance().byType(typeid(Animator));
    if (a.typeInfo() != animatorType || a.listed_) return;
    a.listed_ = true;
    a.far_ = false;
    place(a);
    if (inWorld(a.object()) && !a.object().getBehaviourInParent<SleepsOffScreen>())
        engine_.system<OffScreenSleep>().watch(a.object(), &a);
}

void AnimatorSystem::remove(Animator& a) {
    if (!a.listed_) return;
    a.listed_ = false;
    if (auto* s = engine_.findSystem<OffScreenSleep>()) s->unwatch(a.object(), &a);
    a.far_ = false;
    place(a);
}

void AnimatorSystem::setFar(Animator& a, bool far) {
    a.far_ = far;
    place(a);
}

// The bool is ignored: place() asks the object itself, which must already report its new state.
void AnimatorSystem::objectAsleep(SceneObject& o, bool) {
    for (auto& b : o.behaviours())
        if (auto* a = dynamic_cast<Animator*>(b.get())) place(*a);
}

void AnimatorSystem::afterUpdate() {
    float scaled = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
    // By index, with the size read anew each time: if a step enables or disables an animator, the
    // change to running_ would invalidate iterators.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        Animator* a = running_[i];
        if (engine_.underCover(a->object()))
            engine_.dispatch("animator", a, [&] { a->step(a->unscaledTime ? unscaled : scaled); });
    }
}

} // namespace engine
