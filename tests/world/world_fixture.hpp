#pragma once
// A small level for the world and effects tests: the game's real project settings and templates,
// an empty scene, and helpers that put boxes and bodies in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "support/scratch.hpp"

namespace world_testing {

using engine::BodyType;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct BoxSpec {
    std::string tag = "Untagged";
    int layer = 0;
    bool body = false; // a rigid body of its own
    BodyType type = BodyType::Dynamic;
    float gravity = 1.0f;
    bool trigger = false;
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch.write("scenes/Test.json", R"({"name": "Test", "objects": []})");
        engine::AssetPaths paths = scratch.assets();
        engine::AssetPaths game; // the game's own assets, after the scratch folder
        for (auto& root : game.roots())
            paths.addRoot(root);
        e = std::make_unique<engine::Engine>(paths);
        e->loadProject();
        e->loadSceneFileNow("scenes/Test.json");
    }

    SceneObject& object(const std::string& name, Vec3 pos = {}, SceneObject* parent = nullptr) {
        SceneObject& o = e->createObject(name, parent);
        o.transform().setPosition(pos);
        return o;
    }

    SceneObject& box(const std::string& name, Vec3 pos, Vec2 size, const BoxSpec& spec = {}) {
        SceneObject& o = object(name, pos);
        o.tag = spec.tag;
        o.setLayer(spec.layer);
        if (spec.body) {
            auto& rb = o.addBehaviour<engine::Rigidbody>();
            rb.setBodyType(spec.type);
            rb.setGravityScale(spec.gravity);
            rb.freezeRotation = true;
        }
        auto& c = o.addBehaviour<engine::BoxCollider>();
        c.size = size;
        c.isTrigger = spec.trigger;
        e->physics().removeCollider(c); // rebuild with the size just set
        e->physics().addCollider(c);
        return o;
    }

    void frames(int n) { testing_support::runFrames(*e, n); }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int countNamed(const std::string& name) const {
        int n = 0;
        for (auto* o : e->allObjects())
            if (o->name == name && !o->destroyed()) ++n;
        return n;
    }

    testing_support::Scratch scratch;
    std::unique_ptr<engine::Engine> e;
};

} // namespace world_testing
