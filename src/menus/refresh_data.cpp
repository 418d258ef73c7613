/*
 * Has the shared DataController reload its record as the scene starts.
 */
#include "menus/refresh_data.hpp"

#include "data/data_controller.hpp"

ENGINE_BEHAVIOUR(RefreshData);

void RefreshData::start() { DataController::instance->RefreshData(); }
