#pragma once
// Launches a fish, waits `spawnDelay`, launches the next, for ever.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class FishSpawner : public engine::Behaviour {
  public:
    engine::ObjectRef fish; // template
    float spawnDelay = 0;
    bool canSpawn = false;

    void start() override;
    void update() override;
    engine::Sequence SpawnFish();

    static void reflect(engine::Reflect<FishSpawner>& r);
};
