#pragma once
// Holds the update panel: shown once after the game was updated over an older installation;
// its button grants the update gift.
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

struct UIPanelUpdate {
    engine::ObjectRef UpdatePanel;

    static void reflect(engine::Reflect<UIPanelUpdate>& r) {
        r.field("UpdatePanel", &UIPanelUpdate::UpdatePanel);
    }
};
