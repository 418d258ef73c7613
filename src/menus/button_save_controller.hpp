#pragma once
// A button that writes the data controller's record to the save file.
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"

class ButtonSaveController : public engine::Behaviour {
public:
    void SaveData();
    static void reflect(engine::Reflect<ButtonSaveController>& r);
};
