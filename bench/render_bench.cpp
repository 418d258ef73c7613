// Frames per second of the real renderer: 2,000 sprites (some animated) and a full HUD at
// 1280x720. With a display (run it under xvfb-run for CI-like figures) it draws into a window with
// SDL's default renderer and no vsync; without one, into SDL's software renderer.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

namespace {

// Holds one of two drawing targets. In the window case the renderer pointer is borrowed from the
// window; in the surface case this struct owns both surface and renderer. A non-null surface is
// what tells the destructor which case it has.
struct Target {
    std::unique_ptr<Window> window;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string name;
    Target() {
        // Only the presence of the variable counts: an empty DISPLAY still selects the window.
        if (std::getenv("DISPLAY")) {
            Window::Settings s;
            // With vsync on, each present would wait for the display, and the benchmark would time
            // that wait.
            s.vsync = false;
            window = std::make_unique<Window>(s);
            renderer = window->renderer();
            name = window->rendererName();
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
            name = "software surface";
        }
    }
    ~Target() {
        if (surface) {
            // The software renderer draws into the surface's pixels, so it goes before the
            // surface. A window's renderer is left to the window.
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
    }
};

// grouped: like a level, each kind of sprite on its own sorting order at depth 0 (so runs share
// a texture); mixed: kinds, orders and depths shuffled, the worst case for batching.
void build(Engine& e, int sprites, bool grouped) {
    SceneObject& cam = e.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addBehaviour<Camera>().orthographicSize = 5;
    const char* files[] = {"sprites/pickups/coin.svg", "sprites/crates/crate_normal.svg", "sprites/enemies/wolf_walk_0.svg",
                           "sprites/tiles/meadow/ground_top.svg", "sprites/wizards/wizard_rodwe_idle_0.svg"};
    // One controller record is shared by all the animators below. Its 4 frames at 8 per second
    // last half a second.
    auto spin = std::make_shared<AnimatorControllerData>();
    AnimatorState st;
    st.name = "Spin";
    st.clip.frameRate = 8;
    for (int i = 0; i < 4; ++i) st.clip.frames.push_back(Sprite::load(e.assets(), "sprites/pickups/coin_spin_" + std::to_string(i) + ".svg"));
    // The list takes a copy of the state, so its clip has to be complete by now.
    spin->states.push_back(st);
    SceneObject& far = e.createObject("Far");
    auto& bg = far.addBehaviour<SpriteRenderer>();
    bg.sprite = Sprite::load(e.assets(), "sprites/backgrounds/meadow/far.svg");
    bg.drawMode = SpriteDrawMode::Tiled;
    bg.size = {60, 10};
    // Below the sprites' orders (0 to 4 grouped, 0 to 2 mixed), so the background shares its order
    // with none of them.
    bg.sortingOrder = -10;
    Random rnd(7);
    for (int i = 0; i < sprites; ++i) {
        SceneObject& o = e.createObject("s");
        // Grouped mode splits the index range into five equal runs: of 2000 sprites, 0 to 399 get
        // kind 0 and 1600 to 1999 get kind 4. Mixed mode changes kind at every sprite.
        int kind = grouped ? i * 5 / std::max(sprites, 1) : i % 5;
        // A braced list is evaluated left to right, so the random draws for x, y and depth come in
        // a fixed order. Grouped mode skips the depth draw, so the two modes place their sprites
        // differently.
        o.transform().setPosition({rnd.range(-8.5f, 8.5f), rnd.range(-4.5f, 4.5f), grouped ? 0.0f : rnd.range(-1, 1)});
        auto& s = o.addBehaviour<SpriteRenderer>();
        s.sprite = Sprite::load(e.assets(), files[kind]);
        // In mixed mode kinds repeat every 5 sprites and orders every 3, so each run of 15 pairs
        // every kind with every order; sprite 7 has kind 2 and order 1.
        s.sortingOrder = grouped ? kind : i % 3;
        s.flipX = i % 2;
        // Every second coin spins. With 2000 sprites both modes get 200 animators: half of the 400
        // coins in a run, or every tenth sprite.
        if (kind == 0 && i % 2 == 0) o.addBehaviour<Animator>().controller = AnimatorController(spin);
    }
    SceneObject& canvas = e.createObject("Canvas");
    canvas.addBehaviour<Canvas>().referenceResolution = {1280, 720};
    // One point serves as both anchors and the pivot, so a widget is placed by the same corner as
    // the canvas corner it hangs from. Offsets therefore point inwards: negative x on the right,
    // negative y at the top.
    auto widget = [&](Vec2 anchor, Vec2 pos, Vec2 size) -> SceneObject& {
        SceneObject& o = e.createObject("w", &canvas);
        auto& r = o.addBehaviour<RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return o;
    };
    auto image = [&](Vec2 anchor, Vec2 pos, Vec2 size, const char* file) {
        widget(anchor, pos, size).addBehaviour<Image>().sprite = Sprite::load(e.assets(), file);
    };
    auto text = [&](Vec2 anchor, Vec2 pos, Vec2 size, const char* t) {
        auto& x = widget(anchor, pos, size).addBehaviour<Text>();
        x.text = t;
        x.fontSize = 40;
    };
    image({0, 1}, {20, -16}, {64, 64}, "sprites/ui/hud_coin.svg");
    text({0, 1}, {90, -16}, {200, 64}, " x 120");
    image({0, 1}, {300, -16}, {64, 64}, "sprites/ui/hud_spell.svg");
    text({0, 1}, {370, -16}, {200, 64}, " x 5");
    // The hearts sit at x -80, -10 and 60; a step of 70 leaves 6 units between images 64 wide.
    for (int i = 0; i < 3; ++i) image({0.5f, 1}, {-80.0f + 70.0f * static_cast<float>(i), -16}, {64, 58}, "sprites/ui/hud_heart_full.svg");
    image({1, 1}, {-300, -16}, {64, 64}, "sprites/ui/hud_clock.svg");
    text({1, 1}, {-160, -16}, {140, 64}, "65 x");
    text({1, 1}, {-20, -90}, {360, 64}, "Score: 4250");
    image({1, 1}, {-20, -16}, {120, 120}, "sprites/ui/button_pause.svg");
    const char* touch[] = {"sprites/ui/touch_left.svg", "sprites/ui/touch_right.svg", "sprites/ui/touch_fire.svg", "sprites/ui/touch_jump.svg"};
    for (int i = 0; i < 4; ++i) {
        bool right = i >= 2;
        // Buttons 0 and 1 go 20 and 200 units in from the left edge, 2 and 3 the same distances
        // from the right, so the fire button is the outer one on its side.
        image({right ? 1.0f : 0.0f, 0}, {(right ? -1.0f : 1.0f) * (20.0f + 180.0f * static_cast<float>(i % 2)), 20}, {160, 160}, touch[i]);
    }
}

void BM_DrawSpritesAndHud(benchmark::State& state) {
    // Static, because the library calls this function several times, for each argument set and
    // while it settles the iteration count; all calls share one window or surface.
    static Target target;
    Engine e;
    build(e, static_cast<int>(state.range(0)), state.range(1) != 0);
    Renderer r(target.renderer);
    for (int i = 0; i < 3; ++i) { // warm the texture caches
        e.runFrame(1.0f / 60);
        r.draw(e);
    }
    for (auto _ : state) {
        e.runFrame(1.0f / 60);
        r.draw(e);
        // Presenting is part of the timed frame: SDL may hold draw commands back until then.
        SDL_RenderPresent(target.renderer);
    }
    // kIsRate divides the frame count by the elapsed time, which is wall time because of
    // UseRealTime below.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites_drawn"] = r.stats().sprites;
    state.counters["widgets_drawn"] = r.stats().widgets;
    state.SetLabel(target.name);
}
// The set with 0 sprites gives the cost of background and HUD alone, to subtract from the other
// two.
BENCHMARK(BM_DrawSpritesAndHud)->ArgNames({"sprites", "grouped"})->Args({0, 1})->Args({2000, 1})->Args({2000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
