/*
 * Registers the buttons and sprites by name, so that a scene can fill them in; the class adds no
 * code of its own beyond that.
 */
#include "fx/settings_menu.hpp"

void SettingsMenu::reflect(engine::Reflect<SettingsMenu>& r) {
    r.field("buttonSound", &SettingsMenu::buttonSound)
        .field("buttonMusic", &SettingsMenu::buttonMusic)
        .field("imageSoundOn", &SettingsMenu::imageSoundOn)
        .field("imageSoundOff", &SettingsMenu::imageSoundOff)
        .field("imageMusicOn", &SettingsMenu::imageMusicOn)
        .field("imageMusicOff", &SettingsMenu::imageMusicOff);
}

ENGINE_BEHAVIOUR(SettingsMenu);
