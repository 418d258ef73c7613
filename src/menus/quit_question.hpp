#pragma once
// The main menu's "Leave Brindlecove?" panel, on the panel itself: the back key asks it (Ask), where
// the game can quit (its quit button is shown: the desktop); "Stay" closes it.
//
// JSON: {"type": "QuitQuestion", "quitButton": "#quit"}   (bind Ask and Stay)
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class QuitQuestion : public engine::Behaviour {
  public:
    engine::ObjectRef quitButton;

    void Ask();
    void Stay();
    static void reflect(engine::Reflect<QuitQuestion>& r);
};
