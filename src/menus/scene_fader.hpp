#pragma once
// The one persistent fader: darkens the screen, loads the next scene and lightens it again. Its
// sequences run on its own (persistent) object, so they outlive the scene that asked for them.
#include "data/reward_targets.hpp"
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

namespace engine {
class Animator;
}

class SceneFader : public engine::Behaviour, public SceneFadeTarget {
public:
    static engine::Ref<SceneFader> instance;

    engine::ObjectRef fadeCanvas;       // full-screen overlay, active only during a fade
    engine::Ref<engine::Animator> anim; // plays "FadeOut" and "FadeIn" on the overlay

    void awake() override;
    void onDestroy() override;

    void FadeInA(std::string sceneName) override;
    void FadeInAn(int sceneNamee);
    void FadeInAAA(std::string sceneName);

    // The three fades. Callers start them on the fader (`instance`), never on themselves.
    engine::Sequence FadeIn(std::string sceneName); // 0.5 s out, load by name, 0.4 s in
    engine::Sequence FadeIna();                     // 1 s out, reload the active scene, 1 s in
    engine::Sequence FadeInnn(std::string sceneName); // 1 s out, load by name, 1 s in

    static void reflect(engine::Reflect<SceneFader>& r);

private:
    void darken();
    void lighten();
};
