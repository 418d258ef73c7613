#pragma once
// The level's rating panel (the play manager shows it after some level completions): "rate now"
// opens the game's store page and pays 50 coins into the play manager's copy, shown at once on the
// HUD with the coin effect and sound, saved with the copy's next save.
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class RateBoxInGame : public engine::Behaviour {
  public:
    engine::ObjectRef ratePanelingame;

    void RateClickNoThanks();
    void RateClickLater();
    void RateClickRateNow();

    static void reflect(engine::Reflect<RateBoxInGame>& r);
};
