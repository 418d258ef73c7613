#pragma once
// On the game-over panel: its line under the title says why the game is over, by the play
// manager's cause ("Time's up!", "You fell into the water", "Out of hearts", "You fell"), and
// the scene's own words when none is known.
//
// JSON: {"type": "GameOverHint", "text": "#hint", "timeUp": "Time's up!",
//        "water": "You fell into the water", "outOfHearts": "Out of hearts", "fell": "You fell"}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}

class GameOverHint : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    std::string timeUp = "Time's up!";
    std::string water = "You fell into the water";
    std::string outOfHearts = "Out of hearts";
    std::string fell = "You fell";

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<GameOverHint>& r);

  private:
    std::string otherwise_;
};
