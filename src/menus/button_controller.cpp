/*
 * Turns an object's name into a level number, asks the data controller whether that level is
 * unlocked and how many stars it has, and sets the button's look to match. Start gathers the child
 * references first and then applies the status; only an open level gets a click listener, which
 * leads to the scene fader. It also registers a report section describing the level buttons found
 * when the report is made.
 */
#include "menus/button_controller.hpp"

#include <charconv>

#include <nlohmann/json.hpp>

#include "data/data_controller.hpp"
#include "menus/scene_fader.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/services.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

ENGINE_BEHAVIOUR(ButtonController);

void ButtonController::reflect(engine::Reflect<ButtonController>& r) {
    r.field("levelNumber", &ButtonController::levelNumber)
        .field("button", &ButtonController::button)
        .field("buttonImage", &ButtonController::buttonImage)
        .field("buttonText", &ButtonController::buttonText)
        .field("star1", &ButtonController::star1)
        .field("star2", &ButtonController::star2)
        .field("star3", &ButtonController::star3)
        .field("starSlots", &ButtonController::starSlots)
        .field("lockedButton", &ButtonController::lockedButton)
        .field("unlockedButton", &ButtonController::unlockedButton)
        .field("sceneName", &ButtonController::sceneName)
        .method("ButtonStatus", &ButtonController::ButtonStatus)
        .method("LoadScene", &ButtonController::LoadScene);
}

std::optional<int> ButtonController::parseLevelNumber(const std::string& name) {
    // Nine digits at most: 999999999 still fits a 32-bit int.
    if (name.empty() || name.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The parse has to use up the whole name: "12a" stops at the "a" and is refused. from_chars
    // accepts a leading minus, so "-3" needs the separate sign test.
    if (ec != std::errc() || end != name.data() + name.size() || name[0] == '-' || name[0] == '+')
        return std::nullopt;
    return value;
}

namespace {
// "levelMap" in the state dump: what each level button shows.
void addReportSection(engine::Engine& e) {
    // The buttons are looked up each time the section is produced, so no pointers to them are kept
    // between reports. With no buttons present the section is null.
    e.addReportSection("levelMap", [&e]() -> nlohmann::json {
        auto buttons = e.findObjectsOfType<ButtonController>();
        if (buttons.empty()) return nullptr;
        nlohmann::json out = nlohmann::json::array();
        for (ButtonController* b : buttons) {
            int shown = 0;
            for (const engine::ObjectRef* s : {&b->star1, &b->star2, &b->star3})
                if (s->alive() && (*s)->activeSelf()) ++shown;
            out.push_back({{"name", b->name()},
                           {"levelNumber", b->levelNumber},
                           {"sceneName", b->sceneName},
                           {"open", b->listening()},
                           {"starsShown", shown}});
        }
        return out;
    });
}

// A missing child gives an empty reference instead of a null dereference.
engine::ObjectRef childRef(engine::SceneObject& o, int index) {
    engine::SceneObject* c = o.child(index);
    return c ? c->ref() : engine::ObjectRef();
}
} // namespace

void ButtonController::start() {
    // Without a number in its name the button cannot know its level: it stays as the scene made it.
    auto parsed = parseLevelNumber(name());
    if (!parsed) {
        engine::debugLog("level button \"" + name() + "\" is not named by a level number");
        return;
    }
    // The number and the references below must be set before ButtonStatus runs, since it reads the
    // level by that number and writes through them.
    levelNumber = *parsed;
    button = object().getRef<engine::Button>();
    buttonImage = object().getRef<engine::Image>();
    if (engine::SceneObject* label = object().child(0)) buttonText = label->getRef<engine::Text>();
    star1 = childRef(object(), 1);
    star2 = childRef(object(), 2);
    star3 = childRef(object(), 3);
    addReportSection(engine());
    ButtonStatus();
}

// Needs the data controller's instance to exist and the references from start to be filled. The
// locked branch returns early, so everything after it applies to open levels only.
void ButtonController::ButtonStatus() {
    const DataController& controller = *DataController::instance;
    bool unlocked = controller.isUnlocked(levelNumber);
    int stars = controller.getStars(levelNumber);

    if (!unlocked) {
        // No click listener: a locked button does nothing when clicked.
        buttonImage->overrideSprite = lockedButton;
        buttonText->text = "";
        // The slots object is optional and therefore tested, unlike the three stars, which are
        // expected as children.
        if (starSlots) starSlots->setActive(false);
        star1->setActive(false);
        star2->setActive(false);
        star3->setActive(false);
        return;
    }
    switch (stars) {
    case 0:
        star1->setActive(false);
        star2->setActive(false);
        star3->setActive(false);
        break;
    case 1:
        star1->setActive(true);
        star2->setActive(false);
        star3->setActive(false);
        break;
    case 2:
        star1->setActive(true);
        star2->setActive(true);
        star3->setActive(false);
        break;
    case 3:
        star1->setActive(true);
        star2->setActive(true);
        star3->setActive(true);
        break;
    default: // a damaged count leaves the stars as the scene made them
        break;
    }
    // The listener holds a weak reference, so it neither keeps this controller alive nor calls
    // into it once it is gone.
    std::weak_ptr<engine::Behaviour> self = weak_from_this();
    button->onClick.addListener([self] {
        if (auto b = self.lock()) static_cast<ButtonController&>(*b).LoadScene();
    });
    // LockedLevelNotice also reads this: it adds its own click answer only to buttons where this
    // is still false.
    listening_ = true;
}

// Does not test the lock itself; on a click, the gate is that a locked button never had this
// listener attached. The fader's instance must exist by then.
void ButtonController::LoadScene() { SceneFader::instance->FadeInAAA(sceneName); }
