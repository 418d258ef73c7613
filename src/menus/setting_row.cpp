/*
 * Keeps one settings option and its widgets in step. Input goes through Changed or Flip, which
 * write the value to GameSettings, apply it and redraw; changes made elsewhere are noticed in
 * update by comparing generation counters. show reads the value back from the table, so the
 * widgets display what is stored there, not what was asked for.
 */
#include "menus/setting_row.hpp"

#include <cmath>

#include "data/game_settings.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

ENGINE_BEHAVIOUR(SettingRow);

void SettingRow::reflect(engine::Reflect<SettingRow>& r) {
    r.field("key", &SettingRow::key)
        .field("slider", &SettingRow::slider)
        .field("valueText", &SettingRow::valueText)
        .field("format", &SettingRow::format)
        .field("toggle", &SettingRow::toggle)
        .field("toggleImage", &SettingRow::toggleImage)
        .field("onSprite", &SettingRow::onSprite)
        .field("offSprite", &SettingRow::offSprite)
        .field("toggleText", &SettingRow::toggleText)
        .field("onText", &SettingRow::onText)
        .field("offText", &SettingRow::offText)
        .method("Changed", &SettingRow::Changed)
        .method("Flip", &SettingRow::Flip);
}

void SettingRow::awake() {
    // An unknown key throws here, before any listener is attached.
    if (!GameSettings::find(key)) throw engine::MissingReferenceError("no setting \"" + key + "\"");
    // The listeners test this reference before use, so a click after the row is gone does nothing.
    auto me = ref<SettingRow>();
    if (slider) slider->onValueChanged.addListener([me] {
        if (me) me->Changed();
    });
    if (toggle) toggle->onClick.addListener([me] {
        if (me) me->Flip();
    });
}

void SettingRow::onEnable() { show(); }

void SettingRow::update() {
    if (seen_ != GameSettings::generation() || textsSeen_ != engine::texts(engine()).generation()) show();
}

void SettingRow::Changed() {
    if (!slider) return;
    // lround takes the nearest whole number, where a plain cast would cut 69.9 down to 69.
    GameSettings::set(key, static_cast<int>(std::lround(slider->clampedValue())));
    GameSettings::apply(engine());
    show();
}

void SettingRow::Flip() {
    GameSettings::set(key, GameSettings::on(key) ? 0 : 1);
    GameSettings::apply(engine());
    show();
}

void SettingRow::show() {
    seen_ = GameSettings::generation();
    const int value = GameSettings::get(key);
    // A notifying set would call Changed, which calls show again.
    if (slider) slider->setValueWithoutNotify(static_cast<float>(value));
    const engine::TextTable& texts = engine::texts(engine());
    textsSeen_ = texts.generation();
    if (valueText)
        valueText->text = format.empty() ? std::to_string(value) : texts.format(format, {{"n", std::to_string(value)}});
    if (toggleImage) toggleImage->sprite = value ? onSprite : offSprite;
    if (toggleText) toggleText->text = value ? onText : offText;
}
