// The "play" section of the state dump, for replays and tests.
#include <string>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/game_data_json.hpp"
#include "data/vocabulary.hpp"
#include "hero/heroes_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_complete_controller.hpp"
#include "world/secret_area.hpp"

namespace {

// These words go into the dump as they are, so changing one changes what its readers see. None
// leaves the switch and gives an empty string. With no default case, a compiler can warn when a
// new Loss value is not handled.
const char* lossName(GamePlayManager::Loss loss) {
    using Loss = GamePlayManager::Loss;
    switch (loss) {
    case Loss::Water:
        return "water";
    case Loss::OutOfHearts:
        return "out of hearts";
    case Loss::Fell:
        return "fell";
    case Loss::KnockedOut:
        return "knocked out";
    case Loss::TimeUp:
        return "time";
    case Loss::None:
        break;
    }
    return "";
}

} // namespace

nlohmann::json playReport(const engine::Engine& engine) {
    GamePlayManager* gpm = GamePlayManager::instance.get();
    // The instance is static and so shared by the whole process; comparing engines keeps one
    // engine's dump from reporting a level that runs in another.
    if (!gpm || &gpm->engine() != &engine) return nullptr;
    nlohmann::json out;
    out["data"] = gpm->data ? nlohmann::json(toJson(*gpm->data)) : nlohmann::json(nullptr);
    out["timeLeft"] = gpm->timeLeft;
    out["timerOn"] = gpm->timerOn;
    out["isPaused"] = GamePlayManager::isPaused;
    out["loss"] = lossName(gpm->loss());
    out["restarting"] = gpm->restarting();

    // These defaults stand when the scene has no level-complete menu, so both keys are present
    // either way.
    nlohmann::json complete = {{"active", false}, {"stars", 0}};
    if (engine::SceneObject* menu = gpm->ui.levelCompleteMenu.get()) {
        complete["active"] = menu->activeInHierarchy();
        // The stars are those lit so far: a dump taken in the middle of the animation can show 1
        // for a run that was awarded 3.
        if (auto* screen = menu->getBehaviourInChildren<LevelCompleteController>(true))
            complete["stars"] = screen->starsShown();
    }
    out["levelComplete"] = complete;
    SecretArea::Tally secrets = SecretArea::tally(engine);
    out["secrets"] = {{"total", secrets.total}, {"found", secrets.found}};

    // The hero stays null until the play manager has one. After that, name, active and position
    // are there, while the other keys appear only if the hero has the behaviour they are read
    // from, so a reader must allow for their absence.
    nlohmann::json hero = nullptr;
    if (engine::SceneObject* h = gpm->hero().get()) {
        engine::Vec3 p = h->transform().position();
        hero = {{"name", h->name}, {"active", h->activeInHierarchy()}, {"position", {p.x, p.y, p.z}}};
        if (auto* rb = h->getBehaviour<engine::Rigidbody>()) {
            engine::Vec2 v = rb->velocity();
            hero["velocity"] = {v.x, v.y};
        }
        if (auto* anim = h->getBehaviour<engine::Animator>())
            hero["State"] = anim->getInteger(std::string(vocab::anim::State));
        if (auto* sr = h->getBehaviour<engine::SpriteRenderer>())
            hero["facing"] = sr->flipX ? "left" : "right";
        if (auto* hc = h->getBehaviour<HeroesController>()) {
            // Both are needed: a visible hero whose controller is disabled is not playable, nor is
            // an enabled controller on an inactive object.
            hero["playable"] = h->activeInHierarchy() && hc->enabled();
            hero["isGrounded"] = hc->isGrounded;
            hero["isJumping"] = hc->isJumping;
            // These come through the hero controller's own data reference, separately from the
            // play manager's copy dumped above. Without that data they read 0, the same as a hero
            // who has run out.
            hero["lives"] = hc->data ? hc->data->lives : 0;
            hero["spells"] = hc->data ? hc->data->spells : 0;
        }
    }
    out["hero"] = hero;
    return out;
}
