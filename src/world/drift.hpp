#pragma once
// Scenery that drifts sideways on its own (clouds over a menu): moves at `speed` units a second
// and jumps back by `wrapWidth` each time it has gone that far, so a repeating picture drifts
// for ever without a seam.
//
// JSON: {"type": "Drift", "speed": 0.25, "wrapWidth": 20}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class Drift : public engine::Behaviour {
  public:
    float speed = 0;
    float wrapWidth = 0; // 0: no wrap

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<Drift>& r);

  private:
    float startX_ = 0;
};
