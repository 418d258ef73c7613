/*
 * Closes the rating panel whichever button is pressed. The three answers are separate names for
 * buttons to bind, but they have the same effect and none records the choice.
 */
#include "menus/rate_box.hpp"

#include "platform/core/scene_object.hpp"

ENGINE_BEHAVIOUR(RateBox);

void RateBox::reflect(engine::Reflect<RateBox>& r) {
    r.field("ratePanel", &RateBox::ratePanel)
        .method("ClickNoThanks", &RateBox::ClickNoThanks)
        .method("ClickLater", &RateBox::ClickLater)
        .method("ClickRateNow", &RateBox::ClickRateNow);
}

void RateBox::ClickNoThanks() {
    ratePanel->setActive(false);
}
void RateBox::ClickLater() {
    ratePanel->setActive(false);
}
void RateBox::ClickRateNow() {
    ratePanel->setActive(false);
}
