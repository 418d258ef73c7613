#pragma once
// The card a level starts with: the level's name, the score each star asks for, how many coins
// there are to find and, when the level has secret areas, how many. It goes after `showSeconds`
// or at the player's first input, whichever comes first.
//
// JSON: {"type": "LevelCard", "card": "#card", "title": "#cardTitle", "screen": "#levelComplete",
//        "star1": "#cardStar1", "star2": "#cardStar2", "star3": "#cardStar3", "coins": "#cardCoins",
//        "coinsFormat": "levelCard.coins", "secretsFormat": "levelCard.secrets",
//        "oneSecret": "levelCard.oneSecret",
//        "showSeconds": 2}
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}
class LevelCompleteController;

class LevelCard : public engine::Behaviour {
  public:
    engine::ObjectRef card;
    engine::Ref<engine::Text> title;
    engine::Ref<LevelCompleteController> screen; // where the star thresholds are
    engine::Ref<engine::Text> star1, star2, star3;
    engine::Ref<engine::Text> coins;
    // The lines' keys in the language table.
    std::string coinsFormat = "levelCard.coins";     // {n}: the number
    std::string secretsFormat = "levelCard.secrets"; // after the coins, in a level with secret areas
    std::string oneSecret = "levelCard.oneSecret";
    float showSeconds = 2.0f;

    bool showing() const { return card && card->activeSelf(); }

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<LevelCard>& r);

  private:
    bool anyInput() const;
    float shownFor_ = 0;
};
