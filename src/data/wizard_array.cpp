/*
 * Looks up a wizard's template or picture by roster index. Each lookup checks the index against
 * its own array, so lists of different lengths stay in bounds.
 */
#include "data/wizard_array.hpp"

engine::SceneObject* WizardArray::prefabAt(int index) const {
    // With eight templates, 7 gives the last; 8 and -1 give nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= wizardPrefabs.size()) return nullptr;
    return wizardPrefabs[static_cast<std::size_t>(index)].get();
}

engine::Sprite WizardArray::imageAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= wizardImages.size()) return {};
    return wizardImages[static_cast<std::size_t>(index)];
}

void WizardArray::reflect(engine::Reflect<WizardArray>& r) {
    r.field("wizardImages", &WizardArray::wizardImages)
        .field("wizardPrefabs", &WizardArray::wizardPrefabs)
        .field("adImagee", &WizardArray::adImagee)
        .field("coinImagee", &WizardArray::coinImagee);
}

ENGINE_BEHAVIOUR(WizardArray);
