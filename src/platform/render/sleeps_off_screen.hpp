#pragma once
// What is far off screen sleeps, so that a frame costs what the view holds, not the level.
// An object with SleepsOffScreen (an enemy, a fish spawner, a moving or dropping platform) stands
// still with everything under it while it lies further outside the main camera's view than the
// project's sleep margin (project.json "sleep": {"margin": 0.5}: half the view's width on the left
// and right, half its height above and below): no frame steps, no physics, no animation. It wakes
// before it comes nearer than that and goes on where it stopped (its velocity kept, contacts it
// had going on). Delayed calls and sequences keep their clock meanwhile. World animators
// elsewhere (coins, the portal) stop animating out there the same way.
// The view is taken at its widest screen shape, so that what sleeps when doesn't hang on the
// window's shape (a recorded run plays alike on every screen). Without a main camera, without a
// margin in the project, or in a scene its "awakeIn" list names, nothing sleeps.
//
// JSON: {"type": "SleepsOffScreen"}
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Animator;

class SleepsOffScreen : public Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflect<SleepsOffScreen>& r);
};

class OffScreenSleep : public System {
public:
    explicit OffScreenSleep(Engine& engine) : engine_(engine) {}
    // An object whose tree sleeps, or (with `animator`) only that animator.
    void watch(SceneObject& object, Animator* animator = nullptr);
    void unwatch(SceneObject& object, Animator* animator = nullptr);
    void frameEnd() override;

    // The box outside which things sleep, in world units; false when nothing sleeps now.
    struct Box {
        float left, bottom, right, top;
        bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    };
    bool wakeBox(Box& out) const;

private:
    struct Unit {
        SceneObject* object = nullptr;
        Animator* animator = nullptr;
        bool asleep = false;
        bool used = false;
        int cell = 0;
        std::size_t slot = 0; // its place in awake_ or in its cell's list
    };
    int cellOf(float x) const;
    void putToSleep(int unit, int cell);
    void takeFrom(int unit); // out of awake_ or its cell
    void apply(const std::vector<int>& units, bool asleep);
    void wakeEverything();

    Engine& engine_;
    std::vector<Unit> units_;
    std::vector<int> free_;
    std::vector<int> awake_;
    // Sleeping units by the column of the level they sleep in: a frame looks only at the columns
    // near the view, however long the level.
    std::unordered_map<int, std::vector<int>> cells_;
    std::unordered_map<const void*, int> byKey_; // the animator, or the object
    unsigned long long frames_ = 0; // since the scene's load
    int scene_ = -1;
};

} // namespace engine
