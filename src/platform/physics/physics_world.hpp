#pragma once
// The physics world on Box2D. One fixed step: bodies that code moved are placed where their
// transforms say, the world steps, dynamic and kinematic bodies write their poses back, and the
// contacts that began or ended are delivered.
//
// Contacts are reported per collider pair, to the behaviours of the collider's own object and,
// when that collider is a part of a body on an ancestor, to the behaviours of the body's object
// too. Triggers are told the other collider's object; solid collisions the other body's object.
// As with most engines, contact steps reach the behaviours of an active object even when a
// behaviour itself is disabled, so a contact can switch one on.
// Box2D only makes contacts where at least one body is dynamic, so anything that must meet a
// static trigger (projectiles, the kill zone) has a dynamic body (gravity scale 0 if it flies).
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/field_codecs.hpp"
#include "platform/core/math.hpp"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class SceneObject;
struct ProjectSettings;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : b2ContactListener, b2ContactFilter {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void applyProject(const ProjectSettings& p);
    void step(float dt);

    // The global per-layer-pair switch, on top of the project's matrix.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;
    bool layersCollide(int a, int b) const;

    // First collider on a layer of `mask` overlapping the box (triggers included).
    Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);
    std::vector<Collider*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask);
    RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);

    int bodyCount() const { return world_.GetBodyCount() + static_cast<int>(waiting_.size()); }
    std::vector<Collider*> colliders() const;
    Vec2 gravity() const;

    // Used by the components and the scene objects.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void layerChanged(SceneObject& o);
    // A tree put to sleep leaves the world (its bodies and colliders go, velocities kept); woken,
    // it comes back as it was. Contacts it had when it went don't end, and don't begin again
    // when it comes back touching the same things: a walker on the ground doesn't meet it anew.
    void sleepTree(SceneObject& root);
    void wakeTree(SceneObject& root);
    // Builds the static colliders still waiting (see `waiting_`); everything that uses the world
    // calls this first.
    void settle() {
        if (!waiting_.empty()) buildWaiting();
    }

private:
    struct Event {
        enum Kind { CollisionBegin, TriggerBegin, TriggerEnd } kind;
        std::weak_ptr<Behaviour> a, b; // colliders
        Vec2 normal, relativeVelocity;
    };
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void queue(b2Contact* contact, bool begin);
    void deliver();
    void syncToBodies();
    void syncFromBodies();
    // What a collider's fixture (and, when static, its own body) is made of, taken at one moment.
    struct Build {
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
        b2BodyDef staticBody; // when no rigid body holds it
        b2PolygonShape poly;
        b2CircleShape circle;
        bool isCircle = false;
        b2FixtureDef fixture;
        float relative[6] = {};
        unsigned long long version = 0;
    };
    void makeBody(Rigidbody& rb);
    Build prepare(Collider& c, Rigidbody* rb) const;
    void make(Build& b);
    void buildWaiting();
    void attach(Collider& c);
    void detach(Collider& c);
    // The nearest rigid body with a body on the collider's object or above it; `arriving` counts
    // as one though its body isn't made yet.
    Rigidbody* findRigidbody(Collider& c, const Rigidbody* arriving = nullptr) const;
    // The world's colliders on the object and below it, in the world's order.
    std::vector<Collider*> collidersUnder(SceneObject& o) const;
    void refilterLayer(int layer);
    void wakeAround(Collider& c);
    // The colliders overlapping the box into `all`, or only the first one found (returned) without it.
    Collider* overlap(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask, std::vector<Collider*>* all);

    Engine& engine_;
    b2World world_;
    std::array<std::uint32_t, 32> projectMatrix_{};
    std::array<std::uint32_t, 32> ignored_{};
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    unsigned long long colliderCounter_ = 0;
    // Static colliders switched on since the world was last used, in that order, each built as it
    // was when it came. A body arriving on their object (or above) takes them over directly, as
    // when a scene is built with the collider before the body: they never get a static body, whose
    // removal makes the broad phase scan everything added since the last step. The others are built
    // before anything else touches the world, exactly as they would have been when they came, so
    // the world holds the same bodies and proxies in the same order as if built at once.
    std::vector<Build> waiting_;
    // Transform::physicsMoves() when every collider was last in step with its object: while it
    // stays the same, a step need not look at them (see syncToBodies).
    unsigned long long collidersInStepAt_ = ~0ull;
    std::vector<Event> events_;
    // A collider rebuilt for a new shape (a turn mirrors its scale) keeps its contacts: pairs that
    // touched before the rebuild report neither an end nor a new begin if they still touch after it.
    using Pair = std::pair<const Collider*, const Collider*>;
    std::vector<Pair> carried_;
    std::vector<std::pair<Pair, Event>> heldEnds_;
    bool rebuilding_ = false;
    // Pairs that touched when one of them went to sleep. A begin of the pair is not told; once
    // both are back and a step passes without it, a trigger pair's end is told then.
    struct SleptPair {
        Pair pair;
        Event end;
        bool trigger = false;
        bool armed = false; // both in the world before this step
    };
    std::vector<SleptPair> slept_;     // one of them still asleep
    std::vector<SleptPair> rejoining_; // both back in the world since the last step
    bool quiet_ = false; // taking a tree out: the ends its colliders' removal reports are held
    void expireSleptPairs();
};

} // namespace engine
