/*
 * Moves watched units, whole object trees or single animators, between an awake list and sleeping
 * lists kept per column of world x. SleepsOffScreen enrols its object while enabled, and
 * OffScreenSleep does the sorting once a frame in frameEnd. There each position is tested against
 * two nested boxes around the main camera, the lists are refiled, and apply then tells the engine
 * or the animator system what changed. A unit's asleep flag, cell and slot must always match the
 * list that holds its id, because removal finds the entry through them.
 */
#include "platform/render/sleeps_off_screen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/view.hpp"

namespace engine {

ENGINE_BEHAVIOUR(SleepsOffScreen);

namespace {
// Sleeping columns are this many view widths wide.
constexpr float kCellViews = 0.5f;
// What sleeps goes a little further out than what wakes, so that nothing on the line flickers.
constexpr float kHysteresisViews = 0.05f;
// Every so many frames each sleeper is looked at where it is now: one that something moved while
// it slept (a tween, a parent) is filed again, or woken.
constexpr unsigned long long kSweepFrames = 32;
} // namespace

void SleepsOffScreen::reflect(Reflect<SleepsOffScreen>&) {}

void SleepsOffScreen::onEnable() { engine().system<OffScreenSleep>().watch(object()); }
void SleepsOffScreen::onDisable() {
    if (auto* s = engine().findSystem<OffScreenSleep>()) s->unwatch(object());
}

// A negative margin turns sleeping off, while zero puts the box right at the view's edge. With an
// orthographicSize of 5 and a margin of 0.5, h is 5 * 2 = 10, so the box ends 5 units, half a view
// height, above and below the view.
bool OffScreenSleep::wakeBox(Box& out) const {
    const ProjectSettings& project = engine_.project();
    const float margin = project.sleepMargin;
    if (margin < 0) return false;
    const std::string& scene = engine_.activeScene().name;
    for (const std::string& awake : project.awakeScenes)
        if (awake == scene) return false;
    const Camera* cam = Camera::mainOf(engine_);
    if (!cam) return false;
    const Vec3 c = cam->transform().position();
    const float halfH = cam->orthographicSize, halfW = halfH * kWidestAspect;
    const float w = halfW * (1 + 2 * margin), h = halfH * (1 + 2 * margin);
    out = {c.x - w, c.y - h, c.x + w, c.y + h};
    return true;
}

// Rounds down rather than towards zero, so that columns left of the origin keep the same width: a
// small negative x falls in column -1, not 0.
int OffScreenSleep::cellOf(float x) const {
    const Camera* cam = Camera::mainOf(engine_);
    const float width = (cam ? cam->orthographicSize : 5.0f) * 2 * kWidestAspect * kCellViews;
    return static_cast<int>(std::floor(x / width));
}

// A unit starts awake wherever it is, and the next frameEnd decides whether it sleeps. Watching
// the same key twice changes nothing, and ids given back by unwatch are used again before units_
// grows.
void OffScreenSleep::watch(SceneObject& object, Animator* animator) {
    const void* key = animator ? static_cast<const void*>(animator) : &object;
    if (byKey_.count(key)) return;
    int id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(units_.size());
        units_.emplace_back();
    }
    Unit& u = units_[static_cast<std::size_t>(id)];
    u = Unit{};
    u.object = &object;
    u.animator = animator;
    u.used = true;
    u.slot = awake_.size();
    awake_.push_back(id);
    byKey_[key] = id;
}

// Removes in constant time by moving the last id into the gap: taking 4 out of [4, 7, 9] leaves
// [9, 7], and 9's slot becomes 0. The unit's own flags stay as they were, so the caller must file
// it again or clear it, and may change asleep or cell only afterwards.
void OffScreenSleep::takeFrom(int id) {
    Unit& u = units_[static_cast<std::size_t>(id)];
    std::vector<int>& list = u.asleep ? cells_[u.cell] : awake_;
    const int last = list.back();
    list[u.slot] = last;
    units_[static_cast<std::size_t>(last)].slot = u.slot;
    list.pop_back();
}

void OffScreenSleep::unwatch(SceneObject& object, Animator* animator) {
    const void* key = animator ? static_cast<const void*>(animator) : &object;
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return;
    const int id = it->second;
    byKey_.erase(it);
    Unit& u = units_[static_cast<std::size_t>(id)];
    takeFrom(id);
    if (u.asleep) apply({id}, false); // no longer watched: it runs wherever it is
    u = Unit{};
    free_.push_back(id);
}

// Only files the unit; apply is what stops it. The sweep also uses this to move a unit that
// already sleeps to another column.
void OffScreenSleep::putToSleep(int id, int cell) {
    Unit& u = units_[static_cast<std::size_t>(id)];
    u.asleep = true;
    u.cell = cell;
    std::vector<int>& list = cells_[cell];
    u.slot = list.size();
    list.push_back(id);
}

// Object trees go to the engine in one call, in the order of ids, while animators are switched one
// by one.
void OffScreenSleep::apply(const std::vector<int>& ids, bool asleep) {
    std::vector<SceneObject*> trees;
    for (int id : ids) {
        Unit& u = units_[static_cast<std::size_t>(id)];
        if (u.animator)
            engine_.system<AnimatorSystem>().setFar(*u.animator, asleep);
        else
            trees.push_back(u.object);
    }
    if (!trees.empty()) engine_.setAsleep(trees, asleep);
}

void OffScreenSleep::wakeEverything() {
    // Gathered first, since takeFrom changes the very lists being walked.
    std::vector<int> woken;
    for (auto& [cell, list] : cells_)
        for (int id : list) woken.push_back(id);
    if (woken.empty()) return;
    for (int id : woken) {
        Unit& u = units_[static_cast<std::size_t>(id)];
        takeFrom(id);
        u.asleep = false;
        u.slot = awake_.size();
        awake_.push_back(id);
    }
    apply(woken, false);
}

void OffScreenSleep::frameEnd() {
    // Counted from the scene's load, so a scene plays alike whatever ran before it in the process.
    if (engine_.activeScene().id != scene_) {
        scene_ = engine_.activeScene().id;
        frames_ = 0;
    }
    ++frames_;
    Box wake;
    if (!wakeBox(wake)) {
        wakeEverything();
        return;
    }
    const Camera* cam = Camera::mainOf(engine_);
    const float grow = cam->orthographicSize * 2 * kWidestAspect * kHysteresisViews;
    // Stay encloses wake, so a unit between the two keeps the state it has, and one put to sleep
    // below can't be woken in the same frame.
    const Box stay{wake.left - grow, wake.bottom - grow, wake.right + grow, wake.top + grow};

    std::vector<int> sleeping, waking;
    for (std::size_t i = 0; i < awake_.size(); ++i) {
        const int id = awake_[i];
        const Vec3 p = units_[static_cast<std::size_t>(id)].object->transform().position();
        if (!stay.contains(p.x, p.y)) sleeping.push_back(id);
    }
    for (int id : sleeping) {
        takeFrom(id);
        putToSleep(id, cellOf(units_[static_cast<std::size_t>(id)].object->transform().position().x));
    }

    auto look = [&](int cell) {
        auto it = cells_.find(cell);
        if (it == cells_.end()) return;
        for (int id : it->second) {
            const Vec3 p = units_[static_cast<std::size_t>(id)].object->transform().position();
            if (wake.contains(p.x, p.y)) waking.push_back(id);
        }
    };
    if (frames_ % kSweepFrames == 0) {
        // Refiling waits until the walk is over, because putToSleep may add a column to cells_ and
        // upset the iteration.
        std::vector<std::pair<int, int>> moved; // unit, its column now
        for (auto& [cell, list] : cells_)
            for (int id : list) {
                const Vec3 p = units_[static_cast<std::size_t>(id)].object->transform().position();
                if (wake.contains(p.x, p.y))
                    waking.push_back(id);
                else if (int now = cellOf(p.x); now != cell)
                    moved.emplace_back(id, now);
            }
        for (auto [id, now] : moved) {
            takeFrom(id);
            putToSleep(id, now);
        }
    } else {
        // At a margin of 0.5 the box is two views wide, which is four columns, so about five are
        // looked at.
        for (int cell = cellOf(wake.left), last = cellOf(wake.right); cell <= last; ++cell) look(cell);
    }
    // In the objects' own order, however they were found.
    auto inOrder = [&](std::vector<int>& ids) {
        // Swapped removals and the hash map leave ids in no meaningful order, so sorting keeps the
        // order of the calls in apply repeatable.
        std::sort(ids.begin(), ids.end(), [&](int a, int b) {
            const Unit& ua = units_[static_cast<std::size_t>(a)];
            const Unit& ub = units_[static_cast<std::size_t>(b)];
            return std::make_pair(ua.object->liveOrder(), ua.animator ? ua.animator->serial() : 0) <
                   std::make_pair(ub.object->liveOrder(), ub.animator ? ub.animator->serial() : 0);
        });
    };
    inOrder(sleeping);
    inOrder(waking);
    for (int id : waking) {
        takeFrom(id);
        Unit& u = units_[static_cast<std::size_t>(id)];
        u.asleep = false;
        u.slot = awake_.size();
        awake_.push_back(id);
    }
    // Told only once all lists and flags hold the new state, with sleepers before wakers.
    if (!sleeping.empty()) apply(sleeping, true);
    if (!waking.empty()) apply(waking, false);
}

} // namespace engine
