#pragma once
// A scene object: name, one tag, a layer, an active flag, a transform, a parent and children,
// and the behaviours attached to it. Objects are owned by the engine; everyone else holds an
// ObjectRef.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/object_label.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Behaviour;
class Engine;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectLabel name;
    ObjectLabel tag{*this, ObjectLabel::Kind::Tag, "Untagged"};

    int layer() const { return layer_; }
    void setLayer(int layer);

    Engine& engine() const { return engine_; }
    ObjectRef ref() { return ObjectRef(shared_from_this()); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Activation: the object's own flag, and whether it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    SceneObject* parentObject() const { return parent_; }
    ObjectRef parent() const;
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    void setParent(const ObjectRef& parent, bool keepWorldPosition = true) { setParent(parent.get(), keepWorldPosition); }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const; // nullptr when out of range
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(const std::string& name) const; // direct children only
    SceneObject* root();

    // Behaviours.
    const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    template <class T> T* getBehaviour() const;
    template <class T> Ref<T> getRef() const;
    template <class T> T* getBehaviourInChildren(bool includeInactive = false) const; // self first, depth first
    template <class T> T* getBehaviourInParent() const;                                // self first
    template <class T> std::vector<T*> getBehavioursInChildren(bool includeInactive = false) const;
    template <class T, class... Args> T& addBehaviour(Args&&... args);
    Behaviour& addBehaviour(std::shared_ptr<Behaviour> behaviour);
    // Moves on whenever a behaviour joins or leaves the list: what getBehaviour found stays right
    // while it stays the same.
    unsigned long long behavioursVersion() const { return behavioursVersion_; }

    // For the physics world: a body or collider (a static collider) is on this object or below it.
    // The marks go up to the root and stay; an object moved under a new parent takes its marks
    // there. Moves of marked objects are counted (Transform::physicsMoves).
    void markPhysicsPart(bool staticCollider);
    bool staticColliderBelow() const { return staticColliderBelow_; }

    // Set once the engine has taken the object out; handles read as absent soon after.
    bool destroyed() const { return destroyed_; }
    bool persistent() const { return persistent_; }
    // The scene the object belongs to (engine scene id); prototypes (templates) have -1.
    int scene() const { return scene_; }
    bool isPrototype() const { return prototype_; }
    // Put to sleep by the engine (far off screen): no frame steps, no physics, no animation.
    bool asleep() const { return asleep_; }
    unsigned long long liveOrder() const { return liveOrder_; }

private:
    friend class Engine;
    friend class SceneLoader;
    friend class ObjectLabel;
    friend class Transform;
    void labelChanged(ObjectLabel::Kind kind, const std::string& old);
    void refreshActiveInHierarchy(bool notify);
    // What lookups see: active objects, and the objects of a batch being brought to life that will
    // be active, so that a creation step can find what comes later in its scene.
    bool findable() const;

    Engine& engine_;
    Transform transform_{*this};
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true when the engine brings the object to life
    bool waking_ = false;            // loaded with a batch that is being brought to life
    bool live_ = false;              // part of the running world (not a prototype, not yet loading)
    bool indexed_ = false;           // in the engine's lookups by name and tag (live until released)
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    bool prototype_ = false;
    bool physicsBelow_ = false;
    bool staticColliderBelow_ = false;
    bool asleep_ = false;
    int scene_ = -1;
    unsigned long long serial_ = 0;
    unsigned long long liveOrder_ = 0; // place among the live objects (lookup order)
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_; // a parent owns its children
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    unsigned long long behavioursVersion_ = 0;
};

} // namespace engine

#include "platform/core/behaviour.hpp"

namespace engine {

template <class T> T* SceneObject::getBehaviour() const {
    for (auto& b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
}

// getBehaviour<T>() of one object (the one a behaviour sits on), looked up again only when that
// object's behaviours change: for a lookup made every frame.
template <class T> class BehaviourOf {
public:
    T* find(const SceneObject& o) {
        if (&o != of_ || version_ != o.behavioursVersion()) {
            of_ = &o;
            version_ = o.behavioursVersion();
            found_ = o.getBehaviour<T>();
        }
        return found_;
    }

private:
    const SceneObject* of_ = nullptr;
    unsigned long long version_ = 0;
    T* found_ = nullptr;
};

template <class T> Ref<T> SceneObject::getRef() const {
    for (auto& b : behaviours_)
        if (auto t = std::dynamic_pointer_cast<T>(b)) return Ref<T>(t);
    return {};
}

template <class T> T* SceneObject::getBehaviourInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (T* t = getBehaviour<T>()) return t;
    for (auto& c : children_)
        if (T* t = c->getBehaviourInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* SceneObject::getBehaviourInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getBehaviour<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::getBehavioursInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && live_) return out;
    for (auto& b : behaviours_)
        if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    for (auto& c : children_) {
        auto sub = c->getBehavioursInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T, class... Args> T& SceneObject::addBehaviour(Args&&... args) {
    auto b = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *b;
    addBehaviour(std::shared_ptr<Behaviour>(std::move(b)));
    return ref;
}

} // namespace engine
