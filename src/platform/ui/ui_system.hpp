#pragma once
// The UI's per-frame work: pointer events from the input (view units, origin top-left) are
// hit-tested against the graphics in drawing order, topmost first, and routed to the button,
// slider or scroll area at or above the graphic that was hit; shortcut keys click their buttons;
// scroll areas move on. Made on first use by any widget: engine.system<UiSystem>().
//
// Drawing order: canvases by sorting order (equal orders in creation order), and within a canvas
// depth first, a parent before its children, children in order. Pointer events are handled before
// the behaviours' per-frame steps, so handlers run in the frame the input arrives.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/input.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class Button;
class Canvas;
class Graphic;
class ScrollRect;
class Slider;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiFrame frame;       // where it is drawn (canvas units)
    Rect clip;           // canvas units; valid when clipped
    bool clipped = false;
    Color tint{1, 1, 1, 1}; // the button tint of its own object
};

class UiSystem : public System {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void afterPhysics() override;
    void afterUpdate() override;

    // Everything drawn this frame, bottom first.
    std::vector<UiDrawItem> drawList() const;
    // The topmost raycast target under a view point, or nullptr.
    Graphic* hitTest(Vec2 viewPoint) const;
    // Routes one pointer event (tests call this directly; the loop feeds the input's events).
    void pointer(const PointerEvent& e);
    // The mouse wheel over a view point.
    void wheel(Vec2 viewPoint, Vec2 amount);

    float dragThreshold = 10.0f; // view units a pointer moves before a press becomes a drag

private:
    struct PointerState {
        std::weak_ptr<Behaviour> press; // Button or Slider
        std::weak_ptr<Behaviour> drag;  // ScrollRect or Slider
        Vec2 downAt{};
        bool dragging = false;
        bool eligibleForClick = false;
    };
    static Canvas* canvasOfGraphic(const Graphic& g);
    Behaviour* pressTargetAt(Vec2 viewPoint, Graphic** hit) const;
    static Behaviour* pressHandlerFrom(SceneObject* o);
    static Behaviour* dragHandlerFrom(SceneObject* o);
    void slide(PointerState& st, Vec2 viewPoint);

    Engine& engine_;
    std::map<int, PointerState> pointers_;
};

} // namespace engine
