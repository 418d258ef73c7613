#pragma once
// The level-end marker: the hero reaching it completes the level and leaves the scene.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class LevelComplete : public engine::Behaviour {
  public:
    void onTriggerEnter(const engine::Contact& contact) override;
    void ShowLevelCompleteMenu();

    static void reflect(engine::Reflect<LevelComplete>& r);
};
