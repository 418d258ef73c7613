#pragma once
// A pool's pictures span its trigger: the children "Surface", "Body" and "Depth" are drawn as wide as the
// object's box, so one pool object fills a gap of any width (a map sets BoxCollider.size) and
// every pool's surface and depth look the same.
//
// JSON: {"type": "PoolShape"}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class PoolShape : public engine::Behaviour {
  public:
    void awake() override;
    static void reflect(engine::Reflect<PoolShape>&) {}
};
