#include "menus/locked_level_notice.hpp"

#include <string>

#include "menus/button_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/shake.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

ENGINE_BEHAVIOUR(LockedLevelNotice);

void LockedLevelNotice::reflect(engine::Reflect<LockedLevelNotice>& r) {
    r.field("hint", &LockedLevelNotice::hint)
        .field("plate", &LockedLevelNotice::plate)
        .field("showSeconds", &LockedLevelNotice::showSeconds)
        .field("shake", &LockedLevelNotice::shake)
        .method("Answer", &LockedLevelNotice::Answer);
}

namespace {
// Level buttons stand ten table entries apart (1, 11, 21, ...).
constexpr int kEntriesPerWorld = 10;
} // namespace

void LockedLevelNotice::start() { plate->setActive(false); }

void LockedLevelNotice::update() {
    // After the first frame every level button has read the save and chosen its look.
    if (!hooked_) {
        hooked_ = true;
        for (ButtonController* b : engine().findObjectsOfType<ButtonController>()) {
            if (b->listening() || !b->button) continue;
            auto target = ref<LockedLevelNotice>();
            const int level = b->levelNumber;
            b->button->onClick.addListener([target, level] {
                if (target) target->Answer(level);
            });
        }
    }
    if (shownFor_ <= 0) return;
    shownFor_ -= engine().unscaledDeltaTime();
    if (shownFor_ <= 0) plate->setActive(false);
}

void LockedLevelNotice::Answer(int levelNumber) {
    for (ButtonController* b : engine().findObjectsOfType<ButtonController>())
        if (b->levelNumber == levelNumber) engine::Shake::on(b->object()).start(shake, 0.4f);
    // The map labels a level by its place: entry 21 is level 3, opened by finishing level 2.
    hint->show("map.locked", {{"n", std::to_string((levelNumber - 1) / kEntriesPerWorld)}});
    plate->setActive(true);
    shownFor_ = showSeconds;
}
