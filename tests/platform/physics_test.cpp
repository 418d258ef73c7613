/*
 * Runs the physics world inside a real engine and checks what game code sees of it: positions,
 * velocities, overlap queries and contact messages. The fixture loads an empty scene, and its
 * helper builds objects with a probe, an optional body and a box collider. A test then changes
 * transforms or switches, runs frames so that the world steps, and reads the result from the
 * transforms, from the bodies or from the journal the probes share. Several tests depend on
 * whether a frame runs between two changes, so the frame counts are part of what they check.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using probes::journal;
using testing_support::runFrames;
using testing_support::Scratch;

namespace {

class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        // The ignored pair 3 and 4 is read back by the layer test, to show that the project file's
        // pairs reach the world.
        scratch.project({"A"}, R"("collisions": {"ignore": [[3, 4]]})");
        scratch.write("scenes/A.json", R"({"objects": []})");
        e = scratch.engine();
        e->loadSceneNow("A");
    }
    // The body type counts only when hasBody is set; otherwise the object gets no Rigidbody and
    // its collider is static. The body is added before the collider here, and the opposite order
    // has a test of its own.
    SceneObject& box(const std::string& name, Vec3 pos, Vec2 size, bool trigger, int layer = 0,
                     BodyType body = BodyType::Static, bool hasBody = false) {
        SceneObject& o = e->createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(pos);
        auto& p = o.addBehaviour<probes::Probe>();
        p.label = name;
        if (hasBody) {
            auto& rb = o.addBehaviour<Rigidbody>();
            rb.setBodyType(body);
            rb.freezeRotation = true;
        }
        auto& c = o.addBehaviour<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        // Size and trigger flag are written after the collider has been added, so the world has to
        // be told to take them up.
        c.refresh();
        return o;
    }
    // Tells whether a line was written, not how often, so a message that came twice passes as
    // well.
    bool noted(const std::string& s) const { return std::find(journal().begin(), journal().end(), s) != journal().end(); }
    Scratch scratch;
    std::unique_ptr<Engine> e;
};

TEST_F(Physics, AContinuousForceChangesTheVelocityByForceOverMassTimesOneStepAtTheNextStep) {
    SceneObject& o = e->createObject("body");
    auto& rb = o.addBehaviour<Rigidbody>();
    rb.setGravityScale(0);
    rb.setMass(2.0f);
    rb.addForce({0, 300});
    EXPECT_EQ(rb.velocity().y, 0.0f) << "nothing until the step";
    runFrames(*e, 1);
    // A force of 300 on a mass of 2 accelerates by 150, which one fixed step turns into 150 times
    // its length. The second frame adds no force, so a force that was not cleared would show as
    // double the speed.
    EXPECT_FLOAT_EQ(rb.velocity().y, 300.0f / 2.0f * e->fixedDeltaTime());
    runFrames(*e, 1);
    EXPECT_FLOAT_EQ(rb.velocity().y, 300.0f / 2.0f * e->fixedDeltaTime()) << "a force lasts one step";
}

TEST_F(Physics, APauseFreezesPhysics) {
    SceneObject& o = e->createObject("faller");
    o.addBehaviour<Rigidbody>();
    runFrames(*e, 5);
    // Taken after five frames of falling, so the body already has speed: the pause must hold a
    // moving body, not just keep one at rest.
    Vec3 at = o.transform().position();
    e->setTimeScale(0);
    runFrames(*e, 30);
    EXPECT_EQ(o.transform().position(), at);
}

TEST_F(Physics, TriggersTellBothSidesAndPartsOfABodyTellTheBodysObjectToo) {
    SceneObject& hero = box("hero", {0, 3, 0}, {1, 1}, false, 0, BodyType::Dynamic, true);
    SceneObject& feet = e->createObject("feet", &hero);
    // The feet are 0.2 high and centred on the hero's lower edge, so they reach 0.1 below it. That
    // lets them overlap the ground while the hero's own box rests on it.
    feet.transform().setLocalPosition({0, -0.5f, 0});
    auto& fp = feet.addBehaviour<probes::Probe>();
    fp.label = "feet";
    auto& fc = feet.addBehaviour<BoxCollider>();
    fc.isTrigger = true;
    fc.size = {0.8f, 0.2f};
    fc.refresh();
    box("coin", {0, 1.5f, 0}, {0.5f, 0.5f}, true);
    box("ground", {0, -1, 0}, {10, 1}, false);
    // Long enough to fall from 3 through the coin, which spans 1.25 to 1.75, and come to rest with
    // the hero's top at 0.5, clear of the coin, so the exit is reported too.
    runFrames(*e, 90);
    EXPECT_TRUE(noted("coin.triggerEnter:hero")) << "the coin meets the hero's body";
    EXPECT_TRUE(noted("coin.triggerEnter:feet")) << "and the feet: a double count the scenes avoid by layers";
    EXPECT_TRUE(noted("feet.triggerEnter:coin"));
    EXPECT_TRUE(noted("hero.triggerEnter:coin")) << "the feet are part of the hero's body";
    EXPECT_TRUE(noted("feet.triggerEnter:ground"));
    EXPECT_TRUE(noted("hero.collision:ground"));
    EXPECT_TRUE(noted("ground.collision:hero"));
    EXPECT_TRUE(noted("coin.triggerExit:hero"));
    // The ground's top is at -0.5 and the hero's box reaches 0.5 below its centre, so it rests at
    // 0.
    EXPECT_NEAR(hero.transform().position().y, -0.5f + 0.5f, 0.05f) << "resting on the ground";
}

TEST_F(Physics, TheLayerMatrixAndTheRuntimePairSwitch) {
    SceneObject& a = box("a", {0, 2, 0}, {1, 1}, false, 10, BodyType::Dynamic, true);
    box("floor", {0, 0, 0}, {10, 1}, false, 11);
    EXPECT_FALSE(e->physics().layersCollide(3, 4)) << "from the project file";
    e->physics().ignoreLayerCollision(10, 11, true);
    runFrames(*e, 60);
    // The floor spans -0.5 to 0.5, so a unit box centred below -1 is wholly past it and not just
    // sunk in.
    EXPECT_LT(a.transform().position().y, -1.0f) << "fell through";
    e->physics().ignoreLayerCollision(10, 11, false);
    a.transform().setPosition({0, 2, 0});
    // The speed gained in the first fall would otherwise carry into the second drop.
    a.getBehaviour<Rigidbody>()->setVelocity({0, 0});
    runFrames(*e, 60);
    // The floor's top at 0.5 plus half the box's height gives 1.
    EXPECT_NEAR(a.transform().position().y, 1.0f, 0.05f) << "lands again";
}

TEST_F(Physics, OverlapBoxSeesOnlyTheLayersAsked) {
    box("ground", {0, 0, 0}, {4, 1}, false, 6);
    box("deco", {0, 0, 0}, {4, 1}, false, 7);
    runFrames(*e, 1);
    // Ground and deco fill the same place, so the layer mask alone decides which is found. The
    // later queries miss for one reason each: a layer neither box is on, then the right layer at a
    // height of 2, far above the ground's top at 0.5.
    Collider* hit = e->physics().overlapBox({0, 0.55f}, {0.5f, 0.2f}, 360, LayerMask::of({6}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().name, "ground");
    EXPECT_EQ(e->physics().overlapBox({0, 0.55f}, {0.5f, 0.2f}, 0, LayerMask::of({5})), nullptr);
    EXPECT_EQ(e->physics().overlapBox({0, 2}, {0.5f, 0.2f}, 0, LayerMask::of({6})), nullptr);
}

TEST_F(Physics, TransformsMovedByCodeMoveTheirBodiesAndChildrenMoveWithTheirParent) {
    SceneObject& platform = box("platform", {0, 0, 0}, {2, 0.5f}, false, 0, BodyType::Kinematic, true);
    SceneObject& rider = box("rider", {0, 0.8f, 0}, {0.5f, 0.5f}, false, 0, BodyType::Dynamic, true);
    // Without gravity the rider has no motion of its own, so whatever it travels comes from its
    // parent.
    rider.getBehaviour<Rigidbody>()->setGravityScale(0);
    rider.setParent(&platform, true);
    for (int i = 0; i < 30; ++i) {
        platform.transform().translate({0.1f, 0, 0});
        e->runFrame(testing_support::kFrame);
    }
    // Thirty moves of 0.1 add up to 3. The body is read as well as the transform, since the two
    // could drift apart.
    EXPECT_NEAR(platform.getBehaviour<Rigidbody>()->body()->GetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rider.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(rider.getBehaviour<Rigidbody>()->body()->GetPosition().x, 3.0f, 1e-3f);
    // A turn by code turns the body.
    platform.transform().setRotation(45);
    runFrames(*e, 1);
    EXPECT_NEAR(platform.getBehaviour<Rigidbody>()->body()->GetAngle(), 45 * kDegToRad, 1e-4f);
}

TEST_F(Physics, ASwitchedOffColliderLeavesTheWorldAndEndsItsContacts) {
    box("zone", {0, 0, 0}, {2, 2}, true);
    SceneObject& b = box("ball", {0, 0, 0}, {0.5f, 0.5f}, false, 0, BodyType::Dynamic, true);
    b.getBehaviour<Rigidbody>()->setGravityScale(0);
    runFrames(*e, 2);
    EXPECT_TRUE(noted("zone.triggerEnter:ball"));
    b.getBehaviour<BoxCollider>()->setEnabled(false);
    runFrames(*e, 2);
    EXPECT_TRUE(noted("zone.triggerExit:ball"));
    // Ball and zone share the centre, and with every layer asked for, the zone is what must remain
    // to be found there.
    EXPECT_EQ(e->physics().overlapBox({0, 0}, {0.1f, 0.1f}, 0, LayerMask{0xFFFFFFFFu})->object().name, "zone");
}

TEST_F(Physics, AStaticColliderMovedOntoASleepingBodyIsNoticed) {
    // The ground's top is at -0.5, just where the box's lower edge starts, so the box has nowhere
    // to fall and can come to rest.
    box("ground", {0, -1, 0}, {10, 1}, false);
    SceneObject& b = box("resting", {0, 0, 0}, {1, 1}, false, 0, BodyType::Dynamic, true);
    runFrames(*e, 120); // long enough to fall asleep
    // A precondition: with the body still awake, the test would pass without showing anything
    // about sleepers.
    ASSERT_FALSE(b.getBehaviour<Rigidbody>()->body()->IsAwake());
    SceneObject& spike = box("spike", {5, 5, 0}, {0.5f, 0.5f}, true);
    // Lets the spike enter the world far away first, so that what follows is a move and not a new
    // collider. Box2D passes over contacts in which neither body is awake and movable, so the
    // sleeper has to be woken for the overlap to be noticed.
    runFrames(*e, 1);
    spike.transform().setPosition({0, 0, 0});
    runFrames(*e, 2);
    EXPECT_TRUE(noted("spike.triggerEnter:resting"));
}

// A static collider's body goes where its object goes, however the object got there: its parent
// moved by code (one it had when switched on, or one it was given later), or its parent is a body
// that falls.
TEST_F(Physics, StaticCollidersFollowTheirObjectsWhateverMovesThem) {
    enum class Parent { HadFromTheStart, GivenLater, AFallingBody };
    for (Parent kind : {Parent::HadFromTheStart, Parent::GivenLater, Parent::AFallingBody}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SetUp();
        SceneObject& parent = kind == Parent::AFallingBody
                                  ? box("parent", {0, 5, 0}, {0.5f, 0.5f}, true, 0, BodyType::Dynamic, true)
                                  : e->createObject("parent");
        SceneObject& crate = e->createObject("crate", kind == Parent::HadFromTheStart ? &parent : nullptr);
        crate.transform().setPosition({10, 5, 0});
        auto& collider = crate.addBehaviour<BoxCollider>();
        collider.isTrigger = true;
        // In the two later-parent cases the crate stands in the world on its own for these frames,
        // so the new parent meets a collider that is already placed.
        runFrames(*e, 2);
        if (kind != Parent::HadFromTheStart) {
            crate.setParent(&parent, true);
            runFrames(*e, 2);
        }
        // From (10, 5) this shift takes the crate to (13, 3). The falling parent needs no push, as
        // gravity moves it.
        if (kind != Parent::AFallingBody) parent.transform().translate({3, -2, 0});
        runFrames(*e, 30);
        const Vec3 at = crate.transform().position();
        if (kind == Parent::AFallingBody)
            EXPECT_LT(at.y, 4.0f) << "fell with its parent";
        else
            EXPECT_EQ(at, (Vec3{13, 3, 0}));
        // The query box is small, so a body left behind at the crate's old place would be missed.
        EXPECT_EQ(e->physics().overlapBox({at.x, at.y}, {0.1f, 0.1f}, 0, LayerMask{0xFFFFFFFFu}), &collider);
        EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "still a static collider";
    }
}

// A collider moved out from under its body, which is then switched off before the next step: it
// stays in the world, where its object now is, as a static collider.
TEST_F(Physics, AColliderMovedAwayOutlivesItsFormerBody) {
    SceneObject& walker = box("walker", {0, 5, 0}, {0.5f, 0.5f}, true, 0, BodyType::Dynamic, true);
    SceneObject& shield = e->createObject("shield", &walker);
    auto& collider = shield.addBehaviour<BoxCollider>();
    collider.isTrigger = true;
    runFrames(*e, 1);
    // Makes sure the shield really starts as part of the walker's body; otherwise there would be
    // no former body to outlive.
    ASSERT_EQ(collider.attachedRigidbody(), walker.getBehaviour<Rigidbody>());
    SceneObject& shelf = e->createObject("shelf");
    shield.setParent(&shelf, true);
    shield.transform().setPosition({20, 5, 0});
    // No frame runs between the new parent, the move and this switch, so the body goes before a
    // step could have dealt with the move.
    walker.getBehaviour<Rigidbody>()->setEnabled(false);
    runFrames(*e, 2);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    EXPECT_EQ(e->physics().overlapBox({20, 5}, {0.1f, 0.1f}, 0, LayerMask{0xFFFFFFFFu}), &collider);
}

TEST_F(Physics, CollidersSwitchedOnBeforeTheirBodyBecomeItsParts) {
    // As a scene builds a walker: its collider and its foot's come first, the body after them; the
    // world may or may not be used (a query) in between.
    for (bool queried : {false, true}) {
        SCOPED_TRACE(queried ? "queried in between" : "built at once");
        SetUp();
        SceneObject& floor = box("floor", {0, -1, 0}, {40, 1}, false);
        SceneObject& o = e->createObject("walker");
        o.transform().setPosition({0, 3, 0});
        auto& own = o.addBehaviour<BoxCollider>();
        SceneObject& foot = e->createObject("foot", &o);
        // The foot is centred 0.75 below the walker, at 2.25, which is where the query looks for
        // it.
        foot.transform().setLocalPosition({0, -0.75f, 0});
        auto& sole = foot.addBehaviour<BoxCollider>();
        sole.size = {0.5f, 0.5f};
        sole.refresh();
        EXPECT_TRUE(own.inWorld() && sole.inWorld());
        // The floor's, the walker's own and the foot's.
        EXPECT_EQ(e->physics().bodyCount(), 3) << "each static collider has a body of its own";
        if (queried) {
            Collider* hit = e->physics().overlapBox({0, 2.25f}, {0.1f, 0.1f}, 0, LayerMask{0xFFFFFFFFu});
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(&hit->object(), &foot);
        }
        auto& rb = o.addBehaviour<Rigidbody>();
        rb.freezeRotation = true;
        EXPECT_EQ(own.attachedRigidbody(), &rb);
        EXPECT_EQ(sole.attachedRigidbody(), &rb);
        // The Rigidbody takes over both colliders at once, before any frame, so their two static
        // bodies give way to one.
        EXPECT_EQ(e->physics().bodyCount(), 2) << "the floor's and the walker's";
        runFrames(*e, 120);
        // The sole reaches 0.75 + 0.25 = 1 below the walker's centre, and the floor's top is at
        // -0.5, so it stands at 0.5.
        EXPECT_NEAR(o.transform().position().y, -0.5f + 1.0f, 0.05f) << "fell and stands on its foot";
        EXPECT_EQ(floor.getBehaviour<BoxCollider>()->attachedRigidbody(), nullptr);
        // A static collider switched on and off again before the world is used leaves nothing.
        SceneObject& flash = box("flash", {0, 8, 0}, {1, 1}, false);
        flash.getBehaviour<BoxCollider>()->setEnabled(false);
        EXPECT_FALSE(flash.getBehaviour<BoxCollider>()->inWorld());
        EXPECT_EQ(e->physics().bodyCount(), 2);
        EXPECT_EQ(e->physics().overlapBox({0, 8}, {0.1f, 0.1f}, 0, LayerMask{0xFFFFFFFFu}), nullptr);
    }
}

TEST_F(Physics, KinematicSwitchStopsGravity) {
    SceneObject& o = e->createObject("k");
    auto& rb = o.addBehaviour<Rigidbody>();
    rb.setKinematic(true);
    runFrames(*e, 30);
    EXPECT_EQ(o.transform().position().y, 0.0f);
    // Gravity must come back with the switch, so the earlier stillness can't be down to a body
    // that never falls.
    rb.setKinematic(false);
    runFrames(*e, 30);
    EXPECT_LT(o.transform().position().y, -0.5f);
}

} // namespace

// Numbers from a file or a runaway behaviour, finite but far past any real speed: the body
// stays somewhere, the physics goes on, and a shape scaled to nothing at run time still builds.
TEST_F(Physics, HugeSpeedsForcesAndScalesLeaveTheBodiesSomewhere) {
    box("ground", {0, -1, 0}, {40, 1}, false);
    struct Push {
        const char* what;
        Vec2 velocity, force;
        float mass, gravityScale;
    };
    // 3e38 is close to the largest float, so a force of that size over a mass of 1e-30, or a
    // gravity scale of that size times gravity, overflows to infinity unless it is limited on the
    // way.
    for (Push p : {Push{"speed", {3e38f, 3e38f}, {}, 1, 1}, Push{"force", {}, {3e38f, -3e38f}, 1e-30f, 1},
                   Push{"gravity", {}, {}, 3e38f, 3e38f}, Push{"both", {-3e38f, 3e38f}, {3e38f, 3e38f}, 1e-4f, -3e38f}}) {
        SCOPED_TRACE(p.what);
        SceneObject& o = box(p.what, {0, 2, 0}, {1, 1}, false, 0, BodyType::Dynamic, true);
        auto& rb = *o.getBehaviour<Rigidbody>();
        rb.setMass(p.mass);
        rb.setGravityScale(p.gravityScale);
        for (int i = 0; i < 30; ++i) {
            // Set again in each of the 30 frames, so a limit applied just once would not be
            // enough.
            rb.setVelocity(p.velocity);
            rb.addForce(p.force);
            runFrames(*e, 1);
        }
        Vec3 at = o.transform().position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
        EXPECT_TRUE(std::isfinite(rb.velocity().x) && std::isfinite(rb.velocity().y));
        // Clears the start point, so the next case's box doesn't begin inside this one.
        e->destroy(o);
    }
    SceneObject& shrunk = box("shrunk", {0, 5, 0}, {1, 1}, false, 0, BodyType::Dynamic, true);
    // Zero width and almost no height leave the box without a usable area, and the rebuild must
    // cope with that.
    shrunk.transform().setLocalScale({0, 1e-30f, 1});
    shrunk.getBehaviour<BoxCollider>()->refresh();
    runFrames(*e, 2);
    EXPECT_TRUE(std::isfinite(shrunk.transform().position().y));
}
