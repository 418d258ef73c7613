#pragma once
// Behaviours: the code attached to scene objects. The engine calls
//   awake      once, when the object is first active,
//   onEnable   each time it becomes active and enabled,
//   start      once, before its first update (the first time it is active and enabled),
//   update     every frame while active and enabled,
//   onDisable  each time it stops being active and enabled (and when its scene unloads),
//   onDestroy  once, when it is removed,
// and the contact steps. Every call goes through the engine's dispatcher, which stops the
// callback on a MissingReferenceError (or any other error) and lets the game go on.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/contact.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/sequence.hpp"

namespace engine {

class Engine;
class SceneObject;
class Transform;
struct TypeInfo;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& tag() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }
    bool isDestroyed() const { return destroyed_; }

    // Delayed and repeating calls of a named operation (see the type's reflection list),
    // in scaled time. They run on while the object is inactive and end with the object.
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float firstDelay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;
    bool isInvoking() const;

    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    template <class T> Ref<T> ref() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    const TypeInfo* typeInfo() const { return type_; }
    unsigned long long serial() const { return serial_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class SceneLoader;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false; // onEnable has run and onDisable has not
    bool destroyed_ = false;
    unsigned long long serial_ = 0;
    unsigned long long updateOrder_ = 0; // its place among the frame's updates
};

} // namespace engine
