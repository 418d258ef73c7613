#pragma once
// What a widget does when something happens to it (a click, a press, a new slider value): calls of
// named operations bound in the scene file, then the listeners that code added.
//
// JSON: a list of calls
//   [{"target": "#router", "behaviour": "Router", "operation": "ShowPausePanel"},
//    {"target": "#changer", "behaviour": "SceneChanger", "operation": "LoadScene", "argument": "Game"}]
// Listeners added by code belong to the widget they were added to: copies of an object do not
// inherit them (the copy's own behaviours add theirs).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Behaviour;

struct UiCall {
    ObjectRef target;
    std::string behaviour; // type name of a behaviour on the target
    std::string operation; // one of that type's operations
    // None, or the value from the file (a slider passes its value to operations that take one).
    std::shared_ptr<const json> argument;
};

class UiEvent {
public:
    using Listener = std::function<void()>;
    UiEvent() = default;
    UiEvent(const UiEvent& o) : calls(o.calls) {}
    UiEvent& operator=(const UiEvent& o) {
        calls = o.calls;
        return *this;
    }

    std::vector<UiCall> calls;

    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs the calls in order, then the listeners; a failing call stops only itself.
    void invoke(const json& value);
    void invoke(); // with no value (null)
    // The behaviour a call names, or nullptr.
    static Behaviour* resolve(const UiCall& call);
    // Throws std::runtime_error describing the first call whose target, behaviour or operation is
    // missing.
    void check(const std::string& owner) const;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

template <> struct FieldCodec<UiCall> {
    static void read(const json& j, UiCall& v, LoadContext& c);
    static void write(const UiCall& v, json& out);
    static void remap(UiCall& v, const CloneMap& m) { FieldCodec<ObjectRef>::remap(v.target, m); }
};

template <> struct FieldCodec<UiEvent> {
    static void read(const json& j, UiEvent& v, LoadContext& c) { FieldCodec<std::vector<UiCall>>::read(j, v.calls, c); }
    static void write(const UiEvent& v, json& out) { FieldCodec<std::vector<UiCall>>::write(v.calls, out); }
    static void remap(UiEvent& v, const CloneMap& m) { FieldCodec<std::vector<UiCall>>::remap(v.calls, m); }
};

} // namespace engine
