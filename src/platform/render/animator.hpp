#pragma once
// Plays the states of an animation controller on its object (see animation_clip.hpp). The integer
// parameter (normally "State") selects the state whose number it holds: whenever the parameter's
// value names a state other than the current one, that state starts from its beginning at the
// next animator step. play(name) starts a state at once, whatever the parameter says (a later
// change of the parameter can still switch away). Unknown states and values change nothing.
// Animators step after the behaviours' per-frame steps, in scaled time (unscaledTime: real time).
// Disabling the animator (or its object) and enabling it again starts over in the default state.
//
// JSON: {"type": "Animator", "controller": "animations/hero_rodwe.json", "speed": 1,
//        "unscaledTime": false}
#include <map>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/animation_clip.hpp"

namespace engine {

class Image;
class RectTransform;
class SpriteRenderer;
class Text;

class Animator : public Behaviour {
public:
    AnimatorController controller;
    float speed = 1.0f;
    bool unscaledTime = false;

    void setInteger(const std::string& parameter, int value);
    int getInteger(const std::string& parameter) const;
    void play(const std::string& stateName);

    const std::string& currentStateName() const;
    const AnimatorState* currentState() const { return current_; }
    float stateTime() const { return time_; } // seconds into the current state
    bool isPlaying(const std::string& stateName) const { return current_ && current_->name == stateName; }
    bool clipFinished() const; // a clip that doesn't loop has reached its end

    // One animator step: transitions, then the clip applied to the object.
    void step(float dt);

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflect<Animator>& r);

private:
    // The behaviours a clip drives on the object, looked up again only when its list changes.
    struct Parts {
        unsigned long long version = ~0ull;
        SpriteRenderer* sprite = nullptr;
        Image* image = nullptr;
        Text* text = nullptr;
        RectTransform* rect = nullptr;
    };
    const Parts& parts();
    // The value of the controller's parameter, nullptr while it has none. Found in ints_ once per
    // controller (a map's entries stay where they are) and again when a parameter is added.
    const int* parameterValue() {
        if (parameterOf_.get() != controller.get()) findParameter();
        return parameter_;
    }
    void findParameter();
    void enter(const AnimatorState* s);
    // The clip at the state's time: the frame when it changes, then the keyed properties.
    void apply();
    void showFrame(const AnimationClip& c, int i);
    void applyKeys(const AnimationClip& c, float t);
    // What every step reads comes first, beside the settings above: animators are many, and each
    // step should touch as little memory as it can.
    const AnimatorState* current_ = nullptr;
    float duration_ = 0; // the current clip's, worked out when it is entered
    float time_ = 0;
    int shownFrame_ = -1; // the frame last put on the renderer; -1 after entering a state
    bool entered_ = false;
    const int* parameter_ = nullptr;
    AnimatorController parameterOf_; // the controller parameter_ was found for
    Parts parts_;
    std::map<std::string, int> ints_;
    friend class AnimatorSystem;
    bool listed_ = false;  // enabled, known to the system
    bool far_ = false;     // far off screen
    bool running_ = false; // in the system's list of those that step
};

class AnimatorSystem : public System {
public:
    explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
    void afterUpdate() override;
    void objectAsleep(SceneObject& object, bool asleep) override;
    // Enabled animators step; one far off screen (see sleeps_off_screen.hpp) or on a sleeping
    // object doesn't until it is back.
    void add(Animator& a);
    void remove(Animator& a);
    void setFar(Animator& a, bool far);

private:
    void place(Animator& a); // into running_ or out of it, as its flags say
    Engine& engine_;
    // The animators that step, in the order of the lookups by type (object, then behaviour).
    std::vector<Animator*> running_;
};

} // namespace engine
