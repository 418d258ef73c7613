/*
 * Runs the operations bound to a widget event and the listeners added by code, and reads and
 * writes those bindings as JSON. Names are checked when a call is loaded, check tests the live
 * targets once the objects exist, and invoke resolves each target again just before using it,
 * because it may have gone since.
 */
#include "platform/ui/ui_event.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"

namespace engine {

// Ids start at 1 and are not reused within an event, so an old id cannot remove a newer listener.
int UiEvent::addListener(Listener listener) {
    listeners_.emplace_back(++nextId_, std::move(listener));
    return nextId_;
}

void UiEvent::removeListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

// Returns the first live behaviour of the named type; the name must match exactly.
Behaviour* UiEvent::resolve(const UiCall& call) {
    SceneObject* o = call.target.get();
    if (!o || o->destroyed()) return nullptr;
    for (auto& b : o->behaviours())
        if (!b->isDestroyed() && b->typeInfo() && b->typeInfo()->name == call.behaviour) return b.get();
    return nullptr;
}

void UiEvent::invoke() { invoke(nullptr); }

void UiEvent::invoke(const json& value) {
    // Copies: a handler may change the lists (add a listener, destroy the widget).
    auto calls_ = calls;
    auto listeners = listeners_;
    for (auto& call : calls_) {
        // Resolved inside the loop, so a target destroyed by an earlier call is skipped and the
        // later calls still run.
        Behaviour* b = resolve(call);
        if (!b) {
            engine::debugLog("widget call skipped: " + call.behaviour + "." + call.operation + " has no live target");
            continue;
        }
        json arg = call.argument ? *call.argument : json();
        // An argument from the file wins over the event's value. A slider's 0.3 is passed on only
        // if the call has none, or null, and the operation takes one.
        if (arg.is_null() && !value.is_null()) {
            const MethodInfo* m = b->typeInfo()->method(call.operation);
            if (m && m->takesArgument) arg = value;
        }
        b->engine().callOperation(*b, call.operation, arg);
    }
    // Listeners get no value. With no current engine they are called directly, and whatever they
    // throw leaves invoke.
    for (auto& [id, fn] : listeners) {
        Engine* e = Engine::currentOrNull();
        if (e)
            e->dispatch("listener", nullptr, fn);
        else
            fn();
    }
}

void UiEvent::check(const std::string& owner) const {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const UiCall& call = calls[i];
        std::string where = owner + " call " + std::to_string(i) + " (" + call.behaviour + "." + call.operation + ")";
        // Tested before resolve, because the next message reads the target's name.
        if (!call.target.alive()) throw std::runtime_error(where + ": no target object");
        Behaviour* b = resolve(call);
        if (!b) throw std::runtime_error(where + ": the target \"" + call.target->name + "\" has no " + call.behaviour);
        if (!b->typeInfo()->method(call.operation))
            throw std::runtime_error(where + ": " + call.behaviour + " has no operation \"" + call.operation + "\"");
    }
}

void FieldCodec<UiCall>::read(const json& j, UiCall& v, LoadContext& c) {
    if (!j.is_object()) c.fail("expected {\"target\", \"behaviour\", \"operation\"[, \"argument\"]}");
    // Starts from an empty call so that keys absent from the JSON do not keep old values. A
    // missing target is not refused here; check reports it.
    v = UiCall();
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(c, it.key());
        if (it.key() == "target")
            FieldCodec<ObjectRef>::read(it.value(), v.target, c);
        else if (it.key() == "behaviour")
            FieldCodec<std::string>::read(it.value(), v.behaviour, c);
        else if (it.key() == "operation")
            FieldCodec<std::string>::read(it.value(), v.operation, c);
        else if (it.key() == "argument")
            v.argument = std::make_shared<const json>(it.value());
        else
            c.fail("unknown key \"" + it.key() + "\" (target, behaviour, operation, argument)");
    }
    if (v.behaviour.empty() || v.operation.empty()) c.fail("a call needs \"behaviour\" and \"operation\"");
    if (!TypeRegistry::instance().byName(v.behaviour)) {
        LoadContext::Scope s(c, "behaviour");
        c.fail("unknown behaviour type \"" + v.behaviour + "\"");
    }
    const TypeInfo* t = TypeRegistry::instance().byName(v.behaviour);
    if (!t->method(v.operation)) {
        LoadContext::Scope s(c, "operation");
        c.fail(v.behaviour + " has no operation \"" + v.operation + "\"");
    }
}

void FieldCodec<UiCall>::write(const UiCall& v, json& out) {
    json target;
    FieldCodec<ObjectRef>::write(v.target, target);
    out = json{{"target", std::move(target)}, {"behaviour", v.behaviour}, {"operation", v.operation}};
    // A null argument is left out, as invoke treats null and none alike.
    if (v.argument && !v.argument->is_null()) out["argument"] = *v.argument;
}

} // namespace engine
