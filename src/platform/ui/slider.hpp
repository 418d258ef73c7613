#pragma once
// A horizontal slider: a value between minValue and maxValue, set by pressing or dragging on the
// slider's rectangle (left end = min). The fill rectangle's right anchor and the handle's anchors
// follow the value. onValueChanged runs when the value changes through the pointer or setValue;
// calls whose operation takes an argument receive the new value.
//
// JSON: {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5, "wholeNumbers": false,
//        "interactable": true, "fillRect": "#fill", "handleRect": "#handle", "onValueChanged": [...]}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"

namespace engine {

class Slider : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f; // read it through clampedValue() if code may have written it out of range
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent onValueChanged;

    float clampedValue() const;
    float normalizedValue() const;
    void setValue(float v);              // clamps, rounds for whole numbers, notifies on change
    void setValueWithoutNotify(float v);
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }
    // The value at a canvas point (by its x across the slider's rectangle), then setValue.
    void setFromPointer(Vec2 canvasPoint);
    // Moves the fill and the handle to the value.
    void updateVisuals();

    void awake() override;
    void update() override { updateVisuals(); }
    static void reflect(Reflect<Slider>& r);

private:
    float clamp(float v) const;
};

} // namespace engine
