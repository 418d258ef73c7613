/*
 * Counts the copies a spawner has made after a known number of frames, to pin the pause between
 * launches. The inactive template shares its name with the copies, so it is left out by its
 * address.
 */
#include "world/fish_spawner.hpp"

#include "world/world_fixture.hpp"

using namespace world_testing;

namespace {

class Spawner : public WorldTest {
  protected:
    FishSpawner& spawner(float delay) {
        SceneObject& fish = object("fish", {0, -50, 0});
        fish.setActive(false); // a stand-in template
        fishTemplate = &fish;
        SceneObject& s = object("spawner", {3, -2, 0});
        auto& f = s.addBehaviour<FishSpawner>();
        f.fish = fish.ref();
        f.spawnDelay = delay;
        return f;
    }
    int copies() const {
        int n = 0;
        for (auto* o : e->allObjects())
            if (o->name == "fish" && o != fishTemplate) ++n;
        return n;
    }
    SceneObject* fishTemplate = nullptr;
};

TEST_F(Spawner, OneFishAtOnceThenOneEverySpawnDelayPlusUpToAFrame) {
    FishSpawner& f = spawner(0.5f);
    frames(1);
    EXPECT_EQ(copies(), 1);
    EXPECT_FALSE(f.canSpawn);
    // Frame 30 is only 0.5 s in, so the second fish is not out yet; by frame 33 it must be.
    frames(29);
    EXPECT_EQ(copies(), 1);
    frames(3);
    EXPECT_EQ(copies(), 2);
    frames(30);
    EXPECT_EQ(copies(), 3);
    // Copies appear at the spawner, not at the template's height of -50.
    for (auto* o : e->allObjects()) {
        if (o->name == "fish" && o != fishTemplate) {
            EXPECT_EQ(o->transform().position(), Vec3(3, -2, 0));
        }
    }
}

TEST_F(Spawner, WithSpawnDelayZeroLaunchesOneFishPerFrame) {
    // No delay still means one launch per frame, not several.
    spawner(0);
    frames(10);
    EXPECT_EQ(copies(), 10);
}

} // namespace
