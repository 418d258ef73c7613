/*
 * Matches the music object's active state to playMusic in the record, so the switch must be
 * flipped before Follow() is called.
 */
#include "menus/menu_music.hpp"

#include "data/data_controller.hpp"
#include "platform/core/scene_object.hpp"

ENGINE_BEHAVIOUR(MenuMusic);

void MenuMusic::reflect(engine::Reflect<MenuMusic>& r) {
    r.field("music", &MenuMusic::music).method("Follow", &MenuMusic::Follow);
}

void MenuMusic::start() { Follow(); }

void MenuMusic::Follow() { music->setActive(DataController::instance->data->playMusic); }
