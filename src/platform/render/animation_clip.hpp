#pragma once
// Animation data. A clip changes, over its length, the sprite frames of its object's sprite
// renderer or image, and simple properties: the alpha of the object's sprite renderer, image and
// text, the anchored position of its rectangle, and its local scale. Keys are [time, value...] and
// are interpolated linearly; before the first key the first value holds, after the last the last.
//
// A state is a clip with a name and, optionally, the value of the animator's integer parameter
// ("State") that selects it. A controller is the list of states of one kind of animated object.
//
// Controller JSON (a file such as "animations/hero.json", or inline in the Animator):
//   {"parameter": "State", "defaultState": "Idle",
//    "states": [
//      {"name": "Idle", "state": 0, "clip": {"frameRate": 3, "loop": true,
//                                            "frames": ["sprites/wizards/wizard_rodwe_idle_0.svg", ...]}},
//      {"name": "FadeOut", "clip": {"loop": false, "alpha": [[0, 0], [0.5, 1]]}},
//      {"name": "SlideIn", "clip": {"loop": false, "anchoredPosition": [[0, 0, -600], [0.4, 0, 0]]},
//       "next": "Shown"}]}
// `next`: the state that follows when a clip that does not loop has ended (otherwise it holds its
// last frame).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

struct FloatKey {
    float time = 0, value = 0;
};
struct Vec2Key {
    float time = 0;
    Vec2 value;
};

float sampleKeys(const std::vector<FloatKey>& keys, float t);
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float t);
// std::fmod(t, length), to the bit, without its slow path for the usual times (t from 0 to 2^24
// lengths): where a looping clip is, `t` seconds after it started.
float loopTime(float t, float length);

struct AnimationClip {
    bool loop = true;
    float frameRate = 12.0f;
    std::vector<Sprite> frames;
    std::vector<FloatKey> alpha;
    std::vector<Vec2Key> anchoredPosition;
    std::vector<Vec2Key> scale;
    float length = 0; // 0: from the frames and keys

    float duration() const; // seconds
    static void reflect(Reflect<AnimationClip>& r) {
        r.field("loop", &AnimationClip::loop)
            .field("frameRate", &AnimationClip::frameRate)
            .field("frames", &AnimationClip::frames)
            .field("alpha", &AnimationClip::alpha)
            .field("anchoredPosition", &AnimationClip::anchoredPosition)
            .field("scale", &AnimationClip::scale)
            .field("length", &AnimationClip::length);
    }
};

struct AnimatorState {
    std::string name;
    int state = -1; // the parameter value that selects it; -1: none (played by name only)
    AnimationClip clip;
    std::string next;
    float speed = 1.0f;
    static void reflect(Reflect<AnimatorState>& r) {
        r.field("name", &AnimatorState::name)
            .field("state", &AnimatorState::state)
            .field("clip", &AnimatorState::clip)
            .field("next", &AnimatorState::next)
            .field("speed", &AnimatorState::speed);
    }
};

struct AnimatorControllerData {
    std::string parameter = "State";
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::string source; // the file it came from, for messages
    bool ownFile = false; // loaded from a controller file (written back as its path)
    const AnimatorState* find(const std::string& name) const;
    const AnimatorState* forValue(int value) const;
    static void reflect(Reflect<AnimatorControllerData>& r) {
        r.field("parameter", &AnimatorControllerData::parameter)
            .field("defaultState", &AnimatorControllerData::defaultState)
            .field("states", &AnimatorControllerData::states);
    }
};

// Shared, read-only controller data. JSON: an asset path of a controller file, or the controller
// object itself.
class AnimatorController {
public:
    AnimatorController() = default;
    explicit AnimatorController(std::shared_ptr<const AnimatorControllerData> d) : data_(std::move(d)) {}
    // Loads (and caches) a controller file; throws naming the file and the place on a fault.
    static AnimatorController load(Engine& engine, const std::string& assetPath);
    const AnimatorControllerData* get() const { return data_.get(); }
    const AnimatorControllerData* operator->() const { return data_.get(); }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::shared_ptr<const AnimatorControllerData> data_;
};

template <> struct FieldCodec<FloatKey> : NoRemap<FloatKey> {
    static void read(const json& j, FloatKey& v, LoadContext& c);
    static void write(const FloatKey& v, json& out);
};
template <> struct FieldCodec<Vec2Key> : NoRemap<Vec2Key> {
    static void read(const json& j, Vec2Key& v, LoadContext& c);
    static void write(const Vec2Key& v, json& out);
};
template <> struct FieldCodec<AnimatorController> : NoRemap<AnimatorController> {
    static void read(const json& j, AnimatorController& v, LoadContext& c);
    static void write(const AnimatorController& v, json& out);
};

} // namespace engine
