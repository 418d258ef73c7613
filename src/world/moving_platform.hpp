#pragma once
// A platform that moves towards a target and, on arriving at one end point, heads for the other.
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/gizmos.hpp"

class MovingPlatform : public engine::Behaviour, public engine::GizmoDrawer {
  public:
    engine::ObjectRef pos1;
    engine::ObjectRef pos2;
    float speed = 0;
    engine::ObjectRef startPos; // the first target
    engine::Vec3 nextPos{};     // the current target

    // Positions closer than this (squared distance) count as equal.
    static constexpr float kEqualSqr = 9.99999944e-11f;

    void start() override;
    void update() override;
    void drawGizmos(engine::Gizmos& gizmos) const override; // the path between the ends

    static void reflect(engine::Reflect<MovingPlatform>& r);
};
