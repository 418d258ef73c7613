#pragma once
// The on-screen control panel's button handlers; they forward to the hero found by tag at start.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class HeroesController;

class MobileUIControllers : public engine::Behaviour {
  public:
    void start() override;
    void onDisable() override;
    void MobileMoveLeft();
    void MobileMoveRight();
    void MobileMoveStop();
    // One arrow let go: the other, if a finger still holds it, keeps the hero running its way.
    void MobileReleaseLeft();
    void MobileReleaseRight();
    void MobileFireSpells();
    void MobileJump();

    static void reflect(engine::Reflect<MobileUIControllers>& r);

  private:
    engine::ObjectRef player;
    engine::Ref<HeroesController> heroesController;
};
