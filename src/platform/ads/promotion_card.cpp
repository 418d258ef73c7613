/*
 * Runs the ad card's clock: each update adds unscaled time, settles the reward, refreshes the
 * display, then handles closing. The button and both keys end in the same Close(), which acts
 * once. elapsed_ drives the text and the button's visibility through refresh().
 */
#include "platform/ads/promotion_card.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/replay.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace engine::ads {

ENGINE_BEHAVIOUR(PromotionCard);

void PromotionCard::reflect(Reflect<PromotionCard>& r) {
    r.field("countdownText", &PromotionCard::countdownText)
        .field("closeButton", &PromotionCard::closeButton)
        .field("rewardedCountdown", &PromotionCard::rewardedCountdown)
        .field("interstitialCountdown", &PromotionCard::interstitialCountdown)
        .field("interstitialClosable", &PromotionCard::interstitialClosable)
        .field("rewardEarned", &PromotionCard::rewardEarned)
        .method("Close", &PromotionCard::Close);
}

void PromotionCard::start() {
    if (auto* b = closeButton ? closeButton->getBehaviour<Button>() : nullptr)
        b->onClick.addListener([this] { Close(); });
    refresh();
}

void PromotionCard::update() {
    if (closed_) return;
    const Input& in = engine().input();
    const bool watch = in.keyDown(kAdWatchKey), close = in.keyDown(kAdCloseKey);
    elapsed_ += engine().unscaledDeltaTime();
    // max keeps the clock from going back: with seconds = 5, watching at 2.0 jumps to 5.0, at 6.0
    // stays 6.0.
    if (watch) elapsed_ = std::max(elapsed_, rewarded ? seconds : closableAfter);
    if (rewarded && !earned_ && elapsed_ >= seconds) {
        earned_ = true;
        if (onCountdownEnd) onCountdownEnd();
    }
    refresh();
    // Comes after the reward step, so a watched rewarded card calls onCountdownEnd before onClose.
    if (watch || close) Close();
}

void PromotionCard::Close() {
    if (closed_) return;
    // Set before onClose, so a callback that calls Close() again returns at once.
    closed_ = true;
    if (onClose) onClose();
    engine().destroy(object());
}

void PromotionCard::refresh() {
    const float until = rewarded ? seconds : closableAfter;
    // Rounds up, so 0 appears only when the wait is over: 3 - 2.2 = 0.8 gives 1.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, until - elapsed_)));
    if (countdownText) {
        if (rewarded)
            countdownText->show(earned_ ? rewardEarned : rewardedCountdown, {{"n", std::to_string(left)}});
        else
            countdownText->show(left > 0 ? interstitialCountdown : interstitialClosable, {{"n", std::to_string(left)}});
    }
    if (closeButton) closeButton->setActive(rewarded || left == 0);
}

} // namespace engine::ads
