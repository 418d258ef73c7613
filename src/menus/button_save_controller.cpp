/*
 * Gives a button a SaveData method to bind by name and passes the call on to the shared
 * DataController.
 */
#include "menus/button_save_controller.hpp"

#include "data/data_controller.hpp"

ENGINE_BEHAVIOUR(ButtonSaveController);

void ButtonSaveController::reflect(engine::Reflect<ButtonSaveController>& r) {
    r.method("SaveData", &ButtonSaveController::SaveData);
}

void ButtonSaveController::SaveData() { DataController::instance->SaveData(); }
