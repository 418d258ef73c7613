#pragma once
// The built-in network's full-screen ad: a card over the whole game with a countdown and a close
// button. Interstitial: the close button shows after `closableAfter` seconds. Rewarded: the close
// button is there from the start, and the reward is earned only when the countdown reaches its
// end (closing earlier earns nothing). Time here is unscaled: the game behind it stands still.
// The keys AdWatch and AdClose (the replay lines "ad watch" / "ad close") watch it to its end and
// close it, or close it now.
//
// Template JSON: {"type": "PromotionCard", "countdownText": "#countdown", "closeButton": "#close",
//                 "rewardedCountdown": "ad.rewardIn", "interstitialCountdown": "ad.closeIn",
//                 "interstitialClosable": "ad.close", "rewardEarned": "ad.rewardEarned"}
#include <functional>
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Text;
}

namespace engine::ads {

class PromotionCard : public Behaviour {
  public:
    Ref<Text> countdownText;
    ObjectRef closeButton;
    // The pill's texts, keys of the language table ({n}: the seconds left).
    std::string rewardedCountdown = "ad.rewardIn";
    std::string interstitialCountdown = "ad.closeIn";
    std::string interstitialClosable = "ad.close"; // the pill once the countdown is over
    std::string rewardEarned = "ad.rewardEarned";

    // Set by the network when it shows the card.
    bool rewarded = false;
    float seconds = 5.0f;                 // rewarded: until the reward
    float closableAfter = 3.0f;           // interstitial: until the close button
    std::function<void()> onCountdownEnd; // rewarded only, at most once
    std::function<void()> onClose;        // once

    void start() override;
    void update() override;
    void Close();
    bool earned() const { return earned_; }
    float elapsed() const { return elapsed_; }

    static void reflect(Reflect<PromotionCard>& r);

  private:
    void refresh();
    float elapsed_ = 0;
    bool earned_ = false, closed_ = false;
};

} // namespace engine::ads
