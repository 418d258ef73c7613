/*
 * Registers the first instance to start and switches the loading panel on when asked. Nothing here
 * switches it off again.
 */
#include "menus/loading_controller.hpp"

#include "platform/core/scene_object.hpp"

engine::Ref<LoadingController> LoadingController::instance;

ENGINE_BEHAVIOUR(LoadingController);

void LoadingController::reflect(engine::Reflect<LoadingController>& r) {
    r.field("panelLoading", &LoadingController::panelLoading).method("ShowLoading", &LoadingController::ShowLoading);
}

void LoadingController::start() {
    if (!instance) instance = ref<LoadingController>();
}

void LoadingController::ShowLoading() { panelLoading->setActive(true); }
