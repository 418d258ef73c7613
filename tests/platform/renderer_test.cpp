// The renderer drawing into a software surface (no display needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gizmos.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/ui/text.hpp"
#include "present_fixture.hpp"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

struct Draw : ::testing::Test {
    present_test::Assets assets;
    std::unique_ptr<Engine> e = assets.engine();
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;

    void open(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
    }
    void SetUp() override {
        SceneObject& cam = e->createObject("Main Camera");
        cam.tag = "MainCamera";
        auto& c = cam.addBehaviour<Camera>();
        c.orthographicSize = 5;
        c.backgroundColor = {0, 0, 0.5f, 1};
        assets.svg("sprites/red.svg", 100, 100, "#ff0000");
        assets.svg("sprites/blue.svg", 100, 100, "#0000ff");
        assets.svg("sprites/green.svg", 100, 100, "#00ff00");
        assets.svg("sprites/bar.svg", 200, 20, "#ffffff");
        assets.write("sprites/halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                           R"(<rect x="0" y="0" width="50" height="100" fill="#ff0000"/>)"
                                           R"(<rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)");
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SpriteRenderer& sprite(const std::string& file, Vec3 at, int order = 0) {
        SceneObject& o = e->createObject(file);
        o.transform().setPosition(at);
        auto& s = o.addBehaviour<SpriteRenderer>();
        s.sprite = Sprite::load(e->assets(), file);
        s.sortingOrder = order;
        return s;
    }
    void draw() {
        e->runFrame(present_test::kFrame);
        renderer->draw(*e);
    }
    Rgb at(int x, int y) {
        Uint32 v = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // 960 x 540: 54 pixels per world unit, the origin in the middle.
    Rgb world(float x, float y) { return at(static_cast<int>(480 + x * 54), static_cast<int>(270 - y * 54)); }
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kSky{0, 0, 128};

TEST_F(Draw, SortingOrderThenDepth) {
    open(960, 540);
    sprite("sprites/blue.svg", {0.5f, 0, 0}, 1);
    sprite("sprites/red.svg", {0, 0, 0}, 0);   // made later, but a lower order: below blue
    sprite("sprites/green.svg", {-0.5f, 0, -1}, 0); // same order as red, nearer: above red
    draw();
    EXPECT_EQ(world(0.25f, 0), kBlue);
    EXPECT_EQ(world(-0.25f, 0), kGreen);
    EXPECT_EQ(world(0.2f, 0.4f), kBlue);
    EXPECT_EQ(world(-0.9f, 0), kGreen);
    EXPECT_EQ(world(3, 3), kSky);
}

TEST_F(Draw, RotationFlipColourAndTiles) {
    open(960, 540);
    auto& bar = sprite("sprites/bar.svg", {0, 3, 0});
    bar.transform().setRotation(45); // counter-clockwise: the right end rises
    auto& flipped = sprite("sprites/halves.svg", {-5, -3, 0});
    flipped.flipX = true;
    auto& tinted = sprite("sprites/green.svg", {5, -3, 0});
    tinted.color = {1, 1, 1, 0.5f}; // half over the sky
    auto& tiles = sprite("sprites/red.svg", {0, -4, 0});
    tiles.drawMode = SpriteDrawMode::Tiled;
    tiles.size = {6, 1};
    auto& scaled = sprite("sprites/halves.svg", {-5, 2, 0});
    scaled.transform().setLocalScale({-2, 1, 1}); // a negative scale mirrors too, and is twice as wide
    draw();
    EXPECT_EQ(world(0.6f, 3.6f), kWhite);
    EXPECT_NE(world(0.6f, 2.4f), kWhite);
    EXPECT_EQ(world(-5.25f, -3), kBlue);
    EXPECT_EQ(world(-4.75f, -3), kRed);
    Rgb half = world(5, -3);
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_NEAR(half.b, 64, 3);
    EXPECT_EQ(world(-2.8f, -4), kRed);
    EXPECT_EQ(world(2.8f, -4), kRed);
    EXPECT_EQ(world(3.2f, -4), kSky);
    EXPECT_EQ(world(-5.8f, 2), kBlue);
    EXPECT_EQ(world(-4.2f, 2), kRed);
    EXPECT_EQ(world(-6.2f, 2), kSky);
}

TEST_F(Draw, TheViewTakesTheScreensShapeAndLetterboxesOnlyPastTheWidestAndNarrowest) {
    struct Case {
        int w, h;
        float viewWidth;
        Rgb left, top; // the middle of the left edge, the middle of the top edge
    };
    const Rgb black{0, 0, 0};
    for (Case c : {Case{960, 540, 1920, kSky, kSky},   // 16:9
                   Case{1170, 540, 2340, kSky, kSky},  // 19.5:9, a phone
                   Case{960, 720, 1440, kSky, kSky},   // 4:3, a tablet
                   Case{1500, 500, 2520, black, kSky}, // 3:1: bars beside a 21:9 view
                   Case{600, 600, 1440, kSky, black}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        TearDown();
        sdl = nullptr;
        surface = nullptr;
        open(c.w, c.h);
        draw();
        EXPECT_FLOAT_EQ(e->view().size.x, c.viewWidth);
        EXPECT_FLOAT_EQ(e->view().size.y, 1080);
        EXPECT_EQ(at(2, c.h / 2), c.left);
        EXPECT_EQ(at(c.w / 2, 2), c.top);
    }
}

TEST_F(Draw, AWideScreenSeesMoreOfTheWorldAtTheSameHeight) {
    open(1170, 540); // 54 px a world unit, as on 960 x 540
    sprite("sprites/red.svg", {10, 0, 0}); // outside a 16:9 view (+-8.9), inside this one (+-10.8)
    sprite("sprites/blue.svg", {0, 4, 0});
    draw();
    EXPECT_EQ(at(585 + 540, 270), kRed);
    EXPECT_EQ(at(585, 270 - 216), kBlue);
    // Pointers: the view's corners, the height as on every screen.
    Vec2 far = renderer->windowToView(nullptr, 1170, 540);
    EXPECT_NEAR(far.x, 2340, 1e-3);
    EXPECT_NEAR(far.y, 1080, 1e-3);
    EXPECT_FLOAT_EQ(Renderer::letterbox(3000, 1080).x, 240); // past 21:9: a 2520 view between bars
}

TEST_F(Draw, WidgetsAboveTheWorldAndTextRasterisedOnce) {
    open(960, 540);
    sprite("sprites/red.svg", {0, 0, 0});
    SceneObject& c = e->createObject("Canvas");
    c.addBehaviour<Canvas>();
    auto widget = [&](const std::string& name, Rect r) -> SceneObject& {
        SceneObject& o = e->createObject(name, &c);
        auto& rt = o.addBehaviour<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = r.min();
        rt.sizeDelta = r.size();
        return o;
    };
    // View units are twice the pixels here; canvas y is up from the bottom.
    widget("panel", {800, 400, 400, 200}).addBehaviour<Image>().color = {0, 1, 0, 1};
    auto& bar = widget("bar", {0, 0, 400, 100}).addBehaviour<Image>();
    bar.color = {1, 1, 1, 1};
    bar.fillAmount = 0.5f;
    auto& label = widget("label", {1400, 900, 500, 150}).addBehaviour<Text>();
    label.text = "Score: 10";
    label.fontSize = 60;
    draw();
    EXPECT_EQ(at(480, 270), kGreen);        // the panel covers the sprite
    EXPECT_EQ(at(50, 515), kWhite);         // the bar's filled half
    EXPECT_EQ(at(150, 515), kSky);          // its empty half
    int made = renderer->textures().rasterisations();
    draw();
    draw();
    EXPECT_EQ(renderer->textures().rasterisations(), made); // nothing re-rasterised
    label.color = {1, 0, 0, 1}; // recoloured on the GPU
    draw();
    EXPECT_EQ(renderer->textures().rasterisations(), made);
    label.text = "Score: 11";
    draw();
    EXPECT_EQ(renderer->textures().rasterisations(), made + 1);
    bool red = false;
    for (int y = 0; y < 90 && !red; ++y)
        for (int x = 700; x < 960 && !red; ++x) red = at(x, y) == kRed;
    EXPECT_TRUE(red) << "the label's red text";
}

// Pictures named by a renderer on a scratch surface and rasterised ahead are the ones the real
// renderer's first frame takes: it draws the same pixels as without them and makes no others; a
// picture the names missed (here one made after them) is made as always.
TEST_F(Draw, PicturesRasterisedAheadDrawTheSame) {
    sprite("sprites/red.svg", {-2, 0, 0});
    sprite("sprites/halves.svg", {2, 0, 0});
    SceneObject& canvas = e->createObject("Canvas");
    canvas.addBehaviour<Canvas>();
    SceneObject& label = e->createObject("label", &canvas);
    auto& rt = label.addBehaviour<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {500, 150};
    label.addBehaviour<Text>().text = "Score: 10";
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* scratchSdl = SDL_CreateSoftwareRenderer(scratch);
    std::vector<PictureRequest> wanted;
    {
        Renderer names(scratchSdl);
        wanted = names.picturesNeeded(*e);
        EXPECT_EQ(names.textures().rasterisations(), 0) << "naming makes nothing, nor texts";
    }
    SDL_DestroyRenderer(scratchSdl);
    SDL_FreeSurface(scratch);
    ASSERT_EQ(wanted.size(), 2u);
    sprite("sprites/blue.svg", {0, 3, 0});

    open(960, 540);
    renderer->textures().useAhead(std::make_unique<PicturesAhead>(wanted));
    draw();
    EXPECT_EQ(renderer->textures().rasterisations(), 4); // the three pictures and the text
    EXPECT_EQ(world(-2, 0), kRed);
    EXPECT_EQ(world(2.25f, 0), kBlue);
    EXPECT_EQ(world(0, 3), kBlue);
    std::vector<Uint32> ahead(static_cast<Uint32*>(surface->pixels),
                              static_cast<Uint32*>(surface->pixels) + surface->h * surface->pitch / 4);

    TearDown();
    surface = nullptr;
    sdl = nullptr;
    open(960, 540);
    draw();
    std::vector<Uint32> plain(static_cast<Uint32*>(surface->pixels),
                              static_cast<Uint32*>(surface->pixels) + surface->h * surface->pitch / 4);
    EXPECT_TRUE(ahead == plain) << "the same picture with and without pictures made ahead";

    // Pictures nobody takes are let go with the set, done or not.
    { PicturesAhead unused(wanted); }
}

class GroundProbe : public Behaviour, public GizmoDrawer {
public:
    void drawGizmos(Gizmos& g) const override { g.box({-4, 0, 0}, {2, 2}); }
};

TEST_F(Draw, OverlayShowsCollidersGizmosAndCounts) {
    open(960, 540);
    SceneObject& wall = e->createObject("wall");
    wall.transform().setPosition({4, 0, 0});
    wall.addBehaviour<BoxCollider>().size = {2, 2};
    e->createObject("probe").addBehaviour<GroundProbe>();
    draw();
    EXPECT_EQ(world(-3, 0), kSky); // nothing without the overlay
    renderer->debugOverlay = true;
    draw();
    auto lineNear = [&](float wx, float wy, auto pred) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Rgb c = at(static_cast<int>(480 + wx * 54) + dx, static_cast<int>(270 - wy * 54) + dy);
                if (pred(c)) return true;
            }
        return false;
    };
    EXPECT_TRUE(lineNear(-3, 0, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; })) << "gizmo box edge";
    EXPECT_TRUE(lineNear(5, 0, [](Rgb c) { return c.g > 200 && c.r < 150; })) << "collider outline";
    EXPECT_EQ(world(4, 0), kSky); // outlines only
}

TEST_F(Draw, AnOpaquePictureOverTheViewHidesWhatIsUnderIt) {
    // A wall over the whole view: the sky and the sprite under it aren't drawn, the one above is.
    // Painted past its edges, so that its rasterised edge texels are whole too.
    assets.write("sprites/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                     R"(<rect x="-5" y="-5" width="210" height="110" fill="#00ff00"/></svg>)");
    open(960, 540);
    renderer->setGeometry(true, true);
    sprite("sprites/red.svg", {0, 0, 0}, -2);
    auto& wall = sprite("sprites/wall.svg", {0, 0, 0}, -1);
    wall.drawMode = SpriteDrawMode::Tiled;
    wall.size = {20, 11};
    sprite("sprites/blue.svg", {3, 0, 0}, 0);
    draw();
    EXPECT_EQ(renderer->stats().hidden, 1);
    EXPECT_EQ(world(0, 0), kGreen);
    EXPECT_EQ(world(3, 0), kBlue);
    EXPECT_EQ(at(0, 0), kGreen);
    EXPECT_EQ(at(959, 539), kGreen);
    wall.color = {1, 1, 1, 0.99f}; // see-through: everything is drawn again
    draw();
    EXPECT_EQ(renderer->stats().hidden, -1);
    wall.color = {1, 1, 1, 1};
    wall.size = {20, 9}; // short of the view's top and bottom
    draw();
    EXPECT_EQ(renderer->stats().hidden, -1);
    EXPECT_EQ(world(0, 4.9f), kSky);
}

TEST_F(Draw, WhatALaterOpaquePictureCoversIsCutAway) {
    // A see-through red square, its lower half under a green wall drawn after it: only its upper
    // half is drawn; a blue square wholly under the wall isn't drawn at all.
    assets.write("sprites/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                     R"(<rect x="-5" y="-5" width="210" height="110" fill="#00ff00"/></svg>)");
    open(960, 540);
    renderer->setGeometry(true, true);
    auto& red = sprite("sprites/red.svg", {0, 0, 0}, 0);
    red.transform().setLocalScale({2, 2, 1});
    red.color = {1, 1, 1, 0.8f};
    sprite("sprites/blue.svg", {3, -1, 0}, 0);
    auto& wall = sprite("sprites/wall.svg", {0, -1, 0}, 1);
    wall.drawMode = SpriteDrawMode::Tiled;
    wall.size = {10, 2};
    draw();
    const double square = 108.0 * 108.0; // the red square's output pixels
    EXPECT_NEAR(renderer->stats().blendedPixels, square / 2, 200) << "the red square's upper half only";
    Rgb upper = world(0, 0.5f);
    EXPECT_GT(upper.r, 180);
    EXPECT_EQ(world(0, -0.5f), kGreen);
    EXPECT_EQ(world(3, -1), kGreen);
    wall.color = {1, 1, 1, 0.5f}; // see-through: nothing is cut
    draw();
    EXPECT_GT(renderer->stats().blendedPixels, square);
}

TEST_F(Draw, PicturesApartShareADrawWhateverLiesBetween) {
    // Red, blue, red, blue in drawing order: the reds go out in one draw, the blues in another,
    // unless a red overlaps a blue before it, which then stays under it.
    open(960, 540);
    renderer->setGeometry(true, true);
    sprite("sprites/red.svg", {-6, 0, 0});
    sprite("sprites/blue.svg", {-3, 0, 0});
    auto& red = sprite("sprites/red.svg", {0, 0, 0});
    sprite("sprites/blue.svg", {3, 0, 0});
    draw();
    EXPECT_EQ(renderer->stats().draws, 2);
    EXPECT_EQ(world(-6, 0), kRed);
    EXPECT_EQ(world(-3, 0), kBlue);
    EXPECT_EQ(world(0, 0), kRed);
    EXPECT_EQ(world(3, 0), kBlue);
    red.transform().setPosition({-2.7f, 0, 0}); // over the first blue's right part
    draw();
    EXPECT_EQ(renderer->stats().draws, 3);
    EXPECT_EQ(world(-3.3f, 0), kBlue);
    EXPECT_EQ(world(-2.9f, 0), kRed);
    EXPECT_EQ(world(3, 0), kBlue);
}

TEST_F(Draw, WhatAnOpaqueWidgetCoversIsNotDrawnUnderIt) {
    // A red wall in the world, a half-dark shade over the whole view and an opaque green panel
    // over the middle of the wall: neither the wall nor the shade is drawn under the panel, and
    // around it everything is as before, right up to its edges.
    assets.write("sprites/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                     R"(<rect x="-5" y="-5" width="210" height="110" fill="#00ff00"/></svg>)");
    assets.write("sprites/redwall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                                        R"(<rect x="-5" y="-5" width="210" height="110" fill="#ff0000"/></svg>)");
    open(960, 540);
    renderer->setGeometry(true, true);
    sprite("sprites/redwall.svg", {0, 0, 0}).transform().setLocalScale({5, 6, 1}); // 540 x 324 pixels from (210, 108)
    SceneObject& c = e->createObject("Canvas");
    c.addBehaviour<Canvas>();
    auto widget = [&](const std::string& name, Rect r) -> Image& {
        SceneObject& o = e->createObject(name, &c);
        auto& rt = o.addBehaviour<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = r.min();
        rt.sizeDelta = r.size();
        return o.addBehaviour<Image>();
    };
    widget("shade", {0, 0, 1920, 1080}).color = {0, 0, 0, 0.5f};
    auto& panel = widget("panel", {560, 340, 800, 400}); // 400 x 200 pixels from (280, 170)
    panel.sprite = Sprite::load(e->assets(), "sprites/wall.svg");
    draw();
    const double wallPixels = 540.0 * 324.0, panelPixels = 400.0 * 200.0;
    EXPECT_NEAR(renderer->stats().opaquePixels + renderer->stats().blendedPixels, wallPixels - panelPixels, 2000);
    EXPECT_EQ(at(480, 270), kGreen);
    EXPECT_EQ(at(280, 170), kGreen);
    EXPECT_EQ(at(679, 369), kGreen);
    const Rgb shadedRed{128, 0, 0}, shadedSky{0, 0, 64};
    for (auto [x, y] : {std::pair{279, 270}, {680, 270}, {480, 169}, {480, 370}, {215, 112}}) {
        Rgb p = at(x, y);
        EXPECT_NEAR(p.r, shadedRed.r, 2) << x << "," << y;
        EXPECT_EQ(p.g, 0) << x << "," << y;
        EXPECT_EQ(p.b, 0) << x << "," << y;
    }
    EXPECT_NEAR(at(100, 100).b, shadedSky.b, 2);
    panel.color = {1, 1, 1, 0.9f}; // see-through: everything under it is drawn
    draw();
    EXPECT_NEAR(renderer->stats().opaquePixels + renderer->stats().blendedPixels, wallPixels, 2000);
}

TEST_F(Draw, ClearMarginsAreLeftOutOfTexturesAndDrawnAsBefore) {
    // Red in the bottom half of the right three quarters, clear elsewhere: drawn by cells, the
    // texture holds only the red part and the texel around it; mirrored, cut short or filled
    // partly it still shows red where the picture is red.
    assets.write("sprites/corner.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">)"
                                       R"(<rect x="64" y="128" width="192" height="128" fill="#ff0000"/></svg>)");
    open(960, 540);
    renderer->setGeometry(true, true);
    auto& plain = sprite("sprites/corner.svg", {3, 0, 0});
    plain.transform().setLocalScale({1.8f, 1.8f, 1}); // 4.608 units, rasterised at 256 texels
    auto& mirrored = sprite("sprites/corner.svg", {-5, 0, 0});
    mirrored.transform().setLocalScale({1.8f, 1.8f, 1});
    mirrored.flipX = true;
    SceneObject& c = e->createObject("Canvas");
    c.addBehaviour<Canvas>();
    SceneObject& w = e->createObject("gauge", &c);
    auto& rt = w.addBehaviour<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {1408, 560}; // 256 x 256 pixels from (704, 4)
    rt.sizeDelta = {512, 512};
    auto& gauge = w.addBehaviour<Image>();
    gauge.sprite = Sprite::load(e->assets(), "sprites/corner.svg");
    gauge.fillAmount = 0.75f; // from the left: the clear quarter and half the red
    draw();
    const CachedTexture* tex = renderer->textures().sprite(plain.sprite, {248.8f, 248.8f});
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->width, 256);
    EXPECT_TRUE(tex->cropped());
    int tw = 0, th = 0;
    SDL_QueryTexture(tex->texture, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, tex->kept.w);
    EXPECT_EQ(th, tex->kept.h);
    EXPECT_LT(tw * th, 256 * 256 * 2 / 3);
    // plain: red from x = 3 - 1.152 to 3 + 2.304, y from -2.304 to 0
    EXPECT_EQ(world(2.0f, -1), kRed);
    EXPECT_EQ(world(5.0f, -2), kRed);
    EXPECT_EQ(world(1.2f, -1), kSky);
    EXPECT_EQ(world(3.0f, 1), kSky);
    // mirrored: red from x = -5 - 2.304 to -5 + 1.152
    EXPECT_EQ(world(-7.0f, -1), kRed);
    EXPECT_EQ(world(-4.0f, -1), kRed);
    EXPECT_EQ(world(-3.2f, -1), kSky);
    // the gauge, 256 pixels square from (704, 4), filled to x = 896: red from (768, 132)
    EXPECT_EQ(at(800, 200), kRed);
    EXPECT_EQ(at(890, 250), kRed);
    EXPECT_EQ(at(740, 200), kSky);
    EXPECT_EQ(at(930, 200), kSky);
    EXPECT_EQ(at(800, 100), kSky);
}

TEST(PictureCoverage, CellsClearOpaqueOrMixedWithTheirEdges) {
    // 96 x 64: three cells across, two down. Clear up to x = 32 (the first cell and its right
    // margin), opaque from x = 63, a half-clear band between; plus one stray opaque texel.
    using C = Coverage;
    struct Case {
        int strayY; // -1: none
        std::uint8_t expect[2][3];
    } cases[] = {
        {-1, {{C::Clear, C::Mixed, C::Opaque}, {C::Clear, C::Mixed, C::Opaque}}},
        {33, {{C::Clear, C::Mixed, C::Opaque}, {C::Mixed, C::Mixed, C::Opaque}}}, // inside the lower cell
        {32, {{C::Mixed, C::Mixed, C::Opaque}, {C::Mixed, C::Mixed, C::Opaque}}}, // and the upper's margin
        {31, {{C::Mixed, C::Mixed, C::Opaque}, {C::Mixed, C::Mixed, C::Opaque}}}, // the lower's margin
        {30, {{C::Mixed, C::Mixed, C::Opaque}, {C::Clear, C::Mixed, C::Opaque}}},
    };
    for (const Case& k : cases) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 96; ++x) {
                Uint32 a = x <= 32 ? 0 : x >= 63 ? 255 : 128;
                if (x == 5 && y == k.strayY) a = 255;
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = a << 24 | 0x00ff00;
            }
        Coverage c = Coverage::of(s);
        ASSERT_EQ(c.columns, 3);
        ASSERT_EQ(c.rows, 2);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col) EXPECT_EQ(c.at(col, r), k.expect[r][col]) << k.strayY << " " << col << "," << r;
        EXPECT_FALSE(c.opaque());
        SDL_FreeSurface(s);
    }
    // Too small to split, all half-clear (nothing to gain), or one flat opaque picture.
    auto flat = [](int w, int h, Uint32 pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, pixel);
        Coverage c = Coverage::of(s);
        SDL_FreeSurface(s);
        return c;
    };
    // What is kept of a picture: all but its margins of clear cells, and one texel around.
    struct Kept {
        int w, h;
        std::vector<std::uint8_t> cells; // columns x rows, row by row
        SDL_Rect expect;
    } kept[] = {
        {96, 64, {C::Clear, C::Mixed, C::Opaque, C::Clear, C::Mixed, C::Opaque}, {31, 0, 65, 64}},
        {96, 64, {C::Clear, C::Clear, C::Clear, C::Clear, C::Opaque, C::Clear}, {31, 31, 34, 33}},
        {90, 64, {C::Mixed, C::Clear, C::Mixed, C::Clear, C::Clear, C::Clear}, {0, 0, 90, 33}}, // a narrow last column
        {96, 64, {C::Clear, C::Clear, C::Clear, C::Clear, C::Clear, C::Clear}, {0, 0, 96, 64}}, // nothing to keep: whole
    };
    for (const Kept& k : kept) {
        Coverage c;
        c.columns = 3;
        c.rows = 2;
        c.cells = k.cells;
        SDL_Rect r = c.kept(k.w, k.h);
        EXPECT_TRUE(r.x == k.expect.x && r.y == k.expect.y && r.w == k.expect.w && r.h == k.expect.h)
            << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    EXPECT_TRUE(flat(40, 200, 0xff000000u).empty());
    EXPECT_TRUE(flat(200, 200, 0x80ffffffu).empty());
    EXPECT_TRUE(flat(200, 70, 0xff123456u).opaque());
}

TEST(TextureSizes, RasterisedInSteps) {
    // Sizes come in steps of sqrt 2 and never below what is drawn.
    struct Case {
        Vec2 picture, screen, raster;
    } cases[] = {
        {{100, 100}, {100, 100}, {100, 100}}, {{100, 100}, {101, 101}, {141, 141}}, {{100, 100}, {54, 54}, {71, 71}},
        {{90, 130}, {180, 260}, {180, 260}},  {{100, 50}, {10000, 5000}, {1600, 800}},
    };
    for (auto& c : cases) {
        Vec2 r = TextureCache::rasterSize(c.picture, c.screen);
        EXPECT_EQ(r, c.raster) << c.screen.x;
    }
}

} // namespace
