/*
 * Holds an object's own state and its place in the tree, and tells the engine when a change
 * matters outside the object. The setters return early when nothing changes, then store the value,
 * then notify, so the engine sees the new state. Layer changes reach physics just for live objects
 * and label changes just for indexed ones. Behaviours keep no timers or sequences here: those
 * calls go to the engine, most with the behaviour as owner.
 */
#include "platform/core/scene_object.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string n)
    : name(*this, ObjectLabel::Kind::Name, std::move(n)), engine_(engine) {}
SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    // A layer outside 0 to 31 is ignored, not clamped: the object keeps the one it had.
    if (layer < 0 || layer > 31) return;
    if (layer == layer_) return;
    layer_ = layer;
    if (live_) engine_.physics().layerChanged(*this);
}

ObjectLabel& ObjectLabel::operator=(std::string value) {
    if (value == value_) return *this;
    // The old text is handed on because the object itself knows just the new one from here on.
    std::string old = std::exchange(value_, std::move(value));
    owner_.labelChanged(kind_, old);
    return *this;
}

void SceneObject::labelChanged(ObjectLabel::Kind kind, const std::string& old) {
    if (indexed_) engine_.labelChanged(*this, kind, old);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_.activeChanged(*this);
}

ObjectRef SceneObject::parent() const { return parent_ ? parent_->ref() : ObjectRef(); }

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::findChild(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

SceneObject* SceneObject::root() {
    SceneObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || destroyed_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values are read before the parent changes, as they depend on the chain of parents.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    // The parent's list may hold the last owning pointer; without this one, the erase below could
    // destroy the object in the middle of the call.
    auto self = shared_from_this();
    if (parent_) std::erase_if(parent_->children_, [&](auto& c) { return c.get() == this; });
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(self);
        if (persistent_ && parent->live_) persistent_ = false; // persistence belongs to roots
    }
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // The local scale is the world scale divided by the parent's: 3 under a parent of 2
        // becomes 1.5. An axis where the parent has 0 keeps the world value, which avoids dividing
        // by zero.
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        transform_.localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    if (physicsBelow_ && parent) parent->markPhysicsPart(staticColliderBelow_);
    transform_.touched();
    if (live_) {
        // Under a live parent the object joins the parent's scene, unless the parent's root is
        // persistent: then it keeps its own.
        if (parent && parent->live_) scene_ = parent->root()->persistent_ ? scene_ : parent->scene_;
        engine_.activeChanged(*this);
    }
}

void SceneObject::markPhysicsPart(bool staticCollider) {
    // The ancestors of a marked object are marked: the walk ends at the first one marked already.
    for (SceneObject* o = this; o; o = o->parent_) {
        // A static mark must pass objects that are marked for physics but not yet as static, so
        // both marks are checked before stopping.
        if (o->physicsBelow_ && (o->staticColliderBelow_ || !staticCollider)) return;
        o->physicsBelow_ = true;
        o->staticColliderBelow_ = o->staticColliderBelow_ || staticCollider;
    }
}

Engine& Behaviour::engine() const { return object_->engine(); }
Transform& Behaviour::transform() const { return object_->transform(); }
const std::string& Behaviour::tag() const { return object_->tag; }
const std::string& Behaviour::name() const { return object_->name; }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) engine().behaviourEnabledChanged(*this);
}

bool SceneObject::findable() const {
    if (destroyed_) return false;
    if (activeInHierarchy_) return true;
    // A waking object isn't active in the hierarchy yet, so the answer comes from the own flags of
    // it and its ancestors: one inactive ancestor hides it.
    if (!waking_) return false;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Behaviour::invoke(std::string_view operation, float delaySeconds) {
    engine().scheduleInvoke(*this, operation, delaySeconds, -1.0f);
}
void Behaviour::invokeRepeating(std::string_view operation, float firstDelay, float period) {
    // A negative period is raised to 0, because -1 is what invoke() passes for a call that doesn't
    // repeat.
    engine().scheduleInvoke(*this, operation, firstDelay, std::max(0.0f, period));
}
void Behaviour::cancelInvoke() { engine().cancelInvokes(*this, ""); }
void Behaviour::cancelInvoke(std::string_view operation) { engine().cancelInvokes(*this, operation); }
bool Behaviour::isInvoking(std::string_view operation) const { return engine().isInvoking(*this, operation); }
bool Behaviour::isInvoking() const { return engine().isInvoking(*this, ""); }

SequenceId Behaviour::startSequence(Sequence sequence) { return engine().startSequence(*this, std::move(sequence)); }
void Behaviour::stopSequence(SequenceId id) { engine().stopSequence(id); }
void Behaviour::stopAllSequences() { engine().stopSequencesOf(*this); }

Behaviour& SceneObject::addBehaviour(std::shared_ptr<Behaviour> behaviour) {
    // Taken before the move, which leaves the pointer empty.
    Behaviour& ref = *behaviour;
    engine_.attachBehaviour(*this, std::move(behaviour));
    return ref;
}

} // namespace engine
