#pragma once
// The settings screen's language row: its button shows the language the game speaks now and a
// press goes on to the next one of the build (the pick is kept: data/language_setting.hpp). A
// reset of the settings puts the language back to the system's.
//
// JSON: {"type": "LanguageRow", "button": "#setLanguage", "name": "#setLanguageName"}
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Button;
class Text;
} // namespace engine

class LanguageRow : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> name;

    void awake() override;
    void onEnable() override;
    void update() override;
    // On to the next language of the build.
    void Next();
    static void reflect(engine::Reflect<LanguageRow>& r);

  private:
    void show();
    int stored_ = -1; // the stored pick as last seen
};
