#pragma once
// Removes its own object `delay` seconds after start: the lifetime of effects and launched objects.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

class DestroyWithDelay : public engine::Behaviour {
  public:
    float delay = 0;

    void start() override;

    static void reflect(engine::Reflect<DestroyWithDelay>& r);
};
