#pragma once
// On the game-over panel: its line under the title says why the game is over, "Time's up!" when
// the countdown ran out and the scene's own words otherwise.
//
// JSON: {"type": "GameOverHint", "text": "#hint", "timeUp": "Time's up!"}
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

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<GameOverHint>& r);

  private:
    std::string otherwise_;
};
