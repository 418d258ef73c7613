/*
 * Keeps a Box2D world and the scene's transforms in agreement, and turns Box2D's contact callbacks
 * into calls on behaviours. A step pushes transforms changed by code into bodies, simulates,
 * writes awake bodies' poses back and only then delivers the queued events, so callbacks run
 * outside the simulation and see updated positions. Transform versions tell which side is stale.
 * Collider fixtures are described by prepare(), created by make() and removed by detach(), whether
 * a collider arrives, changes owner, changes shape, sleeps or wakes. Work that touches the Box2D
 * world must call settle() first, because static colliders are built lazily.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The pointer is stored by prepare() in the fixture's user data; a fixture without one gives null,
// which callers check.
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Orders the two by address, so a contact reported as (a, b) and later as (b, a) gives the same
// key when pairs are compared.
std::pair<const Collider*, const Collider*> pairOf(const Collider* a, const Collider* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Anything other than Dynamic or Kinematic falls through to a static body.
b2BodyType toB2(BodyType t) {
    return t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

// Pose of an object as a body transform (position and rotation only; scale goes into the shapes).
b2Transform poseOf(SceneObject& o) {
    Vec3 p = o.transform().position();
    b2Transform t;
    t.Set({p.x, p.y}, o.transform().rotation() * kDegToRad);
    return t;
}

// Rotation and translation without scale. Multiplying its inverse by a collider's world matrix
// therefore leaves the scale in the result, where the shape can absorb it. At 90 degrees the
// rotation part is a = 0, b = -1, c = 1, d = 0.
Affine2 bodyFrame(SceneObject& o) {
    Vec3 p = o.transform().position();
    float r = o.transform().rotation() * kDegToRad;
    Affine2 m;
    m.a = std::cos(r);
    m.b = -std::sin(r);
    m.c = std::sin(r);
    m.d = std::cos(r);
    m.tx = p.x;
    m.ty = p.y;
    return m;
}
} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), world_({0.0f, -9.81f}) {
    // All bits set: until applyProject() supplies a matrix, each layer pair from 0 to 31 may
    // collide.
    projectMatrix_.fill(0xFFFFFFFFu);
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    // Our steps are short and our movers slow enough not to tunnel; the time-of-impact pass
    // would cost more than everything else for a level full of walkers.
    world_.SetContinuousPhysics(false);
}

// Components can outlive the world, so their pointers into it are cleared here; otherwise a later
// call on them would reach freed Box2D objects.
PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    for (Collider* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->worldOrder_ = 0;
        c->waiting_ = false;
    }
    for (Rigidbody* rb : bodies_) {
        rb->body_ = nullptr;
        rb->parts_.clear();
    }
}

// Box2D keeps its filter verdict for contacts that already exist, so each fixture is refiltered
// after the matrix changes. Settling first turns waiting colliders into fixtures before the loop.
void PhysicsWorld::applyProject(const ProjectSettings& p) {
    settle();
    projectMatrix_ = p.collides;
    world_.SetGravity({p.gravity.x, p.gravity.y});
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

// Bit b of row a decides: for layers 3 and 5 that is bit 5 of row 3. Only row a is read, so the
// answer is independent of argument order only while both tables are symmetric. Layers outside 0
// to 31 don't collide, which also keeps the shift and the index in range.
bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    if (!((projectMatrix_[static_cast<std::size_t>(a)] >> b) & 1u)) return false;
    return !((ignored_[static_cast<std::size_t>(a)] >> b) & 1u);
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignored_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Refiltering walks the colliders, so a call that changes nothing has to leave before it.
    if (getIgnoreLayerCollision(a, b) == ignore) return; // the hero calls this every frame in the air
    // Written for both orders to keep the table symmetric: ignoring 3 and 5 sets bit 5 in row 3
    // and bit 3 in row 5.
    auto set = [&](int x, int y) {
        auto& row = ignored_[static_cast<std::size_t>(x)];
        row = ignore ? (row | (1u << y)) : (row & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    refilterLayer(a);
    if (b != a) refilterLayer(b);
}

// Refilter() marks existing contacts for a new ShouldCollide() check. Sleeping colliders have no
// fixture and need none of this: the fixture made on waking is judged by the tables of that
// moment.
void PhysicsWorld::refilterLayer(int layer) {
    settle();
    for (Collider* c : colliders_)
        if (c->fixture_ && c->object().layer() == layer) c->fixture_->Refilter();
}

// Looks only at the object's own colliders, since filtering reads the layer of the object a
// collider sits on, not of its parents.
void PhysicsWorld::layerChanged(SceneObject& o) {
    settle();
    for (auto& b : o.behaviours())
        if (auto* c = dynamic_cast<Collider*>(b.get()))
            if (c->fixture_) c->fixture_->Refilter();
}

// Replaces Box2D's default filter, so category and mask bits on fixtures have no effect here; the
// layer tables alone decide.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider* ca = colliderOf(a);
    Collider* cb = colliderOf(b);
    if (!ca || !cb) return false;
    return layersCollide(ca->object().layer(), cb->object().layer());
}

// ---------------------------------------------------------------- bodies and colliders

Rigidbody* PhysicsWorld::findRigidbody(Collider& c, const Rigidbody* arriving) const {
    // Starts at the collider's own object and climbs, so the closest body wins. A rigid body whose
    // body_ is null, such as a sleeping one, is passed over and the search goes on above it.
    for (SceneObject* o = &c.object(); o; o = o->parentObject())
        for (auto& b : o->behaviours())
            if (auto* rb = dynamic_cast<Rigidbody*>(b.get()))
                if (rb->body_ || rb == arriving) return rb;
    return nullptr;
}

std::vector<Collider*> PhysicsWorld::collidersUnder(SceneObject& root) const {
    std::vector<Collider*> out;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // A nonzero worldOrder_ also covers sleeping colliders, which have an order but no
        // fixture; wakeTree() depends on finding them here.
        for (auto& b : o->behaviours())
            if (auto* c = dynamic_cast<Collider*>(b.get()); c && c->worldOrder_) out.push_back(c);
        for (auto& child : o->children()) stack.push_back(child.get());
    }
    // The stack visits children in reverse, so sorting is what restores the order of arrival.
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->worldOrder_ < b->worldOrder_; });
    return out;
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.body_) return;
    // Done before the sleep check and before the pose is read.
    rb.object().markPhysicsPart(false);
    if (rb.object().asleep()) {
        rb.asleep_ = true; // made when its object wakes
        return;
    }
    if (!waiting_.empty()) {
        // Waiting colliders this body takes over join it below, never built static; the others
        // came before it and are built first.
        std::vector<Build> others;
        for (Build& w : waiting_) {
            // Passing rb as the arriving body makes the search accept it although body_ is still
            // null, so a closer existing body still wins over it.
            if (findRigidbody(*w.collider, &rb) == &rb)
                w.collider->waiting_ = false;
            else
                others.push_back(std::move(w));
        }
        // The list must hold only the others before settle() runs, or the colliders being taken
        // over would be built static after all.
        waiting_ = std::move(others);
        settle();
    }
    makeBody(rb);
    // Colliders below that were static (or held by a body further up) now belong to this one;
    // only the new body's own tree can change hands.
    for (Collider* c : collidersUnder(rb.object()))
        if (findRigidbody(*c) != c->rigidbody_) {
            // attach() searches for the owner again, so this pair of calls is what moves a
            // collider to its new body. For one taken from the waiting list, detach() finds
            // nothing to remove.
            detach(*c);
            attach(*c);
        }
    // Creating a fixture with density makes Box2D recompute the body's mass, so the configured
    // mass is applied after the fixtures are in.
    rb.setMass(rb.mass);
    rb.setGravityScale(rb.gravityScale);
}

void PhysicsWorld::makeBody(Rigidbody& rb) {
    b2BodyDef def;
    def.type = toB2(rb.bodyType);
    b2Transform pose = poseOf(rb.object());
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.fixedRotation = rb.freezeRotation;
    // Velocities saved while there was no body become the starting velocities; the angular one is
    // held in degrees per second and Box2D wants radians.
    def.linearVelocity = {rb.pendingVelocity_.x, rb.pendingVelocity_.y};
    def.angularVelocity = rb.pendingAngular_ * kDegToRad;
    rb.body_ = world_.CreateBody(&def);
    // Records the pose just used as current, so the next syncToBodies() doesn't take the new body
    // for one that code has moved.
    rb.syncedVersion_ = rb.object().transform().version();
    bodies_.push_back(&rb);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    rb.asleep_ = false;
    if (!rb.body_) return;
    settle();
    // Read while the body still exists, so that a body made again later starts with this velocity.
    rb.pendingVelocity_ = rb.velocity();
    // Every collider it holds, in the order they came into the world: also one whose object was moved
    // out from under it since the last step, whose fixture would otherwise go down with the body.
    std::vector<Collider*> held = rb.parts_;
    std::sort(held.begin(), held.end(), [](Collider* a, Collider* b) { return a->worldOrder_ < b->worldOrder_; });
    // Destroying a Box2D body destroys its fixtures too. Detaching first clears each collider's
    // fixture pointer instead of leaving it dangling.
    for (Collider* c : held) detach(*c);
    world_.DestroyBody(rb.body_);
    // Must be null before the colliders are attached again, or findRigidbody() would hand them
    // back to the body just destroyed.
    rb.body_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    for (Collider* c : held) attach(*c); // they fall back to a body above, or become static
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.worldOrder_) return; // already in
    c.object().markPhysicsPart(false); // before its pose is taken: a move from here on is counted
    // Counting starts at 1, which leaves 0 free to mean "not in the world".
    c.worldOrder_ = ++colliderCounter_;
    if (c.object().asleep()) {
        c.asleep_ = true; // built when its object wakes
        return;
    }
    colliders_.push_back(&c);
    Rigidbody* rb = findRigidbody(c);
    if (!rb) {
        // Pose and shape are captured now, though the fixture is created later, so a move made in
        // between shows up as a version difference at the next sync.
        waiting_.push_back(prepare(c, nullptr));
        c.waiting_ = true;
        return;
    }
    settle();
    Build b = prepare(c, rb);
    make(b);
}

void PhysicsWorld::removeCollider(Collider& c) {
    // Builds this collider too if it was waiting, so no queued Build is left holding a pointer to
    // it.
    settle();
    c.asleep_ = false;
    // Slept pairs hold raw collider pointers that wakeTree() follows, so those naming this
    // collider must go with it.
    auto involves = [&](const SleptPair& p) { return p.pair.first == &c || p.pair.second == &c; };
    if (!slept_.empty()) std::erase_if(slept_, involves);
    if (!rejoining_.empty()) std::erase_if(rejoining_, involves);
    detach(c);
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    c.worldOrder_ = 0;
}

PhysicsWorld::Build PhysicsWorld::prepare(Collider& c, Rigidbody* rb) const {
    Build b;
    b.collider = &c;
    b.rigidbody = rb;
    SceneObject* holder = rb ? &rb->object() : &c.object();
    if (!rb) {
        b.staticBody.type = b2_staticBody;
        b2Transform pose = poseOf(c.object());
        b.staticBody.position = pose.p;
        b.staticBody.angle = pose.q.GetAngle();
    }
    // The collider in its holder's frame, scale included. With an unrotated body at (10, 0) and a
    // collider at (12, 1) scaled by 2, this gives a = d = 2, tx = 2, ty = 1. For a static collider
    // the holder is its own object, so mostly scale is left.
    Affine2 rel = bodyFrame(*holder).inverse() * c.object().transform().worldMatrix();
    b2Shape* shape = nullptr;
    c.makeShape(rel, shape, b.poly, b.circle);
    // Remembered as a flag rather than a pointer: a Build is moved between vectors, and a pointer
    // to its poly or circle would still refer to the old place. make() sets the shape pointer at
    // the last moment.
    b.isCircle = shape == &b.circle;
    b.fixture.isSensor = c.isTrigger;
    b.fixture.friction = c.friction;
    b.fixture.restitution = c.bounciness;
    b.fixture.density = 1.0f;
    b.fixture.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b.relative[0] = rel.a, b.relative[1] = rel.b, b.relative[2] = rel.c;
    b.relative[3] = rel.d, b.relative[4] = rel.tx, b.relative[5] = rel.ty;
    b.version = c.object().transform().version();
    return b;
}

void PhysicsWorld::make(Build& b) {
    Collider& c = *b.collider;
    Rigidbody* rb = b.rigidbody;
    // With a rigid body the fixture joins that body, which must exist by now; otherwise the
    // collider gets a static body of its own.
    b2Body* body = rb ? rb->body_ : (c.ownBody_ = world_.CreateBody(&b.staticBody));
    b.fixture.shape = b.isCircle ? static_cast<b2Shape*>(&b.circle) : &b.poly;
    c.fixture_ = body->CreateFixture(&b.fixture);
    c.rigidbody_ = rb;
    if (rb)
        rb->parts_.push_back(&c);
    else
        c.object().markPhysicsPart(true);
    // The matrix the shape was built from; syncToBodies() compares against it to see whether the
    // shape is out of date.
    std::copy(b.relative, b.relative + 6, c.builtRelative_);
    c.syncedVersion_ = b.version;
    // The new fixture made Box2D recompute the mass from density, so the configured one is put
    // back.
    if (rb) rb->setMass(rb->mass);
}

void PhysicsWorld::buildWaiting() {
    // Taken out of the member first, so a settle() reached during the loop finds an empty list and
    // doesn't build them twice.
    std::vector<Build> waiting = std::move(waiting_);
    waiting_.clear();
    for (Build& b : waiting) {
        b.collider->waiting_ = false;
        make(b);
    }
}

// Takes pose, shape and owner as they are now. The collider must have no fixture, since the old
// pointers are overwritten.
void PhysicsWorld::attach(Collider& c) {
    Build b = prepare(c, findRigidbody(c));
    make(b);
}

// Removes the fixture and any body of its own but leaves worldOrder_ and the colliders_ entry
// alone, so attach() can follow and the collider keeps its place in the order.
void PhysicsWorld::detach(Collider& c) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_); // ends its contacts (trigger exits are queued)
        c.fixture_ = nullptr;
        // Removing a fixture also recomputes the mass from what remains, so the configured value
        // is applied again.
        if (c.rigidbody_ && c.rigidbody_->body_ == body && !c.ownBody_) c.rigidbody_->setMass(c.rigidbody_->mass);
    }
    if (c.ownBody_) {
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (c.rigidbody_) std::erase(c.rigidbody_->parts_, &c);
    c.rigidbody_ = nullptr;
}

std::vector<Collider*> PhysicsWorld::colliders() const { return colliders_; }

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncToBodies() {
    settle();
    // Bodies are few: each is looked at (one below a body that moved is out of step too).
    for (Rigidbody* rb : bodies_) {
        auto v = rb->object().transform().version();
        if (v == rb->syncedVersion_) continue;
        b2Transform pose = poseOf(rb->object());
        rb->body_->SetTransform(pose.p, pose.q.GetAngle());
        // SetTransform() doesn't wake a sleeping body, and a body left asleep would hang where it
        // was put.
        rb->body_->SetAwake(true);
        rb->syncedVersion_ = v;
    }
    // Only a move of an object that carries a collider (its own or one below it) can put one out
    // of step with its object; most steps have none.
    std::vector<Collider*> rebuild;
    if (Transform::physicsMoves() != collidersInStepAt_)
        for (Collider* c : colliders_) {
            auto v = c->object().transform().version();
            if (v == c->syncedVersion_) continue;
            c->syncedVersion_ = v;
            // A static collider's own body follows the object, so a plain move or turn is finished
            // here; the comparison below then finds a difference only if the scale or skew
            // changed.
            if (c->ownBody_) {
                b2Transform pose = poseOf(c->object());
                c->ownBody_->SetTransform(pose.p, pose.q.GetAngle());
                wakeAround(*c);
            }
            SceneObject* holder = c->bodyObject();
            Affine2 rel = bodyFrame(*holder).inverse() * c->object().transform().worldMatrix();
            const float now[6] = {rel.a, rel.b, rel.c, rel.d, rel.tx, rel.ty};
            bool differs = false, mirrorOnly = true;
            // The 1e-5 tolerance absorbs rounding from the inverse and the product, which would
            // otherwise cause needless rebuilds.
            for (int i = 0; i < 6; ++i)
                if (std::abs(now[i] - c->builtRelative_[i]) > 1e-5f) {
                    differs = true;
                    // Elements 0 and 2 are the matrix's x column. Scale x going from 1 to -1 on an
                    // unrotated collider turns a from 1 to -1: the difference is 2 but the sum is
                    // 0, so it counts as flipped. A change in any other element rules out a pure
                    // mirror.
                    bool flipped = (i == 0 || i == 2) && std::abs(now[i] + c->builtRelative_[i]) <= 1e-5f;
                    if (!flipped) mirrorOnly = false;
                }
            if (!differs) continue;
            if (mirrorOnly && c->symmetricInX()) {
                // Mirrored on its own x axis (a walker turning): the very same shape, nothing to rebuild.
                std::copy(now, now + 6, c->builtRelative_);
                continue;
            }
            rebuild.push_back(c);
        }
    for (Collider* c : rebuild) {
        if (c->fixture_) {
            // The list belongs to the body and covers all its fixtures, so contacts of other
            // colliders on the same body are skipped.
            for (b2ContactEdge* ce = c->fixture_->GetBody()->GetContactList(); ce; ce = ce->next) {
                b2Contact* k = ce->contact;
                if (!k->IsTouching() || (k->GetFixtureA() != c->fixture_ && k->GetFixtureB() != c->fixture_)) continue;
                Pair p = pairOf(colliderOf(k->GetFixtureA()), colliderOf(k->GetFixtureB()));
                // When both colliders of a pair are rebuilt, the pair can be met twice; it is
                // stored once because a new begin erases a single entry.
                if (p.first && p.second && std::find(carried_.begin(), carried_.end(), p) == carried_.end())
                    carried_.push_back(p);
            }
        }
        // detach() triggers EndContact() at once, and this flag tells queue() to hold those ends
        // back until the step has shown whether the pair touches again.
        rebuilding_ = true;
        detach(*c);
        rebuilding_ = false;
        attach(*c);
    }
    collidersInStepAt_ = Transform::physicsMoves();
}

// A resting body sleeps and would not notice a static collider moved onto it: wake what is near.
void PhysicsWorld::wakeAround(Collider& c) {
    if (!c.fixture_) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            // True keeps the query going, so each fixture it meets gets its body woken.
            return true;
        }
    } waker;
    b2AABB box;
    c.fixture_->GetShape()->ComputeAABB(&box, c.fixture_->GetBody()->GetTransform(), 0);
    box.lowerBound -= b2Vec2(0.1f, 0.1f);
    box.upperBound += b2Vec2(0.1f, 0.1f);
    world_.QueryAABB(&waker, box);
}

void PhysicsWorld::syncFromBodies() {
    // Read before the writes below, which may advance the counter themselves; afterwards the
    // world's own moves couldn't be told from those made by code.
    const bool inStep = collidersInStepAt_ == Transform::physicsMoves();
    bool staticMoved = false;
    for (Rigidbody* rb : bodies_) {
        b2Body* b = rb->body_;
        // A sleeping body hasn't moved, and a static one is placed by its transform, never the
        // other way round.
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = rb->object().transform();
        Vec3 old = t.position();
        b2Vec2 p = b->GetPosition();
        bool moved = false;
        // Compared exactly, so an object that stayed put isn't written and its version doesn't
        // change. z is kept, as Box2D knows only x and y.
        if (p.x != old.x || p.y != old.y) {
            t.setPosition({p.x, p.y, old.z});
            moved = true;
        }
        if (!rb->freezeRotation) {
            float deg = b->GetAngle() / kDegToRad;
            if (deg != t.rotation()) {
                t.setRotation(deg);
                moved = true;
            }
        }
        // Taken after the writes, or the next step would treat the simulation's own result as a
        // move by code.
        rb->syncedVersion_ = t.version();
        if (moved && rb->object().staticColliderBelow()) staticMoved = true;
    }
    // Colliders held by moved bodies moved with them: nothing to rebuild. A static collider below
    // a moved body follows it at the next step.
    for (Rigidbody* rb : bodies_)
        for (Collider* c : rb->parts_) c->syncedVersion_ = c->object().transform().version();
    // If code moved a collider since the last sync, or a static one was carried along, the old
    // stamp stays and the next syncToBodies() goes through the colliders. Otherwise the moves just
    // made are accepted as in step and that pass is skipped.
    if (inStep && !staticMoved) collidersInStepAt_ = Transform::physicsMoves();
}

void PhysicsWorld::step(float dt) {
    syncToBodies();
    // Armed just before the simulation, so a pair gets one full step in which to report a begin
    // before it is taken as parted.
    for (SleptPair& p : rejoining_) p.armed = true;
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    if (!rejoining_.empty()) expireSleptPairs();
    // Carried pairs that did not touch again after the rebuild have ended after all.
    for (auto& [pair, event] : heldEnds_)
        if (std::find(carried_.begin(), carried_.end(), pair) != carried_.end()) events_.push_back(event);
    heldEnds_.clear();
    carried_.clear();
    // Poses are written back before delivery, so a behaviour told of a contact finds its object
    // where the step left it.
    syncFromBodies();
    deliver();
}

void PhysicsWorld::queue(b2Contact* contact, bool begin) {
    if (quiet_) return;
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (begin && !rejoining_.empty()) {
        Pair p = pairOf(a, b);
        auto it = std::find_if(rejoining_.begin(), rejoining_.end(), [&](const SleptPair& s) { return s.pair == p; });
        if (it != rejoining_.end()) {
            rejoining_.erase(it); // they touched when one went to sleep: the contact goes on
            return;
        }
    }
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Solid contacts report only their start; there is no event kind for their end.
    if (!trigger && !begin) return;
    Event e;
    e.kind = trigger ? (begin ? Event::TriggerBegin : Event::TriggerEnd) : Event::CollisionBegin;
    // Weak references, because a collider may be destroyed between queueing and delivery.
    e.a = a->weak_from_this();
    e.b = b->weak_from_this();
    if (!carried_.empty()) {
        Pair p = pairOf(a, b);
        auto it = std::find(carried_.begin(), carried_.end(), p);
        if (it != carried_.end()) {
            // Only ends caused by the rebuild itself are held. step() sends them later if the pair
            // is still in carried_, and drops them if a begin has erased it.
            if (!begin && rebuilding_) {
                heldEnds_.push_back({p, e});
                return;
            }
            if (begin) {
                carried_.erase(it); // touching again: the contact goes on, nothing to tell
                return;
            }
        }
    }
    if (!trigger) {
        b2WorldManifold wm;
        // Box2D's normal points from fixture A to fixture B; deliver() turns it round for one of
        // the two sides.
        contact->GetWorldManifold(&wm);
        e.normal = {wm.normal.x, wm.normal.y};
        // BeginContact() runs before the solver, so these are still the velocities of approach. If
        // B falls at (0, -5) onto a resting A, the stored value is (0, -5).
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        e.relativeVelocity = {vb.x - va.x, vb.y - va.y};
    }
    events_.push_back(e);
}

void PhysicsWorld::BeginContact(b2Contact* contact) { queue(contact, true); }
void PhysicsWorld::EndContact(b2Contact* contact) { queue(contact, false); }

void PhysicsWorld::deliver() {
    if (events_.empty()) return;
    // Moved out so that a callback which changes the world can queue new events without disturbing
    // this loop; they go out with a later delivery.
    auto events = std::move(events_);
    events_.clear();
    auto send = [&](const Event& e, Collider& self, Collider& other, Vec2 normal, Vec2 relVel) {
        Contact contact;
        contact.otherCollider = &other;
        contact.normal = normal;
        contact.relativeVelocity = relVel;
        contact.other = e.kind == Event::CollisionBegin ? other.bodyObject()->ref() : other.object().ref();
        auto toObject = [&](SceneObject& o) {
            if (o.destroyed()) return;
            auto behaviours = o.behaviours();
            for (auto& b : behaviours) {
                // Checked again before each behaviour, since the callback of the previous one may
                // have switched the object off.
                if (!o.activeInHierarchy()) return;
                if (!b->awoken() || b->isDestroyed()) continue;
                switch (e.kind) {
                case Event::CollisionBegin:
                    engine_.dispatch("onCollisionEnter", b.get(), [&] { b->onCollisionEnter(contact); });
                    break;
                case Event::TriggerBegin:
                    engine_.dispatch("onTriggerEnter", b.get(), [&] { b->onTriggerEnter(contact); });
                    break;
                case Event::TriggerEnd:
                    engine_.dispatch("onTriggerExit", b.get(), [&] { b->onTriggerExit(contact); });
                    break;
                }
            }
        };
        SceneObject& own = self.object();
        toObject(own);
        SceneObject* body = self.bodyObject();
        // When collider and body share an object, it has been told already.
        if (body && body != &own) toObject(*body);
    };
    for (auto& e : events) {
        // The locks keep both colliders alive through both sends, even if the first callback
        // destroys one. An event whose collider is already gone is dropped.
        auto a = std::static_pointer_cast<Collider>(e.a.lock());
        auto b = std::static_pointer_cast<Collider>(e.b.lock());
        if (!a || !b) continue;
        // Each side gets a normal pointing from the other towards itself and the other's velocity
        // relative to its own. With A below B and a stored normal of (0, 1), A receives (0, -1)
        // and B receives (0, 1).
        send(e, *a, *b, e.normal * -1.0f, e.relativeVelocity);
        send(e, *b, *a, e.normal, e.relativeVelocity * -1.0f);
    }
}

// ---------------------------------------------------------------- sleep

namespace {
// Parents come before children, and rigid bodies without a body are included; callers filter by
// body_.
void collectBodies(SceneObject& o, std::vector<Rigidbody*>& out) {
    for (auto& b : o.behaviours())
        if (auto* rb = dynamic_cast<Rigidbody*>(b.get())) out.push_back(rb);
    for (auto& c : o.children()) collectBodies(*c, out);
}
} // namespace

void PhysicsWorld::sleepTree(SceneObject& root) {
    settle();
    std::vector<Collider*> held = collidersUnder(root);
    std::vector<Rigidbody*> bodies;
    collectBodies(root, bodies);
    // Those already asleep have no body to take out, and their saved velocities must not be
    // overwritten.
    std::erase_if(bodies, [](Rigidbody* rb) { return !rb->body_; });
    // Parts of its bodies that were moved out from under them stay in the world on their own.
    std::vector<Collider*> strays;
    for (Rigidbody* rb : bodies)
        for (Collider* c : rb->parts_)
            if (std::find(held.begin(), held.end(), c) == held.end()) strays.push_back(c);
    // Back to sleep before the step that would have told whether they still touch.
    std::erase_if(rejoining_, [&](SleptPair& p) {
        bool mine = std::find(held.begin(), held.end(), p.pair.first) != held.end() ||
                    std::find(held.begin(), held.end(), p.pair.second) != held.end();
        if (mine) slept_.push_back(std::move(p));
        return mine;
    });
    for (Collider* c : held) {
        if (!c->fixture_) continue;
        for (b2ContactEdge* ce = c->fixture_->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* k = ce->contact;
            if (!k->IsTouching() || (k->GetFixtureA() != c->fixture_ && k->GetFixtureB() != c->fixture_)) continue;
            Collider* a = colliderOf(k->GetFixtureA());
            Collider* b = colliderOf(k->GetFixtureB());
            if (!a || !b) continue;
            Pair p = pairOf(a, b);
            // A contact with both colliders in the tree is met from each side, and a pair moved
            // back from rejoining_ may be listed already.
            if (std::any_of(slept_.begin(), slept_.end(), [&](const SleptPair& s) { return s.pair == p; })) continue;
            SleptPair s;
            s.pair = p;
            s.trigger = k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor();
            // The end is prepared now because the contact is about to vanish; it is sent only for
            // trigger pairs, by expireSleptPairs().
            s.end.kind = Event::TriggerEnd;
            s.end.a = a->weak_from_this();
            s.end.b = b->weak_from_this();
            slept_.push_back(std::move(s));
        }
    }
    // Set only after the touching pairs are recorded, as removing fixtures makes Box2D report
    // their ends.
    quiet_ = true;
    for (Collider* c : strays) detach(*c);
    for (Collider* c : held) {
        detach(*c);
        c->asleep_ = true;
    }
    quiet_ = false;
    std::erase_if(colliders_, [](Collider* c) { return c->asleep_; });
    for (Rigidbody* rb : bodies) {
        // Read before the body is destroyed; makeBody() starts from these values on waking.
        rb->pendingVelocity_ = rb->velocity();
        rb->pendingAngular_ = rb->angularVelocity();
        world_.DestroyBody(rb->body_);
        rb->body_ = nullptr;
        rb->asleep_ = true;
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    }
    // Has to wait until the bodies are gone, so the owner search can't pick one of them.
    for (Collider* c : strays) attach(*c);
}

void PhysicsWorld::wakeTree(SceneObject& root) {
    settle();
    std::vector<Rigidbody*> bodies;
    collectBodies(root, bodies);
    // Bodies come back before colliders, so attach() finds them as owners instead of building
    // static bodies.
    for (Rigidbody* rb : bodies)
        if (rb->asleep_ && !rb->body_) {
            rb->asleep_ = false;
            makeBody(*rb);
        }
    auto before = [](Collider* a, Collider* b) { return a->worldOrder_ < b->worldOrder_; };
    for (Collider* c : collidersUnder(root)) {
        if (!c->asleep_) continue;
        c->asleep_ = false;
        // Inserted by worldOrder_ rather than appended, which keeps the list in order of arrival:
        // waking number 2 among 1, 3 and 5 gives 1, 2, 3, 5.
        colliders_.insert(std::lower_bound(colliders_.begin(), colliders_.end(), c, before), c);
        attach(*c);
    }
    std::erase_if(slept_, [&](SleptPair& p) {
        // The partner may still be asleep in another tree; the pair then stays in slept_ until
        // that one wakes.
        if (!p.pair.first->fixture_ || !p.pair.second->fixture_) return false;
        p.armed = false;
        rejoining_.push_back(std::move(p));
        return true;
    });
    // Also reaches bodies without any collider, whose mass make() had no occasion to set.
    for (Rigidbody* rb : bodies)
        if (rb->body_) {
            rb->setMass(rb->mass);
            rb->setGravityScale(rb->gravityScale);
        }
}

// Pairs both back in the world for a whole step without touching again have parted while asleep.
void PhysicsWorld::expireSleptPairs() {
    std::erase_if(rejoining_, [&](const SleptPair& p) {
        // With either collider destroyed there is nobody to tell, so the pair is dropped silently.
        if (p.end.a.expired() || p.end.b.expired()) return true;
        if (!p.armed) return false;
        // Solid pairs just disappear, as their ends are never reported.
        if (p.trigger) events_.push_back(p.end);
        return true;
    });
}

// ---------------------------------------------------------------- queries

namespace {
// SetAsBox() takes half extents, so a size of (2, 1) becomes 1 and 0.5. The absolute value accepts
// negative sizes, and the 0.001 minimum keeps a zero size from making a degenerate polygon.
b2PolygonShape queryBox(Vec2 center, Vec2 size, float angleDegrees) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::abs(size.x) / 2, 0.001f), std::max(std::abs(size.y) / 2, 0.001f), {center.x, center.y},
                 angleDegrees * kDegToRad);
    return box;
}

struct OverlapQuery : b2QueryCallback {
    const PhysicsWorld* world;
    b2PolygonShape box;
    LayerMask mask;
    std::vector<Collider*>* all = nullptr; // every one found, or only the first
    Collider* first = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Collider* c = colliderOf(f);
        if (!c || !mask.contains(c->object().layer())) return true;
        // The box already carries its centre and angle in its vertices, so it is tested with an
        // identity transform.
        b2Transform identity;
        identity.SetIdentity();
        // The broad phase compares only enlarged bounding boxes, so each candidate needs this
        // exact shape test.
        if (!b2TestOverlap(f->GetShape(), 0, &box, 0, f->GetBody()->GetTransform(), identity)) return true;
        if (!first) first = c;
        // False stops the query at the first match, which is whichever the broad phase yields
        // first, not the nearest.
        if (!all) return false;
        all->push_back(c);
        return true;
    }
};
} // namespace

Collider* PhysicsWorld::overlap(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask, std::vector<Collider*>* all) {
    settle();
    OverlapQuery q;
    q.world = this;
    q.box = queryBox(center, size, angleDegrees);
    q.mask = mask;
    q.all = all;
    b2AABB aabb;
    b2Transform identity;
    identity.SetIdentity();
    q.box.ComputeAABB(&aabb, identity, 0);
    world_.QueryAABB(&q, aabb);
    return q.first;
}

std::vector<Collider*> PhysicsWorld::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    std::vector<Collider*> found;
    overlap(center, size, angleDegrees, mask, &found);
    return found;
}

Collider* PhysicsWorld::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    return overlap(center, size, angleDegrees, mask, nullptr);
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    settle();
    struct Cb : b2RayCastCallback {
        LayerMask mask;
        RaycastHit hit;
        // Fractions run from 0 to 1, so any real hit beats this starting value.
        float best = 2.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider* c = colliderOf(f);
            // Returning -1 makes Box2D ignore the fixture and go on with the ray unshortened;
            // triggers are passed through this way.
            if (!c || !mask.contains(c->object().layer()) || f->IsSensor()) return -1.0f;
            if (fraction < best) {
                best = fraction;
                hit.collider = c;
                hit.point = {p.x, p.y};
                hit.normal = {n.x, n.y};
            }
            // Shortens the ray to this hit, so later reports can only be as near or nearer. Box2D
            // gives no order, hence the comparison with best.
            return fraction;
        }
    } cb;
    cb.mask = mask;
    float len = direction.length();
    // Returns an empty hit, and prevents both the division by zero below and a ray without length.
    if (len == 0 || distance <= 0) return {};
    Vec2 d = direction * (1.0f / len);
    b2Vec2 p1{origin.x, origin.y}, p2{origin.x + d.x * distance, origin.y + d.y * distance};
    world_.RayCast(&cb, p1, p2);
    // The fraction is of the full ray, so 0.25 on a ray of 8 gives a distance of 2.
    if (cb.hit.collider) cb.hit.distance = cb.best * distance;
    return cb.hit;
}

} // namespace engine
