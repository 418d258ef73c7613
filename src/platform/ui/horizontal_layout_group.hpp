#pragma once
// Lines up the active children of its object (those with a rectangle) from left to right, in
// child order: `padding` before the first, `spacing` between neighbours, each child's rectangle
// taken at its local scale. Vertically each child sits at `verticalAlignment` of the group's
// height (0: bottoms on the group's bottom, 0.5: centred, 1: tops on its top). Children that
// arrive at run time (copies from templates) are placed too: groups lay out at the end of every
// frame, after scene loads and before drawing, and on layout().
//
// JSON: {"type": "HorizontalLayoutGroup", "padding": 0, "spacing": 0, "verticalAlignment": 0.5}
#include <memory>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/reflection.hpp"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
  public:
    float padding = 0.0f;
    float spacing = 0.0f;
    float verticalAlignment = 0.5f;

    void layout();

    void awake() override;
    static void reflect(Reflect<HorizontalLayoutGroup>& r);
};

// Lays out the groups that have come alive, in the order they did.
class LayoutSystem : public System {
  public:
    explicit LayoutSystem(Engine& engine) : engine_(engine) {}
    void add(HorizontalLayoutGroup& group) { groups_.push_back(group.weak_from_this()); }
    void frameEnd() override;

  private:
    Engine& engine_;
    std::vector<std::weak_ptr<Behaviour>> groups_;
};

} // namespace engine
