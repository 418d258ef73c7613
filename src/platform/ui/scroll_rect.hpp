#pragma once
// A scroll area: dragging inside it moves its content rectangle. With elastic movement the content
// can be pulled past its ends with growing resistance and springs back when let go; a fling keeps
// it moving with inertia, slowing down by decelerationRate per second. Runs in unscaled time, so
// it works while the game is paused.
//
// The allowed range: the content's edges may not come inside the viewport's edges (a content
// narrower than the viewport counts as the viewport's size, placed by its pivot).
//
// JSON: {"type": "ScrollRect", "content": "#cards", "viewport": "#view" (default: its own object),
//        "horizontal": true, "vertical": true, "movementType": "Elastic" | "Clamped" | "Unrestricted",
//        "elasticity": 0.1, "inertia": true, "decelerationRate": 0.135, "scrollSensitivity": 30}
#include "platform/core/behaviour.hpp"
#include "platform/core/reflection.hpp"
#include "platform/render/named_enum.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
template <> struct EnumNames<MovementType> {
    static const std::vector<std::pair<MovementType, const char*>>& list() {
        static const std::vector<std::pair<MovementType, const char*>> l{
            {MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"}, {MovementType::Clamped, "Clamped"}};
        return l;
    }
};
template <> struct FieldCodec<MovementType> : NamedEnumCodec<MovementType> {};

class ScrollRect : public Behaviour {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // absent: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30.0f; // canvas units per wheel step

    Vec2 velocity{}; // canvas units per second
    bool dragging() const { return dragging_; }

    // Pointer steps (canvas units), sent by the UI system.
    void pointerDown() { velocity = {}; }
    void beginDrag(Vec2 canvasPoint);
    void drag(Vec2 canvasPoint);
    void endDrag() { dragging_ = false; }
    void scroll(Vec2 wheel);
    void stopMovement() { velocity = {}; }
    // Moves the content the least that brings a rectangle of it (canvas units) inside the view.
    void scrollIntoView(Rect r);
    // Spring-back and inertia for one step of unscaled time.
    void tick(float dt);

    Rect viewRect() const;    // canvas units
    Rect contentRect() const; // canvas units, grown to the viewport's size when smaller
    // How far the content, moved by delta (canvas units), lies outside its allowed range;
    // adding the result brings it back in.
    Vec2 calculateOffset(Vec2 delta) const;
    static Vec2 calculateOffset(Rect content, Rect view, Vec2 delta, bool horizontal, bool vertical);
    static float rubberDelta(float overStretching, float viewSize);
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

    void awake() override;
    static void reflect(Reflect<ScrollRect>& r);

private:
    // Moves the content so that its rectangle's corner lands on `canvasMin`.
    void moveContentTo(Vec2 canvasMin);
    Vec2 contentCorner() const; // the content's rectangle's bottom-left corner (unpadded)
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previousCorner_{};
    bool hasPrevious_ = false;
};

} // namespace engine
