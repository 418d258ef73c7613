#include "world/fish_spawner.hpp"

void FishSpawner::reflect(engine::Reflect<FishSpawner>& r) {
    r.field("fish", &FishSpawner::fish)
        .field("spawnDelay", &FishSpawner::spawnDelay)
        .field("canSpawn", &FishSpawner::canSpawn);
}

ENGINE_BEHAVIOUR(FishSpawner);

void FishSpawner::start() {
    canSpawn = true;
}

void FishSpawner::update() {
    if (canSpawn) startSequence(SpawnFish());
}

// The first two steps run at once when started, so one sequence runs per cycle. A wait, even of
// zero seconds, resumes in a later frame; with no delay the spawner skips it so that it launches
// one fish every frame.
engine::Sequence FishSpawner::SpawnFish() {
    engine().instantiate(*fish, transform().position(), 0.0f, nullptr);
    canSpawn = false;
    if (spawnDelay > 0) co_await engine::wait(spawnDelay);
    canSpawn = true;
}
