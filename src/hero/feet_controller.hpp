#pragma once
// The trigger under the hero's feet: notices landings, shows the landing dust, and lets the hero
// ride moving platforms by parenting it to them.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class HeroesController;

class FeetController : public engine::Behaviour {
  public:
    engine::ObjectRef player;
    engine::Ref<HeroesController> heroesController;
    engine::ObjectRef dustParticlesPos;
    bool SFXOn = false;

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;
    void onTriggerExit(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<FeetController>& r);

  private:
    void land();
};
