#include <gtest/gtest.h>

#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/horizontal_layout_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "present_fixture.hpp"

using namespace engine;

namespace {

struct Ui : ::testing::Test {
    present_test::Assets assets;
    std::unique_ptr<Engine> e = assets.engine();
    SceneObject* canvasObj = nullptr;

    void SetUp() override {
        canvasObj = &e->createObject("Canvas");
        canvasObj->addBehaviour<Canvas>();
    }
    // Only stores the values; nothing is pushed to the transform until something syncs it or asks
    // for the rectangle. A null parent means the fixture's canvas.
    RectTransform& rect(const std::string& name, SceneObject* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos,
                        Vec2 size) {
        SceneObject& o = e->createObject(name, parent ? parent : canvasObj);
        auto& r = o.addBehaviour<RectTransform>();
        r.anchorMin = aMin;
        r.anchorMax = aMax;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        return r;
    }
};

// Takes the left and bottom edges, then the size, all in canvas units.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(CanvasScaling, ReferenceResolutionScalesToTheView) {
    struct Case {
        Vec2 reference;
        float match, scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},  {{1280, 720}, 0.0f, 1.5f},   {{1280, 720}, 1.0f, 1.5f},
        {{800, 600}, 0.0f, 2.4f},    {{800, 600}, 1.0f, 1.8f},    {{800, 600}, 0.5f, 2.0784610f},
        {{3840, 2160}, 0.5f, 0.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reference.x) + "x" + std::to_string(c.reference.y) + " match " + std::to_string(c.match));
        // A match of 0 uses the width ratio and 1 the height ratio; between them the two are
        // blended as powers, not averaged. For 800 by 600 they are 2.4 and 1.8, and a match of 0.5
        // gives sqrt(2.4 * 1.8) = 2.0785, where a plain average would give 2.1.
        EXPECT_NEAR(Canvas::scaleFactorFor({1920, 1080}, c.reference, c.match), c.scale, 1e-4);
    }
}

TEST_F(Ui, CanvasSizeAndViewMapping) {
    auto* c = canvasObj->getBehaviour<Canvas>();
    c->referenceResolution = {1280, 720};
    // The scale is 1920 / 1280 = 1.5, and the canvas size is the view divided by it.
    EXPECT_NEAR(c->size().x, 1280, 1e-3);
    EXPECT_NEAR(c->size().y, 720, 1e-3);
    // View origin top-left, y down; canvas origin bottom-left, y up.
    Vec2 p = c->fromView({0, 0});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 720, 1e-3);
    p = c->fromView({1920, 1080});
    EXPECT_NEAR(p.x, 1280, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    // The centre maps to the centre: x is 640 * 1.5 = 960 and y is (720 - 360) * 1.5 = 540.
    Vec2 back = c->toView({640, 360});
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 540, 1e-3);
}

// The game's canvases (1280 x 720, expanding) on the screens of phones and tablets: the height or
// the width stays the reference's, the other grows; corner widgets follow the corners, inside the
// safe area.
TEST_F(Ui, AnExpandingCanvasGrowsWithTheViewAndItsCornersKeepToTheSafeArea) {
    struct Case {
        float screenW, screenH, insetLeft, insetRight;
        Vec2 canvas;       // its size in canvas units
        float cornerRight; // the right edge of a widget 10 in from the top-right corner
        float cornerLeft;  // the left edge of one 10 in from the bottom-left
    };
    for (Case c : {Case{1920, 1080, 0, 0, {1280, 720}, 1270, 10},      // 16:9: as drawn
                   Case{2340, 1080, 0, 0, {1560, 720}, 1550, 10},      // 19.5:9
                   Case{2340, 1080, 120, 60, {1560, 720}, 1510, 90},   // a notch each side (1.5 px a unit)
                   Case{1440, 1080, 0, 0, {1280, 960}, 1270, 10},      // 4:3
                   Case{3000, 1080, 300, 0, {1680, 720}, 1670, 50}}) { // past 21:9: a bar takes 240 of 300
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        float px = c.screenH / 1080; // screen pixels a view unit
        e->setView(ViewShape::forScreen(c.screenW, c.screenH, c.insetLeft * px, 0, c.insetRight * px, 0));
        auto* canvas = canvasObj->getBehaviour<Canvas>();
        canvas->referenceResolution = {1280, 720};
        canvas->expand = true;
        canvas->safeArea = true;
        EXPECT_NEAR(canvas->size().x, c.canvas.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, c.canvas.y, 1e-2);
        auto& corner = rect("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40});
        auto& low = rect("low", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 40});
        EXPECT_NEAR(corner.canvasRect().max().x, c.cornerRight, 1e-2);
        EXPECT_NEAR(low.canvasRect().x, c.cornerLeft, 1e-2);
        EXPECT_NEAR(corner.canvasRect().max().y, c.canvas.y - 10, 1e-2);
        e->destroy(corner.object());
        e->destroy(low.object());
        e->runFrame(0);
    }
}

// Where the anchors coincide on an axis, the size delta is the size; where they are apart, it is
// added to the anchored span. So the stretched box is 1920 - 20 = 1900 wide, and its centred pivot
// leaves 10 on each side. The corner box has its pivot at (1910, 1070), and taking off its 50 by
// 40 size gives (1860, 1030).
TEST_F(Ui, AnchorsPivotPositionAndSize) {
    // Centre anchors: the pivot sits at the anchor point plus the anchored position.
    expectRect(rect("centre", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}).canvasRect(), 960,
               540, 200, 100);
    // Stretched over the whole canvas, 10 in from each edge.
    expectRect(rect("stretch", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}).canvasRect(), 10, 10, 1900, 1060);
    // Top-right corner, pivot top-right, 10 in.
    expectRect(rect("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}).canvasRect(), 1860, 1030, 50, 40);
    // Bottom strip: stretched in x only, 80 high, pivot at its bottom.
    expectRect(rect("strip", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}).canvasRect(), 0, 20, 1920, 80);
}

TEST_F(Ui, NestedRectanglesAndScale) {
    auto& panel = rect("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // The scale works around the pivot, here the centre, so the 400 by 200 panel shrinks to 200 by
    // 100 around (960, 540) and starts at (860, 490).
    panel.object().transform().setLocalScale({0.5f, 0.5f, 1});
    auto& fill = rect("fill", &panel.object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Its offset and size are in the panel's unscaled units, so the panel's scale halves both on
    // the canvas.
    auto& dot = rect("dot", &panel.object(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-20, 20}, {40, 40});
    expectRect(panel.canvasRect(), 860, 490, 200, 100);
    expectRect(fill.canvasRect(), 860, 490, 200, 100);
    // The dot: 20 in from the panel's bottom-right corner in the panel's units, halved.
    expectRect(dot.canvasRect(), 1060 - 10 - 10, 490 + 10 - 10, 20, 20);
    EXPECT_EQ(fill.rect().size(), (Vec2{400, 200})); // its own, unscaled
}

TEST_F(Ui, TransformFollowsAndMovingItMovesTheRectangle) {
    auto& r = rect("r", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {50, 50});
    // Pushes the rectangle's values into the transform. The transform's position is read directly
    // afterwards, so the push has to come first.
    r.sync();
    EXPECT_EQ(r.object().transform().position(), (Vec3{100, 200, 0}));
    r.anchoredPosition = {300, 400};
    r.sync();
    EXPECT_EQ(r.object().transform().localPosition(), (Vec3{300, 400, 0}));
    // Code moves the transform: the anchored position follows.
    r.object().transform().setLocalPosition({10365, -830, 0});
    // No sync() here: asking for the rectangle must notice by itself that the transform was moved.
    expectRect(r.canvasRect(), 10365 - 25, -830 - 25, 50, 50);
    // The anchors are at the canvas's bottom-left corner, so the anchored position equals the
    // local position that was set.
    EXPECT_EQ(r.anchoredPosition, (Vec2{10365, -830}));
    // Reparenting with the world position kept keeps it on screen.
    auto& holder = rect("holder", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& card = rect("card", nullptr, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {10, 10});
    Rect before = card.canvasRect();
    // The card's anchors now refer to the holder's bottom-left corner at (910, 490). To stay at
    // (500, 500), its offset from that corner has to become (-410, 10).
    card.object().setParent(&holder.object(), true);
    expectRect(card.canvasRect(), before.x, before.y, before.width, before.height);
}

TEST_F(Ui, HorizontalGroupLinesUpItsChildrenAtTheirScale) {
    // A zero-height strip whose left edge is at x 100, y 500 (a scroll area's card holder).
    auto& strip = rect("strip", nullptr, {0, 0}, {0, 0}, {0, 0.5f}, {100, 500}, {1000, 0});
    // The group places cards by their scaled size: 170 * 1.1 = 187 wide and 300 * 1.1 = 330 high.
    // With a spacing of 18, each card starts 187 + 18 = 205 after the one before it.
    auto& group = strip.object().addBehaviour<HorizontalLayoutGroup>();
    group.padding = 9;
    group.spacing = 18;
    auto card = [&](const char* name, Vec2 pivot) -> RectTransform& {
        // The centre anchors and zero offset are just a starting point; the group decides where
        // the card ends up, whatever its pivot.
        auto& c = rect(name, &strip.object(), {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {0, 0}, {170, 300});
        c.object().transform().setLocalScale({1.1f, 1.1f, 1});
        return c;
    };
    auto& a = card("a", {0.5f, 0.5f});
    auto& hidden = card("hidden", {0.5f, 0.5f});
    // Sits between "a" and "b" in child order but takes no slot, so "b" follows "a" directly.
    hidden.object().setActive(false);
    auto& b = card("b", {0, 1}); // another pivot lands in the same row
    e->runFrame(1.0f / 60);
    // The left edge is the strip's 100 plus the padding of 9. The strip has no height, so the row
    // is centred on its line at y 500 and reaches 165 below it.
    expectRect(a.canvasRect(), 109, 500 - 165, 187, 330);
    expectRect(b.canvasRect(), 109 + 187 + 18, 500 - 165, 187, 330);
    // A copy arriving during a frame is in its place when that frame ends (before it is drawn).
    auto& c = card("c", {0.5f, 0.5f});
    e->runFrame(1.0f / 60);
    // Third visible card, two steps of 205 after the first: 109 + 410 = 519.
    expectRect(c.canvasRect(), 109 + 2 * 205, 500 - 165, 187, 330);
    // Tops on the strip's line.
    group.verticalAlignment = 1;
    // Lays out at once, so the new alignment is checked without running another frame.
    group.layout();
    expectRect(a.canvasRect(), 109, 500 - 330, 187, 330);
}

TEST_F(Ui, WidgetsInTheWorld) {
    SceneObject& cam = e->createObject("Main Camera");
    cam.tag = "MainCamera";
    // The orthographic size is half the visible height, so 10 world units fill the 1080 of the
    // view.
    cam.addBehaviour<Camera>().orthographicSize = 5; // 108 view units per world unit
    cam.transform().setPosition({20, 1, -10});
    auto& icon = rect("img_Coin_Count", nullptr, {0, 1}, {0, 1}, {0.5f, 0.5f}, {96, -54}, {64, 64});
    Vec3 w = Canvas::worldPositionOf(icon.object());
    // The icon is at (96, 1026) on the canvas. Measured from the view's centre, where the camera
    // looks, that gives x = 20 - 8.889 + 0.889 = 12 and y = 1 + 5 - 0.5 = 5.5.
    EXPECT_NEAR(w.x, 20 - 960.0f / 108 + 96.0f / 108, 1e-4);
    EXPECT_NEAR(w.y, 1 + 540.0f / 108 - 54.0f / 108, 1e-4);
    // Going back from the world must return the same canvas point, which ties the two conversions
    // together.
    Vec2 back = canvasObj->getBehaviour<Canvas>()->fromWorld(w);
    EXPECT_NEAR(back.x, 96, 1e-3);
    EXPECT_NEAR(back.y, 1080 - 54, 1e-3);
}

TEST_F(Ui, NativeSizeAndOverrideSprite) {
    assets.svg("sprites/a.svg", 90, 130);
    assets.svg("sprites/big.svg", 270, 390);
    SceneObject& o = e->createObject("img", canvasObj);
    o.addBehaviour<RectTransform>();
    auto& img = o.addBehaviour<Image>();
    img.sprite = Sprite::load(e->assets(), "sprites/a.svg");
    img.setNativeSize();
    // Loaded without a pixels per unit value, the picture's native size is simply its size in
    // pixels.
    EXPECT_EQ(o.getBehaviour<RectTransform>()->sizeDelta, (Vec2{90, 130}));
    // A picture drawn at 300 px per unit has a native size of a third of its pixels.
    img.overrideSprite = Sprite::load(e->assets(), "sprites/big.svg", 300);
    // The override wins over the sprite, which stays assigned, and the native size is taken from
    // whichever is active: 270 / 3 = 90 and 390 / 3 = 130.
    EXPECT_EQ(img.activeSprite().path(), "sprites/big.svg");
    img.setNativeSize();
    EXPECT_NEAR(o.getBehaviour<RectTransform>()->sizeDelta.x, 90, 1e-3);
    EXPECT_NEAR(o.getBehaviour<RectTransform>()->sizeDelta.y, 130, 1e-3);
}

// Does not use the fixture, because the scene file brings its own canvas.
TEST(UiScene, WidgetsLoadFromAFileAndFaultsNameTheAsset) {
    present_test::Assets assets;
    assets.svg("sprites/ui/heart.svg", 64, 60);
    assets.write("scenes/hud.json", R"({"name": "Hud", "objects": [
        {"name": "Canvas", "behaviours": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
         "children": [
            {"name": "image_Heart_1", "behaviours": [
                {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                 "anchoredPosition": [20, -20], "sizeDelta": [64, 60]},
                {"type": "Image", "sprite": "sprites/ui/heart.svg", "color": "#ffffff80"}]},
            {"name": "Score", "behaviours": [
                {"type": "RectTransform", "sizeDelta": [400, 80]},
                {"type": "Text", "text": "Score: 0", "fontSize": 48, "alignment": "MiddleRight"}]}]}]})");
    auto e = assets.engine();
    e->loadSceneFileNow("scenes/hud.json");
    SceneObject* heart = e->find("image_Heart_1");
    ASSERT_NE(heart, nullptr);
    // Anchor and pivot are both top-left, so the offset of -20 sets the top edge at 1060 and the
    // height of 60 puts the bottom at 1000.
    expectRect(heart->getBehaviour<RectTransform>()->canvasRect(), 20, 1080 - 20 - 60, 64, 60);
    EXPECT_EQ(heart->getBehaviour<Image>()->sprite.textureSize(), (Vec2{64, 60}));
    // The last two hex digits of the colour are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(heart->getBehaviour<Image>()->color.a, 128.0f / 255.0f, 1e-4);
    // The game's "first text on an object or below it".
    EXPECT_EQ(e->find("Canvas")->getBehaviourInChildren<Text>()->text, "Score: 0");
    EXPECT_EQ(e->find("Score")->getBehaviour<Text>()->alignment, TextAnchor::MiddleRight);

    // A missing font is reported when the text comes alive; the text stays (drawn in the default font).
    assets.write("scenes/font.json", R"({"objects": [{"name": "t", "behaviours": [{"type": "Text", "font": "fonts/Nope.ttf"}]}]})");
    // Taken just before the load, so the check below counts only what this scene adds.
    int faults = e->faultCount();
    e->loadSceneFileNow("scenes/font.json");
    EXPECT_EQ(e->faultCount(), faults + 1);
    EXPECT_NE(e->lastFault().find("missing font \"fonts/Nope.ttf\""), std::string::npos) << e->lastFault();
    // A missing font is a counted fault and not an exception, unlike the sprite errors below, so
    // the load finishes and the component survives.
    EXPECT_NE(e->find("t")->getBehaviour<Text>(), nullptr);

    // Pairs a behaviour's JSON with a piece of text the error must contain. For the unknown
    // alignment, that is a valid name, so the message has to offer one.
    struct Bad {
        const char* behaviour;
        const char* message;
    } bad[] = {
        {R"({"type": "Image", "sprite": "sprites/ui/nothing.svg"})", "sprites/ui/nothing.svg"},
        {R"({"type": "Image", "sprite": "sprites/ui/broken.svg"})", "broken sprite \"sprites/ui/broken.svg\""},
        {R"({"type": "Text", "alignment": "Middle"})", "MiddleCenter"},
        {R"({"type": "Image", "sprite": {"path": "sprites/ui/heart.svg", "ppu": 0}})", "pixels per unit"},
    };
    // Present but cut off before its closing tag, which separates a broken picture from a missing
    // one: "nothing.svg" is never written.
    assets.write("sprites/ui/broken.svg", "<svg><rect/>");
    for (auto& b : bad) {
        SCOPED_TRACE(b.behaviour);
        // Each round overwrites the same scene file, so every case starts from a fresh scene with
        // a single bad behaviour.
        assets.write("scenes/bad.json", std::string(R"({"objects": [{"name": "x", "behaviours": [)") + b.behaviour + "]}]}");
        try {
            e->loadSceneFileNow("scenes/bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& ex) {
            EXPECT_NE(std::string(ex.what()).find(b.message), std::string::npos) << ex.what();
            // The message must name the scene file as well as the cause, so that a fault can be
            // traced to the file that asked for the asset.
            EXPECT_NE(std::string(ex.what()).find("scenes/bad.json"), std::string::npos) << ex.what();
        }
    }
}

} // namespace
