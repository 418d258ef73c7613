#pragma once
// The level-complete screen: turns the score into stars, writes them, shows them one by one and
// decides the next-level button.
#include <memory>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

struct GameData;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class LevelCompleteController : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> buttonNext;
    engine::Sprite goldenStar;
    engine::Ref<engine::Image> Star1, Star2, Star3;
    engine::Ref<engine::Text> textScore;
    int levelNumber = 0;
    std::shared_ptr<GameData> data;
    int score = 0;
    int ScoreForThreeStars = 0;
    int ScoreForTwoStars = 0;
    int ScoreForOneStars = 0;
    int ScoreForNextLevel = 0;
    float animStartDelay = 0;
    float animDelay = 0;
    bool showTwoStars = false;
    bool showThreeStars = false;
    // The screen's buttons: shown once what the screen shows as earned is on disk, so that
    // neither leaving nor a kill (a phone's swipe-away) can cost it.
    std::vector<engine::ObjectRef> buttons;
    // The level-table entry this level opens (the next world's first entry in our numbering);
    // a level that doesn't set it opens levelNumber + 1.
    int nextLevelNumber = kNextLevelNotSet;
    static constexpr int kNextLevelNotSet = -1;
    int levelToOpen() const {
        return nextLevelNumber == kNextLevelNotSet ? levelNumber + 1 : nextLevelNumber;
    }

    void start() override;
    void update() override;

    // How many star places show the golden star (for the state dump).
    int starsShown() const;

    static void reflect(engine::Reflect<LevelCompleteController>& r);

  private:
    void ShowGoldenStars();
    engine::Sequence HandleFirstStarAnim(engine::Ref<engine::Image> starImg);
    engine::Sequence HandleSecondStarAnim(engine::Ref<engine::Image> starImg);
    engine::Sequence HandleThirdStarAnim(engine::Ref<engine::Image> starImg);
    void DoAnim(const engine::Ref<engine::Image>& starImg);
    void CheckLevelStatus();
    void ShowButtonsOnceSaved();
    bool buttonsShown_ = false;
};
