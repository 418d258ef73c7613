#pragma once
// The main menu's quit button, for the desktop: phones leave a game their own way, so there the
// button hides itself. Quit() writes the queued saves to disk before the game ends.
//
// JSON: {"type": "QuitButton"}   (bind the button's click to "Quit")
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class QuitButton : public engine::Behaviour {
  public:
    void start() override;
    void Quit();
    static void reflect(engine::Reflect<QuitButton>& r);
};
