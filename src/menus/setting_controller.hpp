#pragma once
// The menu's rating panel: shown from the settings, closed by "no thanks" and "later", and
// "rate now" opens the game's store page.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class SettingController : public engine::Behaviour {
  public:
    static engine::Ref<SettingController> instance; // declared; nothing sets or reads it
    engine::ObjectRef RateNowPanel;

    void ShowRateNowPanel();
    void ClickNoThanks();
    void ClickLater();
    void ClickRateNow();

    static void reflect(engine::Reflect<SettingController>& r);
};
