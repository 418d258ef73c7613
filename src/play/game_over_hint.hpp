#pragma once
// On the game-over panel: its line under the title says why the game is over, by the play
// manager's cause ("Time's up!", "You fell into the water", "Out of hearts", "You fell"), and
// the scene's own words when none is known.
//
// JSON: {"type": "GameOverHint", "text": "#hint", "timeUp": "gameOver.timeUp",
//        "water": "gameOver.water", "outOfHearts": "gameOver.outOfHearts", "fell": "gameOver.fell"}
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
    // The lines' keys in the language table.
    std::string timeUp = "gameOver.timeUp";
    std::string water = "gameOver.water";
    std::string outOfHearts = "gameOver.outOfHearts";
    std::string fell = "gameOver.fell";

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<GameOverHint>& r);

  private:
    std::string otherwise_;
};
