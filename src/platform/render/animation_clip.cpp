/*
 * Samples keyframes, works out clip lengths, looks up states and reads or writes controllers as
 * JSON. A controller, from a file or inline, is read through its field codec, validated, and only
 * then shared as read-only data. Those from files are also kept in a cache for the whole process,
 * guarded by a mutex.
 */
#include "platform/render/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace engine {

namespace {
template <class K, class V> V sample(const std::vector<K>& keys, float t, V zero) {
    if (keys.empty()) return zero;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.time - a.time;
            float k = span > 0 ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * k;
        }
    }
    // A NaN time fails every comparison above and ends here.
    return keys.back().value;
}
} // namespace

float sampleKeys(const std::vector<FloatKey>& keys, float t) { return sample(keys, t, 0.0f); }
Vec2 sampleKeys(const std::vector<Vec2Key>& keys, float t) { return sample(keys, t, Vec2{}); }

float loopTime(float t, float length) {
    // The comparisons are negated so that NaN takes this path too. A length of 0 also comes here
    // and gives NaN.
    if (!(t >= 0) || !(length > 0) || !(t < length * 16777216.0f)) return std::fmod(t, length);
    if (t < length) return t;
    // The remainder of two floats is a float, and every step below is exact in double: the whole
    // number of lengths (below 2^24) times a float fits in 53 bits, and so does each difference.
    // The rounded quotient may be one off; the last step corrects that.
    const double x = t, y = length;
    // For t = 7.5 and length 2: the quotient 3.75 is floored to 3, leaving 1.5.
    const double r = x - std::floor(x / y) * y;
    return static_cast<float>(r < 0 ? r + y : r >= y ? r - y : r);
}

// A set length wins; otherwise the longest track decides. Six frames at 12 per second last 0.5 s,
// but an alpha track ending at 0.8 makes it 0.8. With no tracks the result is 0.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float d = 0;
    if (!frames.empty() && frameRate > 0) d = static_cast<float>(frames.size()) / frameRate;
    if (!alpha.empty()) d = std::max(d, alpha.back().time);
    if (!anchoredPosition.empty()) d = std::max(d, anchoredPosition.back().time);
    if (!scale.empty()) d = std::max(d, scale.back().time);
    return d;
}

// The pointer leads into `states`, so it is valid only while this data lives and the list is
// unchanged.
const AnimatorState* AnimatorControllerData::find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* AnimatorControllerData::forValue(int value) const {
    // Negative values are skipped, so asking for -1 doesn't pick a state that is played by name
    // only. If two states share a value, the first wins.
    for (auto& s : states)
        if (s.state >= 0 && s.state == value) return &s;
    return nullptr;
}

namespace {
std::mutex g_mutex;
std::map<std::string, std::shared_ptr<const AnimatorControllerData>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorControllerData>> c;
    return c;
}

void validate(const AnimatorControllerData& d, LoadContext& c) {
    for (std::size_t i = 0; i < d.states.size(); ++i) {
        LoadContext::Scope s(c, "states/" + std::to_string(i));
        if (d.states[i].name.empty()) c.fail("a state needs a name");
        // Only earlier states are compared, so each pair is checked once.
        for (std::size_t k = 0; k < i; ++k)
            if (d.states[k].name == d.states[i].name) c.fail("two states named \"" + d.states[i].name + "\"");
        // The whole list is searched, so a state may be followed by a later one or by itself.
        if (!d.states[i].next.empty() && !d.find(d.states[i].next))
            c.fail("no state \"" + d.states[i].next + "\" to follow \"" + d.states[i].name + "\"");
    }
    if (!d.defaultState.empty() && !d.find(d.defaultState)) {
        LoadContext::Scope s(c, "defaultState");
        c.fail("no state \"" + d.defaultState + "\"");
    }
}

class ControllerFileContext : public LoadContext {
public:
    ControllerFileContext(Engine& e, std::string f) : engine_(e) { file = std::move(f); }
    std::shared_ptr<SceneObject> resolveObject(const std::string&) override {
        fail("animation files can't refer to objects");
    }
    Engine& engine() override { return engine_; }

private:
    Engine& engine_;
};
} // namespace

AnimatorController AnimatorController::load(Engine& engine, const std::string& assetPath) {
    std::string file = engine.assets().resolve(assetPath);
    {
        // The lock is not held while the file is read and parsed, so a slow load doesn't block
        // other lookups.
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = cache().find(file);
        if (it != cache().end()) return AnimatorController(it->second);
    }
    ControllerFileContext ctx(engine, assetPath);
    json doc;
    try {
        doc = json::parse(engine.assets().readText(assetPath));
    } catch (const json::exception& e) {
        ctx.fail(std::string("not valid JSON: ") + e.what());
    }
    auto d = std::make_shared<AnimatorControllerData>();
    FieldCodec<AnimatorControllerData>::read(doc, *d, ctx);
    d->source = assetPath;
    d->ownFile = true;
    // Validation comes before caching: a faulty file leaves no entry, and the next load reads it
    // again.
    validate(*d, ctx);
    std::lock_guard<std::mutex> lock(g_mutex);
    // If another thread cached the same file in the meantime, emplace keeps that entry and this
    // copy is dropped, so both callers share one controller.
    return AnimatorController(cache().emplace(file, std::move(d)).first->second);
}

void FieldCodec<FloatKey>::read(const json& j, FloatKey& v, LoadContext& c) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.fail("expected a key [time, value]");
    v = {j[0].get<float>(), j[1].get<float>()};
}
void FieldCodec<FloatKey>::write(const FloatKey& v, json& out) { out = json::array({v.time, v.value}); }

void FieldCodec<Vec2Key>::read(const json& j, Vec2Key& v, LoadContext& c) {
    // The key is one flat array: [0.4, 0, -600] is time 0.4 and the point (0, -600).
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        c.fail("expected a key [time, x, y]");
    v = {j[0].get<float>(), {j[1].get<float>(), j[2].get<float>()}};
}
void FieldCodec<Vec2Key>::write(const Vec2Key& v, json& out) { out = json::array({v.time, v.value.x, v.value.y}); }

void FieldCodec<AnimatorController>::read(const json& j, AnimatorController& v, LoadContext& c) {
    if (j.is_null()) {
        v = AnimatorController();
        return;
    }
    if (j.is_string()) {
        try {
            // A fault inside the controller file passes through unchanged, keeping its own place;
            // other exceptions are reported at the place that names the file.
            v = AnimatorController::load(c.engine(), j.get<std::string>());
        } catch (const SceneFileError&) {
            throw;
        } catch (const std::exception& e) {
            c.fail(e.what());
        }
        return;
    }
    if (!j.is_object()) c.fail("expected an animation controller: a file path or {\"states\": [...]}");
    auto d = std::make_shared<AnimatorControllerData>();
    FieldCodec<AnimatorControllerData>::read(j, *d, c);
    // `ownFile` stays false here, as the source is the enclosing file and must not be written back
    // as a controller path.
    d->source = c.file;
    validate(*d, c);
    v = AnimatorController(std::move(d));
}

// Mirrors the three forms that read accepts: null, a path, or the whole object.
void FieldCodec<AnimatorController>::write(const AnimatorController& v, json& out) {
    if (!v) out = nullptr;
    else if (v->ownFile) out = v->source;
    else FieldCodec<AnimatorControllerData>::write(*v.get(), out);
}

} // namespace engine
