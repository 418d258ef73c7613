#pragma once
// The rectangle of a widget on its canvas. Canvas space is in canvas units with y up from the
// canvas's bottom-left corner. A rectangle is placed in its parent's rectangle by anchors (0..1 of
// the parent's width and height), a pivot (0..1 of its own size), the anchored position (the
// pivot's offset from the anchor point) and the size delta (its size minus the anchors' span).
// The object's local scale scales the rectangle about its pivot; rotation is not used.
//
// The object's transform follows: its local position is the pivot's place in the parent's
// rectangle space (origin at the parent's pivot; the canvas object's origin is its bottom-left),
// so a UI object's position is its pivot in canvas units. Code that moves the transform moves the
// rectangle: the anchored position is worked out from it at the next layout read.
//
// JSON: {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//        "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}
#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class Canvas;
class SceneObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // bottom-left corner, y up
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Rect intersect(const Rect& o) const;
    static Rect fromMinMax(Vec2 a, Vec2 b);
    bool operator==(const Rect&) const = default;
};

// Where an object's rectangle lies: canvas point = origin + scale * local point.
struct UiFrame {
    Vec2 origin;        // the pivot in canvas units
    Vec2 scale{1, 1};   // canvas units per local unit
    Rect local;         // the rectangle relative to the pivot, unscaled
    Canvas* canvas = nullptr;
    Rect canvasRect() const;
    Vec2 toCanvas(Vec2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
};

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    Rect rect() const;       // relative to the pivot, unscaled
    Vec2 size() const { return rect().size(); }
    Rect canvasRect() const; // on the canvas, scales applied
    UiFrame frame() const;
    Canvas* canvas() const;

    // Sets the size of the rectangle by its size delta (anchors unchanged).
    void setSize(Vec2 size);

    void awake() override;
    static void reflect(Reflect<RectTransform>& r);

    // Reconciles with the transform (see above); layout reads call it.
    void sync() const;

private:
    friend UiFrame uiChildFrame(const UiFrame& parent, const SceneObject& object);
    Vec2 anchorReference(const Rect& parentLocal) const;
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

// The frame of any object under a canvas (objects without a RectTransform take their parent's
// rectangle, moved and scaled by their transform). Objects outside a canvas get canvas = nullptr.
UiFrame uiFrameOf(const SceneObject& object);
UiFrame uiChildFrame(const UiFrame& parent, const SceneObject& object); // one step down
UiFrame uiRootFrame(const Canvas& canvas);
bool isCanvasRoot(const SceneObject& object); // has a canvas and none above it

} // namespace engine
