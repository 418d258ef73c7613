/*
 * Keeps a slider's value within its range and turns it into anchors for the fill and the handle.
 * Pointer input goes through setFromPointer to setValue, which notifies only on a change;
 * setValueWithoutNotify does the same work silently.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

ENGINE_BEHAVIOUR(Slider);

void Slider::reflect(Reflect<Slider>& r) {
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
}

// Sorting the bounds lets minValue be the larger one; std::clamp needs them in order.
float Slider::clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::clampedValue() const { return clamp(value); }

// An empty range gives 0 instead of dividing by zero. A reversed range works too: from 10 to 0,
// the value 2.5 gives 0.75.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((clampedValue() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value = clamp(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    // Compared after clamping, so a raw value of 5 in 0..1 set to 1 counts as unchanged.
    float before = clampedValue();
    setValueWithoutNotify(v);
    if (value != before) onValueChanged.invoke(value);
}

void Slider::setFromPointer(Vec2 p) {
    Rect r = uiFrameOf(object()).canvasRect();
    if (r.width <= 0) return;
    setNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

void Slider::awake() {
    engine().system<UiSystem>();
    onValueChanged.check("slider \"" + name() + "\" onValueChanged");
    value = clamp(value);
    updateVisuals();
}

} // namespace engine
