/*
 * Walks the interface's draw list and reports, as JSON, where pressable graphics and visible texts
 * lie in window points. Each item's canvas rectangle goes to view units, then through the
 * letterbox to output pixels, then to points. Texts are measured by font size, the other graphics
 * by their hit area.
 */
#include "app/page_layout.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {
// A button or a slider a finger can work.
bool pressable(engine::SceneObject* o) {
    // The nearest enabled button or slider, starting at the object itself, decides alone: if it
    // isn't interactable the answer is false, even inside another that is.
    for (; o; o = o->parentObject()) {
        if (auto* b = o->getBehaviour<engine::Button>(); b && b->isActiveAndEnabled()) return b->interactable;
        if (auto* s = o->getBehaviour<engine::Slider>(); s && s->isActiveAndEnabled()) return s->interactable;
    }
    return false;
}
} // namespace

nlohmann::json pageLayout(engine::Engine& engine, const engine::Renderer& renderer, SDL_Window* window) {
    nlohmann::json out{{"targets", nlohmann::json::array()}, {"texts", nlohmann::json::array()}};
    auto* ui = engine.findSystem<engine::UiSystem>();
    // Both arrays exist even without a UI system, so a reader can index them unconditionally.
    if (!ui) return out;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer.sdl(), &ow, &oh);
    SDL_FRect vp = engine::Renderer::letterbox(ow, oh);
    // With a window 400 points wide and 800 output pixels, this is 0.5. The width's ratio serves
    // heights too.
    float points = static_cast<float>(ww) / static_cast<float>(std::max(ow, 1)); // points per output pixel
    float perView = vp.h / engine::kViewSize.y * points;                         // points per view unit
    auto place = [&](engine::Vec2 view) {
        return engine::Vec2{(vp.x + view.x * vp.h / engine::kViewSize.y) * points,
                            (vp.y + view.y * vp.h / engine::kViewSize.y) * points};
    };
    // Partial overlap counts, but merely touching an edge doesn't: in a 400-point window, a left
    // edge at 400 is out.
    auto onScreen = [&](engine::Vec2 a, engine::Vec2 b) {
        return b.x > 0 && b.y > 0 && a.x < static_cast<float>(ww) && a.y < static_cast<float>(wh);
    };
    for (const engine::UiDrawItem& item : ui->drawList()) {
        engine::Graphic& g = *item.graphic;
        if (!engine.underCover(g.object())) continue;
        engine::Rect r = item.frame.canvasRect();
        if (auto* text = dynamic_cast<engine::Text*>(&g)) {
            engine::Vec2 a = place(item.canvas->toView({r.x, r.max().y})), b = place(item.canvas->toView({r.max().x, r.y}));
            if (!text->text.empty() && g.color.a > 0 && onScreen(a, b))
                out["texts"].push_back({{"name", g.object().name.str()},
                                        {"text", text->text},
                                        {"px", static_cast<float>(text->fontSize) * item.canvas->scaleFactor() * perView}});
            continue;
        }
        if (!g.raycastTarget || !pressable(&g.object())) continue;
        float m = g.hitMargin;
        // The margin is added in canvas units, before scaling: x from 100 to 150 with margin 10
        // becomes 90 to 160. Canvas y grows upwards, so max y gives the top corner.
        engine::Vec2 a = place(item.canvas->toView({r.x - m, r.max().y + m}));
        engine::Vec2 b = place(item.canvas->toView({r.max().x + m, r.y - m}));
        if (!onScreen(a, b)) continue;
        out["targets"].push_back({{"name", g.object().name.str()}, {"x", a.x}, {"y", a.y}, {"w", b.x - a.x}, {"h", b.y - a.y}});
    }
    return out;
}

} // namespace app
