/*
 * Checks that contacts survive when a collider's shape is built anew while it touches something.
 * The fixture starts an engine on an empty scene, and its helper makes objects whose probes write
 * what happens to them into a shared journal, as lines such as "walker.triggerEnter:zone". The
 * tests run frames, mirror or shrink a walker, then count those lines, so a contact that was
 * dropped and found again shows as a count of two.
 */
#include <gtest/gtest.h>

#include <algorithm>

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

// A collider whose shape is rebuilt (a walker turning mirrors its scale) keeps its contacts.
class Rebuild : public ::testing::Test {
  protected:
    // Also called by hand for each round of a test's loop: the emptied journal and the fresh scene
    // keep the expected counts at 1 in the second round too.
    void SetUp() override {
        journal().clear();
        scratch.project({"A"});
        scratch.write("scenes/A.json", R"({"objects": []})");
        e = scratch.engine();
        e->loadSceneNow("A");
    }
    SceneObject& box(const std::string& name, Vec3 pos, bool trigger, bool dynamic, bool polygon = false) {
        SceneObject& o = e->createObject(name);
        o.transform().setPosition(pos);
        o.addBehaviour<probes::Probe>().label = name;
        if (dynamic) {
            auto& rb = o.addBehaviour<Rigidbody>();
            // With no gravity and no turning, the walker's contacts change through what the test
            // does to its transform.
            rb.setGravityScale(0);
            rb.freezeRotation = true;
        }
        Collider* c = nullptr;
        if (polygon) {
            auto& p = o.addBehaviour<PolygonCollider>();
            p.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            c = &p;
        } else {
            c = &o.addBehaviour<BoxCollider>();
        }
        c->isTrigger = trigger;
        e->physics().removeCollider(*c); // rebuild as set
        e->physics().addCollider(*c);
        return o;
    }
    void mirrorAgainstWallAndZone(bool polygon);
    int count(const std::string& s) const {
        return static_cast<int>(std::count(journal().begin(), journal().end(), s));
    }
    Scratch scratch;
    std::unique_ptr<Engine> e;
};

TEST_F(Rebuild, MirroringABodyThatTouchesSomethingReportsNoNewBegin) {
    // A box keeps its shape when mirrored; a polygon is rebuilt, and keeps its contacts all the same.
    for (bool polygon : {false, true}) {
        SetUp();
        mirrorAgainstWallAndZone(polygon);
    }
}

void Rebuild::mirrorAgainstWallAndZone(bool polygon) {
    box("wall", {0.9f, 0, 0}, false, false);
    SceneObject& w = box("walker", {0, 0, 0}, false, true, polygon);
    box("zone", {0, 0, 0}, true, false);
    runFrames(*e, 2);
    EXPECT_EQ(count("walker.collision:wall"), 1);
    EXPECT_EQ(count("walker.triggerEnter:zone"), 1);
    for (int i = 0; i < 4; ++i) {
        Vec3 s = w.transform().localScale();
        // Each pass flips the sign of x, so after four the scale is back where it began.
        w.transform().setLocalScale({-s.x, s.y, s.z});
        runFrames(*e, 1);
    }
    EXPECT_EQ(count("walker.collision:wall"), 1) << polygon;
    EXPECT_EQ(count("walker.triggerEnter:zone"), 1) << polygon;
    EXPECT_EQ(count("walker.triggerExit:zone"), 0) << polygon;
}

TEST_F(Rebuild, ARebuildThatEndsAnOverlapStillReportsTheExit) {
    SceneObject& w = box("walker", {0, 0, 0}, false, true);
    box("zone", {0, 0, 0}, true, false);
    runFrames(*e, 2);
    // Shrunk to nothing near its centre and moved away in the same frame.
    w.transform().setLocalScale({-0.1f, 0.1f, 1});
    w.transform().setPosition({5, 0, 0});
    runFrames(*e, 2);
    // The exit must come although the shape that began the overlap is gone.
    EXPECT_EQ(count("walker.triggerExit:zone"), 1);
    EXPECT_EQ(count("walker.triggerEnter:zone"), 1);
}

} // namespace
