#pragma once
// A pickup that, once the hero touches it, either vanishes or flies to its HUD counter
// "img_Spell_Count" and is removed 0.25 s after the flight starts.
#include <cstdint>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class SpellsControll : public engine::Behaviour {
  public:
    enum class SpellsFX : std::int32_t { Vanish = 0, Fly = 1 };

    SpellsFX spellsFX = SpellsFX::Vanish;
    float speed = 0; // fraction of the remaining way covered per frame of flight
    bool startFliyng = false;

    void start() override;
    void update() override;
    void onTriggerEnter(const engine::Contact& contact) override;

    engine::SceneObject* target() const { return spellsMeter.get(); }
    static void reflect(engine::Reflect<SpellsControll>& r);

  private:
    engine::ObjectRef spellsMeter;
};
