#pragma once
// The zone that sends the hornet diving at the hero when the hero walks into it.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "world/bomber_hornet_ai.hpp"

class BeeActivator : public engine::Behaviour {
  public:
    engine::ObjectRef hornet;
    engine::Ref<BomberHornetAi> bbai;

    void start() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    static void reflect(engine::Reflect<BeeActivator>& r);
};
