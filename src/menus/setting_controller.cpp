/*
 * Opens and closes the menu's rating panel and, on "rate now", sends the player to the store page.
 * Unlike RateBoxInGame, it pays no coins.
 */
#include "menus/setting_controller.hpp"

#include "menus/store_links.hpp"
#include "platform/core/scene_object.hpp"

engine::Ref<SettingController> SettingController::instance;

ENGINE_BEHAVIOUR(SettingController);

void SettingController::reflect(engine::Reflect<SettingController>& r) {
    r.field("RateNowPanel", &SettingController::RateNowPanel)
        .method("ShowRateNowPanel", &SettingController::ShowRateNowPanel)
        .method("ClickNoThanks", &SettingController::ClickNoThanks)
        .method("ClickLater", &SettingController::ClickLater)
        .method("ClickRateNow", &SettingController::ClickRateNow);
}

void SettingController::ShowRateNowPanel() {
    RateNowPanel->setActive(true);
}
void SettingController::ClickNoThanks() {
    RateNowPanel->setActive(false);
}
void SettingController::ClickLater() {
    RateNowPanel->setActive(false);
}

void SettingController::ClickRateNow() {
    RateNowPanel->setActive(false);
    // The links are loaded again at each click. load() throws if one of its four entries is
    // missing, even one not used here; the panel is already closed by then.
    StoreLinks links = StoreLinks::load(engine());
    links.open(links.game);
}
