/*
 * Polls the play manager every frame and, once a restart is under way, fills the two text lines
 * and then switches the plate on, whose active state stops later frames from filling them again.
 */
#include "play/restart_notice.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"

ENGINE_BEHAVIOUR(RestartNotice);

void RestartNotice::reflect(engine::Reflect<RestartNotice>& r) {
    r.field("plate", &RestartNotice::plate)
        .field("cause", &RestartNotice::cause)
        .field("hearts", &RestartNotice::hearts)
        .field("fell", &RestartNotice::fell)
        .field("knockedOut", &RestartNotice::knockedOut)
        .field("oneHeartLeft", &RestartNotice::oneHeartLeft)
        .field("heartsLeft", &RestartNotice::heartsLeft);
}

void RestartNotice::update() {
    const auto& gpm = GamePlayManager::instance;
    if (!gpm || !gpm->restarting() || plate->activeSelf()) return;
    cause->show(gpm->loss() == GamePlayManager::Loss::KnockedOut ? knockedOut : fell);
    const int left = gpm->data->lives;
    // One life left picks the line without a plural; 3 lives pick heartsLeft with n = 3.
    hearts->show(left == 1 ? oneHeartLeft : heartsLeft, {{"n", std::to_string(left)}});
    plate->setActive(true);
}
