#pragma once
// The wizard roster: index i of both arrays is wizard i (0 "Rodwe" ... 7 "Vodrom"). It sits on
// the data controller's object, so every scene has it.
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/sprite.hpp"

class WizardArray : public engine::Behaviour {
  public:
    std::vector<engine::Sprite> wizardImages;
    // Hero templates; a template's object name is its wizard's name.
    std::vector<engine::ObjectRef> wizardPrefabs;
    engine::Sprite adImagee;
    engine::Sprite coinImagee;

    // Template i, or nullptr when i is outside the roster or the template is missing: indices
    // come from stored settings and must never index out of bounds.
    engine::SceneObject* prefabAt(int index) const;
    engine::Sprite imageAt(int index) const; // an invalid sprite outside the roster

    static void reflect(engine::Reflect<WizardArray>& r);
};
