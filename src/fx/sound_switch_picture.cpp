/*
 * Each frame the flag is read afresh from the data controller's record and one of the two sprites
 * put on the image, so no switch has to announce a change.
 */
#include "fx/sound_switch_picture.hpp"

#include "data/data_controller.hpp"
#include "platform/ui/image.hpp"

ENGINE_BEHAVIOUR(SoundSwitchPicture);

void SoundSwitchPicture::reflect(engine::Reflect<SoundSwitchPicture>& r) {
    r.field("music", &SoundSwitchPicture::music)
        .field("image", &SoundSwitchPicture::image)
        .field("on", &SoundSwitchPicture::on)
        .field("off", &SoundSwitchPicture::off);
}

void SoundSwitchPicture::update() {
    const GameData& d = *DataController::instance->data;
    image->sprite = (music ? d.playMusic : d.playSound) ? on : off;
}
