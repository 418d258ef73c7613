#pragma once
// The ending ("you finished"): shows the stars gathered over the levels it is given and the
// coins the player holds with the equipped wizard beside them, read from the save file as it is when the
// screen opens.
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

class EndingScreen : public engine::Behaviour {
  public:
    std::vector<int> levelNumbers; // the entries whose stars count (World_1 .. World_10)
    engine::Ref<engine::Text> textStars;
    engine::Ref<engine::Text> textCoins;
    engine::Ref<engine::Image> wizardImage; // shows the equipped wizard
    int totalStars = 0;                     // state
    int coins = 0;                          // state

    void start() override;
    int maxStars() const { return 3 * static_cast<int>(levelNumbers.size()); }

    static void reflect(engine::Reflect<EndingScreen>& r);
};
