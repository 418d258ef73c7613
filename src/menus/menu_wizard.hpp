#pragma once
// The wizard on the main menu: shows the equipped one (the roster's picture at the equipped index,
// the first wizard for an index outside it) and idles, rising and sinking a little.
//
// JSON: {"type": "MenuWizard", "image": "#wizardPicture", "bob": 8, "period": 2.4}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Image;
}

class MenuWizard : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    float bob = 8;       // canvas units up and down
    float period = 2.4f; // seconds for one breath

    void start() override;
    void update() override;
    static void reflect(engine::Reflect<MenuWizard>& r);

  private:
    float restY_ = 0;
    float t_ = 0;
};
