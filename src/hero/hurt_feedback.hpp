#pragma once
// On the hero: what a hit looks and feels like besides the blink. A short flash over the
// wizard's picture and a knock-back away from what hurt it, during which the run input doesn't
// steer (the hero's own step asks `holdsRun`).
//
// JSON: {"type": "HurtFeedback", "flashColor": "#ff5a4aff", "flashSeconds": 0.18,
//        "knockBack": [4.5, 4], "knockBackSeconds": 0.25}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

class HurtFeedback : public engine::Behaviour {
  public:
    engine::Color flashColor{1.0f, 0.35f, 0.3f, 1.0f};
    float flashSeconds = 0.18f;
    engine::Vec2 knockBack{4.5f, 4.0f}; // speed away from the hurt and up, units a second
    float knockBackSeconds = 0.25f;

    // A hit from something at `from` (world position).
    void Hurt(engine::Vec3 from);
    bool holdsRun() const { return knockLeft_ > 0; }

    void update() override;
    void onDisable() override;
    static void reflect(engine::Reflect<HurtFeedback>& r);

  private:
    float flashLeft_ = 0, knockLeft_ = 0;
};
