#pragma once
// On the store's scroll area: the run keys (arrows, A/D, a pad's stick: the "Horizontal" axis)
// move the card strip, as the mouse wheel and a drag do (not while the menu keys step through the
// cards: the focused card is scrolled into view then). The scroll behaviour itself is added by the
// store at run time; this finds it on its own object.
//
// JSON: {"type": "ScrollKeys", "speed": 900}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class ScrollKeys : public engine::Behaviour {
  public:
    float speed = 900; // canvas units a second

    void update() override;
    static void reflect(engine::Reflect<ScrollKeys>& r);
};
