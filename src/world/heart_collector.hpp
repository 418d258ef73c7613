#pragma once
// A pickup that, once the hero touches it, either vanishes or flies to its HUD counter
// "image_Heart_3" and is removed 0.25 s after the flight starts.
#include <cstdint>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class HeartCollector : public engine::Behaviour {
  public:
    enum class HearthFX : std::int32_t { Vanish = 0, Fly = 1 };

    HearthFX hearthFX = HearthFX::Vanish;
    float speed = 0; // fraction of the remaining way covered per frame of flight
    bool startFliyng = false;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    engine::SceneObject* target() const { return healthMeter.get(); }
    static void reflect(engine::Reflect<HeartCollector>& r);

  private:
    engine::ObjectRef healthMeter;
};
