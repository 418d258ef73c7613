/*
 * Cycles the game's language on a button press and shows the name of the current one. It also
 * compares the stored pick with the last one seen on every update, so a change made elsewhere is
 * applied and the label follows.
 */
#include "menus/language_row.hpp"

#include "data/game_settings.hpp"
#include "data/language_setting.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

ENGINE_BEHAVIOUR(LanguageRow);

void LanguageRow::reflect(engine::Reflect<LanguageRow>& r) {
    r.field("button", &LanguageRow::button).field("name", &LanguageRow::name).method("Next", &LanguageRow::Next);
}

void LanguageRow::awake() {
    // The listener checks its reference first, so a click after this row is gone does nothing.
    auto me = ref<LanguageRow>();
    if (button) button->onClick.addListener([me] {
        if (me) me->Next();
    });
}

void LanguageRow::onEnable() {
    stored_ = GameSettings::get(setting::Language);
    show();
}

// "Reset to defaults" stores 0: the language goes back to the system's.
void LanguageRow::update() {
    const int stored = GameSettings::get(setting::Language);
    if (stored == stored_) return;
    stored_ = stored;
    LanguageSetting::choose(engine(), LanguageSetting::stored(engine()));
    show();
}

void LanguageRow::Next() {
    const auto languages = engine::texts(engine()).languages();
    const std::string& now = engine::texts(engine()).language();
    std::size_t at = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == now) at = i;
    LanguageSetting::choose(engine(), languages[(at + 1) % languages.size()].code);
    // Noted here so that the next update doesn't take this row's own change for an outside one.
    stored_ = GameSettings::get(setting::Language);
    show();
}

void LanguageRow::show() {
    if (!name) return;
    for (const engine::Language& l : engine::texts(engine()).languages())
        if (l.code == engine::texts(engine()).language()) name->showPlain(l.name);
}
