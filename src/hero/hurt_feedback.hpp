#pragma once
// On the hero: what a hit looks and feels like besides the blink. A short flash over the
// wizard's picture and a knock-back away from what hurt it, during which the run input doesn't
// steer (the hero's own step asks `holdsRun`).
//
// The knock-back must not cost a second heart: spikes that hurt the wizard spare it until it has
// been clear of them (not touching their box) for `clearSeconds`, or gone further from them than
// `clearDistance` (past where a knock-back alone carries it), so a run across a row, thrown back
// and landing on it again, costs one heart; coming back to them later is a new hit.
//
// JSON: {"type": "HurtFeedback", "flashColor": "#ff5a4aff", "flashSeconds": 0.18,
//        "knockBack": [4.5, 4], "knockBackSeconds": 0.25, "clearSeconds": 1, "clearDistance": 1.5}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

class HurtFeedback : public engine::Behaviour {
  public:
    engine::Color flashColor{1.0f, 0.35f, 0.3f, 1.0f};
    float flashSeconds = 0.18f;
    engine::Vec2 knockBack{4.5f, 4.0f}; // speed away from the hurt and up, units a second
    float knockBackSeconds = 0.25f;
    float clearSeconds = 1.0f;
    float clearDistance = 1.5f; // world units

    // A hit from `by`.
    void Hurt(engine::SceneObject& by);
    bool holdsRun() const { return knockLeft_ > 0; }
    // The hazard that hurt the wizard last, not yet left behind: it can't hurt it again.
    bool spares(const engine::SceneObject& by) const;

    void update() override;
    void onDisable() override;
    static void reflect(engine::Reflect<HurtFeedback>& r);

  private:
    float gapTo(const engine::SceneObject& hazard) const;
    float flashLeft_ = 0, knockLeft_ = 0;
    engine::ObjectRef hazard_;
    float clearFor_ = 0;
};
