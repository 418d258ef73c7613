/*
 * Runs scene changes as timed sequences: darken, wait, load, lighten, wait, hide the overlay. The
 * first fader to wake registers itself in `instance` and in RewardTargets and is kept across
 * loads, so the steps after a load still have an object to run on. The three sequences differ in
 * their waits and in what they load; the FadeInA, FadeInAn and FadeInAAA methods start them for
 * callers that bind by name.
 */
#include "menus/scene_fader.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animator.hpp"

engine::Ref<SceneFader> SceneFader::instance;

ENGINE_BEHAVIOUR(SceneFader);

void SceneFader::reflect(engine::Reflect<SceneFader>& r) {
    r.field("fadeCanvas", &SceneFader::fadeCanvas)
        .field("anim", &SceneFader::anim)
        .method("FadeInA", &SceneFader::FadeInA)
        .method("FadeInAn", &SceneFader::FadeInAn)
        .method("FadeInAAA", &SceneFader::FadeInAAA);
}

void SceneFader::onDestroy() { RewardTargets::leave(RewardTargets::fader, this); }

void SceneFader::awake() {
    // The first scene's fader serves the whole run; copies in scenes entered later go away.
    if (instance) {
        engine().destroy(object());
        // Without this return the duplicate would go on to replace the registered fader.
        return;
    }
    instance = ref<SceneFader>();
    RewardTargets::fader = instance;
    engine().dontDestroyOnLoad(object());
}

void SceneFader::FadeInA(std::string sceneName) { startSequence(FadeIn(std::move(sceneName))); }

// Both callers pass the active scene's build index; the load step reloads whatever is active then.
void SceneFader::FadeInAn(int) { startSequence(FadeIna()); }

void SceneFader::FadeInAAA(std::string sceneName) { startSequence(FadeInnn(std::move(sceneName))); }

// The clip names speak of the scene, not the overlay: FadeOut darkens the screen and FadeIn clears
// it.
void SceneFader::darken() {
    fadeCanvas->setActive(true);
    anim->play(std::string(vocab::anim::FadeOut));
}

void SceneFader::lighten() { anim->play(std::string(vocab::anim::FadeIn)); }

// The name is taken by value because the sequence is suspended before it is used; a reference
// could outlive the caller's string.
engine::Sequence SceneFader::FadeIn(std::string sceneName) {
    darken();
    co_await engine::wait(0.5f);
    engine().loadScene(sceneName);
    lighten();
    co_await engine::wait(0.4f);
    // Hidden after the lightening has had its 0.4 s; sooner would cut the fade short. The waits
    // add up to 0.9 s, against 2 s for the other two fades.
    fadeCanvas->setActive(false);
}

engine::Sequence SceneFader::FadeIna() {
    darken();
    co_await engine::wait(1.0f);
    engine().loadScene(engine().activeScene().buildIndex);
    lighten();
    co_await engine::wait(1.0f);
    fadeCanvas->setActive(false);
}

engine::Sequence SceneFader::FadeInnn(std::string sceneName) {
    darken();
    co_await engine::wait(1.0f);
    engine().loadScene(sceneName);
    lighten();
    co_await engine::wait(1.0f);
    fadeCanvas->setActive(false);
}
