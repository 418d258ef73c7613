#include "data/wizard_array.hpp"

engine::SceneObject* WizardArray::prefabAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= wizardPrefabs.size()) return nullptr;
    return wizardPrefabs[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<engine::Sprite> WizardArray::imageAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= wizardImages.size()) return nullptr;
    return wizardImages[static_cast<std::size_t>(index)];
}

void WizardArray::reflect(engine::Reflect<WizardArray>& r) {
    // The pictures join the list once sprites can be named in scene files.
    r.field("wizardPrefabs", &WizardArray::wizardPrefabs);
}

ENGINE_BEHAVIOUR(WizardArray);
