#pragma once
// Handles to scene objects and behaviours. They read as absent once their target is destroyed;
// dereferencing an absent handle raises MissingReferenceError instead of touching freed memory.
// A handle keeps its target's address beside the weak pointer: reading it only asks whether the
// target is still there, without taking a share of it (whose atomic count steps cost more than
// the rest of a lookup). Targets live and die on the loop's thread.
#include <memory>
#include <string>

#include "platform/core/errors.hpp"

namespace engine {

class SceneObject;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(const std::shared_ptr<SceneObject>& object) : ptr_(object), raw_(object.get()) {}

    // The object, or nullptr when absent.
    SceneObject* get() const { return ptr_.expired() ? nullptr : raw_; }
    std::shared_ptr<SceneObject> lock() const { return ptr_.lock(); }
    bool alive() const { return !ptr_.expired(); }
    explicit operator bool() const { return alive(); }

    SceneObject& operator*() const { return *checked(); }
    SceneObject* operator->() const { return checked(); }

    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !alive(); }

private:
    SceneObject* checked() const {
        SceneObject* p = get();
        if (!p) throw MissingReferenceError("scene object reference is absent");
        return p;
    }
    std::weak_ptr<SceneObject> ptr_;
    SceneObject* raw_ = nullptr;
};

// A reference to a behaviour of type T (or a record held by one).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U> Ref(const Ref<U>& o) : ptr_(o.weak()), raw_(o.get()) {}

    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    bool alive() const { return !ptr_.expired(); }
    explicit operator bool() const { return alive(); }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !alive(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReferenceError("behaviour reference is absent");
        return p;
    }
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

} // namespace engine
