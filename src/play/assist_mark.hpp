#pragma once
// A small mark on the HUD while an assist option is on (the run counts as any other).
//
// JSON: {"type": "AssistMark", "mark": "#assistMark"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class AssistMark : public engine::Behaviour {
  public:
    engine::ObjectRef mark;

    void start() override { update(); }
    void update() override;
    static void reflect(engine::Reflect<AssistMark>& r);
};
