#pragma once
// Handles to scene objects and behaviours. They read as absent once their target is destroyed;
// dereferencing an absent handle raises MissingReferenceError instead of touching freed memory.
#include <memory>
#include <string>

#include "platform/core/errors.hpp"

namespace engine {

class SceneObject;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(const std::shared_ptr<SceneObject>& object) : ptr_(object) {}

    // The object, or nullptr when absent.
    SceneObject* get() const { return ptr_.lock().get(); }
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
};

// A reference to a behaviour of type T (or a record held by one).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U> Ref(const Ref<U>& o) : ptr_(o.weak()) {}

    T* get() const { return ptr_.lock().get(); }
    bool alive() const { return !ptr_.expired(); }
    explicit operator bool() const { return alive(); }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return !alive(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    void reset() { ptr_.reset(); }

private:
    T* checked() const {
        T* p = get();
        if (!p) throw MissingReferenceError("behaviour reference is absent");
        return p;
    }
    std::weak_ptr<T> ptr_;
};

} // namespace engine
