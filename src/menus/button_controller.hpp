#pragma once
// One level button of the level map: reads its level from its own object's name, shows the level
// locked or open with 0 to 3 stars, and fades into its scene when an open one is clicked.
// Children: 0 the label (a text), 1..3 the three stars.
#include <optional>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class ButtonController : public engine::Behaviour {
public:
    int levelNumber = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> buttonText;
    engine::ObjectRef star1, star2, star3;
    engine::ObjectRef starSlots; // the empty places under the stars: shown on an open level only
    engine::Sprite lockedButton;
    engine::Sprite unlockedButton; // not read: an open button keeps its own picture
    std::string sceneName;

    void start() override;
    void ButtonStatus();
    void LoadScene();

    // A level number from an object name: decimal digits only, else none.
    static std::optional<int> parseLevelNumber(const std::string& name);
    // Whether the click listener is attached (the level is open), for the state dump.
    bool listening() const { return listening_; }

    static void reflect(engine::Reflect<ButtonController>& r);

private:
    bool listening_ = false;
};
