#pragma once
// A passive rating panel: every answer only closes it; none opens a link.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class RateBox : public engine::Behaviour {
  public:
    engine::ObjectRef ratePanel;

    void ClickNoThanks();
    void ClickLater();
    void ClickRateNow();

    static void reflect(engine::Reflect<RateBox>& r);
};
