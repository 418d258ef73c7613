/*
 * Drives buttons, sliders and scroll areas with synthetic pointer and key input on a 1920 by 1080
 * view and checks the resulting state and callback order. The base fixture builds an engine with
 * one canvas, places widgets by their on-screen rectangle, and lets button listeners append to a
 * shared log that the tests compare as a sequence. Pointer events go straight to the UI system, so
 * the tests need no frames except where a shortcut key has to arrive through the input source. The
 * scroll fixture adds a viewport with a wider strip inside and steps time by calling the scroll
 * area's tick itself.
 */
#include <gtest/gtest.h>

#include "platform/core/reflection.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_system.hpp"
#include "present_fixture.hpp"

using namespace engine;

// A scene control that notes the calls it gets.
class WidgetProbe : public Behaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Load(std::string scene) { calls.push_back("Load:" + scene); }
    // Records whole percent, dropping any fraction, so 0.5 is noted as "Volume:50".
    void Volume(float v) { calls.push_back("Volume:" + std::to_string(static_cast<int>(v * 100))); }
    // The strings given here are the names that a scene's "operation" entry is matched against.
    // "Pong" is absent from them, which the failing load further down depends on.
    static void reflect(Reflect<WidgetProbe>& r) {
        r.method("Ping", &WidgetProbe::Ping).method("Load", &WidgetProbe::Load).method("Volume", &WidgetProbe::Volume);
    }
};
ENGINE_BEHAVIOUR(WidgetProbe);

namespace {

using Kind = PointerEvent::Kind;

struct Widgets : ::testing::Test {
    present_test::Assets assets;
    // Declared after the assets, so it is destroyed before them: members go in reverse order of
    // declaration.
    std::unique_ptr<Engine> e = assets.engine();
    SceneObject* canvas = nullptr;
    UiSystem* ui = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        canvas = &e->createObject("Canvas");
        canvas->addBehaviour<Canvas>();
        ui = &e->system<UiSystem>();
    }
    // A widget rectangle given in view units (origin top-left) for readable tests.
    SceneObject& box(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                     bool image = true) {
        // A null parent means the fixture's canvas. Boxes that should sit on another canvas must
        // pass that canvas object explicitly.
        SceneObject& o = e->createObject(name, parent ? parent : canvas);
        auto& r = o.addBehaviour<RectTransform>();
        // The parent's rectangle is read at this moment to turn view coordinates into an offset,
        // so the parent must already have its final place when a child box is made.
        Rect pr = uiFrameOf(*o.parentObject()).canvasRect();
        // With both anchors and the pivot at the bottom-left, the anchored position is the offset
        // between the two bottom-left corners and the size delta is the plain size.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        // Flips y, since the view counts down from the top and the canvas up from the bottom. A
        // 100 by 100 box at (100, 100) in a parent covering 0..400 has its bottom at 1080 - 100 -
        // 100 = 880; the parent's bottom is at 680, so the offset is (100, 200).
        r.anchoredPosition = {x - pr.x, (1080 - y - h) - pr.y};
        r.sizeDelta = {w, h};
        // The image is what makes the box a target for hits; pass false for a pure container that
        // should not catch the pointer itself.
        if (image) o.addBehaviour<Image>();
        return o;
    }
    Button& button(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        auto& b = box(name, parent, x, y, w, h).addBehaviour<Button>();
        // The name is captured by copy because the listener runs long after this call has
        // returned. The fixture is captured by pointer and owns both the engine and the log.
        b.onClick.addListener([this, name] { log.push_back(name + ".click"); });
        b.onPointerDown.addListener([this, name] { log.push_back(name + ".down"); });
        b.onPointerUp.addListener([this, name] { log.push_back(name + ".up"); });
        return b;
    }
    void pointer(Kind k, float x, float y, int id = 0) { ui->pointer({k, {x, y}, id}); }
    // Press and release at one point with no frame between them, so whatever a click triggers has
    // to happen inside these two calls.
    void tap(float x, float y, int id = 0) {
        pointer(Kind::Down, x, y, id);
        pointer(Kind::Up, x, y, id);
    }
};

TEST_F(Widgets, HitTestTakesTheTopmostTargetInDrawingOrder) {
    SceneObject& back = box("back", nullptr, 0, 0, 400, 400);
    SceneObject& child = box("child", &back, 100, 100, 100, 100);
    SceneObject& label = box("label", &child, 120, 120, 50, 50);
    label.getBehaviour<Image>()->raycastTarget = false;
    SceneObject& later = box("later", nullptr, 300, 300, 200, 200);
    SceneObject& top = e->createObject("TopCanvas");
    top.addBehaviour<Canvas>().sortingOrder = 5;
    SceneObject& overlay = box("overlay", &top, 0, 0, 50, 50);
    // Made before the first canvas's boxes but drawn above them.
    EXPECT_EQ(&ui->hitTest({130, 130})->object(), &child); // the label lets the pointer through
    // Only "back" covers this point. The next one, (350, 350), lies in both "back" (0..400) and
    // "later" (300..500), so it tests order rather than coverage.
    EXPECT_EQ(&ui->hitTest({10, 300})->object(), &back);
    EXPECT_EQ(&ui->hitTest({350, 350})->object(), &later); // later sibling above earlier
    EXPECT_EQ(&ui->hitTest({20, 20})->object(), &overlay);   // higher canvas on top
    EXPECT_EQ(ui->hitTest({1000, 1000}), nullptr);
    // An inactive object must drop out of hit testing at once, without a frame in between.
    later.setActive(false);
    EXPECT_EQ(&ui->hitTest({350, 350})->object(), &back);
    // A mask clips its children's hits to its own rectangle.
    child.addBehaviour<RectMask>();
    // Spans 150..450, well beyond its masked parent at 100..200. The point (160, 160) is inside
    // both, while (250, 250) is inside the box but outside the mask and so falls through to
    // "back".
    SceneObject& spill = box("spill", &child, 150, 150, 300, 300);
    EXPECT_EQ(&ui->hitTest({160, 160})->object(), &spill);
    EXPECT_EQ(&ui->hitTest({250, 250})->object(), &back);
}

TEST_F(Widgets, ButtonClickPressAndRelease) {
    Button& b = button("b", nullptr, 100, 100, 200, 100);
    tap(150, 150);
    // The order is part of the contract: the release is reported before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"b.down", "b.up", "b.click"}));
    log.clear();
    // Released elsewhere: pressed and released, no click.
    pointer(Kind::Down, 150, 150);
    EXPECT_TRUE(b.isPressed());
    pointer(Kind::Move, 600, 600);
    // The button covers x 100..300 and y 100..200, so this release is outside it. It still gets
    // its "up", because the press belongs to the button where it began.
    pointer(Kind::Up, 600, 600);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"b.down", "b.up"}));
    log.clear();
    // A label on the button (not a raycast target itself, or one without a handler) still reaches it.
    box("label", &b.object(), 110, 110, 50, 50);
    // The label has an image and is hit first, but it has no handler of its own, so the press has
    // to climb to the parent button.
    tap(120, 120);
    EXPECT_EQ(log.back(), "b.click");
    log.clear();
    // Not interactable: nothing happens, and the button still covers what is below it.
    button("under", nullptr, 1200, 0, 700, 700);
    // Lies wholly over "under", which would log any press that leaked through. The empty log
    // therefore proves both that this button ignored the tap and that it blocked it.
    Button& off = button("off", nullptr, 1300, 100, 200, 100);
    off.interactable = false;
    tap(1350, 150);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(off.tint(), off.disabledColor);
    // A click made from code obeys the interactable flag too, not just one made by the pointer.
    off.click();
    EXPECT_TRUE(log.empty());
    off.interactable = true;
    off.click();
    // Calling click() runs the click listeners alone, with no "down" or "up" around them.
    EXPECT_EQ(log, (std::vector<std::string>{"off.click"}));
}

TEST_F(Widgets, FingersAreIndependent) {
    button("left", nullptr, 0, 800, 200, 200);
    button("jump", nullptr, 1700, 800, 200, 200);
    pointer(Kind::Down, 100, 900, 1); // hold left
    // A complete tap with a second id while the first is held. If press state were shared between
    // ids, this would end or replace the press on "left", whose click must still come last.
    tap(1800, 900, 2);               // tap jump meanwhile
    pointer(Kind::Up, 100, 900, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"left.down", "jump.down", "jump.up", "jump.click", "left.up", "left.click"}));
}

TEST_F(Widgets, SceneBindingsCallOperationsWithArguments) {
    // The button is stretched over the whole canvas by its anchors with a zero size delta, so a
    // press at (5, 5) lands on it. Its two bindings name the target by id and must run in the
    // listed order.
    assets.write("scenes/s.json", R"({"objects": [
        {"name": "router", "id": "router", "behaviours": [{"type": "WidgetProbe"}]},
        {"name": "Canvas", "behaviours": [{"type": "Canvas"}], "children": [
            {"name": "play", "behaviours": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image"},
                {"type": "Button", "shortcut": "Pause", "onClick": [
                    {"target": "#router", "behaviour": "WidgetProbe", "operation": "Ping"},
                    {"target": "#router", "behaviour": "WidgetProbe", "operation": "Load", "argument": "World_1"}]}]}]}]})");
    e->loadSceneFileNow("scenes/s.json");
    auto& ui2 = e->system<UiSystem>();
    ui2.pointer({Kind::Down, {5, 5}, 0});
    ui2.pointer({Kind::Up, {5, 5}, 0});
    auto* probe = e->find("router")->getBehaviour<WidgetProbe>();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Load:World_1"}));
    // The shortcut key clicks it through the input, in the frame the key arrives.
    probe->calls.clear();
    struct Keys : InputSource {
        void poll(Input& in, unsigned long long frame) override {
            // The key is pressed in a single frame out of the three that run, so the bindings are
            // expected to fire once and not again.
            if (frame == 2) in.pressKey("Pause");
        }
    } keys;
    e->setInputSource(&keys);
    present_test::frames(*e, 3);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Ping", "Load:World_1"}));
    // The source is a local of this test while the engine belongs to the fixture and outlives it,
    // so the pointer must be cleared before the test returns.
    e->setInputSource(nullptr);

    // A binding to an operation that doesn't exist fails the load and names it.
    assets.write("scenes/bad.json", R"({"objects": [
        {"name": "router", "id": "router", "behaviours": [{"type": "WidgetProbe"}]},
        {"name": "b", "behaviours": [{"type": "Button", "onClick": [
            {"target": "#router", "behaviour": "WidgetProbe", "operation": "Pong"}]}]}]})");
    try {
        e->loadSceneFileNow("scenes/bad.json");
        // Reached only if the load did not throw, which is itself the failure.
        ADD_FAILURE();
    } catch (const std::exception& ex) {
        EXPECT_NE(std::string(ex.what()).find("no operation \"Pong\""), std::string::npos) << ex.what();
    }
}

TEST_F(Widgets, SliderValueRangeAndPointer) {
    SceneObject& s = box("slider", nullptr, 100, 500, 1000, 40);
    box("fill", &s, 100, 500, 1000, 40);
    auto& slider = s.addBehaviour<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.fillRect = e->find("fill")->getRef<RectTransform>();
    int changes = 0;
    slider.onValueChanged.addListener([&] { ++changes; });
    slider.setValue(4);
    slider.setValue(4);
    // Setting the same value a second time must not notify, so two calls count as one change.
    EXPECT_EQ(changes, 1);
    slider.setValue(25);
    // Values outside the range are clamped to its ends: 25 becomes 10, and -3 below becomes 0.
    EXPECT_EQ(slider.value, 10);
    slider.setValue(-3);
    EXPECT_EQ(slider.value, 0);
    slider.wholeNumbers = true;
    slider.setValue(3.6f);
    // Whole numbers are rounded to the nearest, not cut: 3.6 becomes 4.
    EXPECT_EQ(slider.value, 4);
    slider.wholeNumbers = false;
    // Press at 30% of its width, drag to 75%.
    pointer(Kind::Down, 400, 520);
    // The slider starts at x 100 and is 1000 wide, so (400 - 100) / 1000 = 0.3 of the range 0..10
    // gives 3. The drag to 850 gives 0.75 and so 7.5.
    EXPECT_NEAR(slider.value, 3.0f, 1e-3);
    pointer(Kind::Move, 850, 520);
    pointer(Kind::Up, 850, 520);
    EXPECT_NEAR(slider.value, 7.5f, 1e-3);
    // The fill shows the value through its right anchor, as a fraction of the range and not as the
    // value itself.
    EXPECT_NEAR(e->find("fill")->getBehaviour<RectTransform>()->anchorMax.x, 0.75f, 1e-3);
}

struct Scroll : Widgets {
    ScrollRect* sr = nullptr;
    RectTransform* content = nullptr;
    Button* card = nullptr;
    // A viewport 1000 wide at x 100..1100; a strip of 8 cards of 205 = 1640 wide starting at its left edge.
    void SetUp() override {
        Widgets::SetUp();
        SceneObject& view = box("view", nullptr, 100, 300, 1000, 300);
        view.addBehaviour<RectMask>();
        // Made without an image, so presses between cards go to the viewport behind it.
        SceneObject& strip = box("WizardCardHolder", &view, 100, 300, 1640, 300, false);
        content = strip.getBehaviour<RectTransform>();
        card = &button("card", &strip, 110, 310, 190, 280);
        sr = &view.addBehaviour<ScrollRect>();
        sr->vertical = false;
        sr->content = strip.getRef<RectTransform>();
    }
    // Left edge of the strip in canvas units. It is 100 at rest and 100 - (1640 - 1000) = -540
    // when scrolled fully to the right end.
    float left() const { return content->canvasRect().x; }
    void run(float seconds) {
        // Ticks the scroll area directly rather than running engine frames, so nothing else in the
        // scene advances.
        for (float t = 0; t < seconds; t += present_test::kFrame) sr->tick(present_test::kFrame);
    }
};

TEST_F(Scroll, OffsetBringsContentBackInRange) {
    Rect view{0, 0, 1000, 300};
    struct Case {
        float contentX, contentW, dx, expected;
    } cases[] = {
        {0, 1640, 0, 0},       // at the left end
        {0, 1640, 50, -50},    // pulled right past the left end
        {-640, 1640, 0, 0},    // at the right end
        {-640, 1640, -30, 30}, // pushed past the right end
        {-300, 1640, 0, 0},    // in the middle
    };
    for (auto& c : cases) {
        // The move is applied first and the result is the correction that undoes any gap. Content
        // at 0 moved by 50 needs -50; content at -640 moved by -30 ends at 970, 30 short of the
        // view's 1000, and needs 30.
        Vec2 o = ScrollRect::calculateOffset({c.contentX, 0, c.contentW, 300}, view, {c.dx, 0}, true, false);
        EXPECT_FLOAT_EQ(o.x, c.expected) << c.contentX << " " << c.dx;
        EXPECT_EQ(o.y, 0);
    }
    EXPECT_NEAR(ScrollRect::rubberDelta(0, 1000), 0, 1e-6);
    EXPECT_LT(ScrollRect::rubberDelta(300, 1000), 300); // resistance grows
    EXPECT_GT(ScrollRect::rubberDelta(300, 1000), 0);
    EXPECT_LT(ScrollRect::rubberDelta(-300, 1000), 0);
}

TEST_F(Scroll, DragMovesContentAndCancelsTheCardsClick) {
    pointer(Kind::Down, 200, 400);
    pointer(Kind::Move, 205, 400); // below the drag threshold: still a press
    EXPECT_TRUE(card->isPressed());
    pointer(Kind::Move, 100, 400);
    // Once the move counts as a drag, the scroll area takes the pointer over and the card is
    // released without a click.
    EXPECT_FALSE(card->isPressed());
    pointer(Kind::Up, 100, 400);
    // The drag is measured from the press at 200, not from where the threshold was crossed: 100 +
    // (100 - 200) = 0.
    EXPECT_NEAR(left(), 0.0f, 1e-3); // moved 1:1 inside the range
    EXPECT_EQ(log, (std::vector<std::string>{"card.down", "card.up"}));
    EXPECT_EQ(content->anchoredPosition.y, 0); // horizontal only
}

TEST_F(Scroll, ElasticPullSpringsBackClampedStops) {
    // Pull 300 past the left end: it follows with resistance.
    pointer(Kind::Down, 500, 400);
    pointer(Kind::Move, 800, 400);
    float pulled = left() - 100;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300);
    pointer(Kind::Up, 800, 400);
    run(0.1f);
    EXPECT_LT(left() - 100, pulled); // on its way back
    run(1.0f);
    EXPECT_NEAR(left(), 100, 0.5f); // back at the end
    // Exactly zero, so the spring has to come to a full stop instead of creeping ever closer.
    EXPECT_EQ(sr->velocity.x, 0);

    sr->movementType = MovementType::Clamped;
    pointer(Kind::Down, 500, 400);
    pointer(Kind::Move, 800, 400);
    pointer(Kind::Up, 800, 400);
    // The same pull as before, but a clamped area neither follows past its end nor needs time to
    // return.
    EXPECT_NEAR(left(), 100, 1e-3);
}

TEST_F(Scroll, FlingCarriesOnAndSlowsDown) {
    pointer(Kind::Down, 900, 400);
    sr->tick(present_test::kFrame);
    for (int i = 1; i <= 5; ++i) {
        pointer(Kind::Move, 900.0f - 40.0f * static_cast<float>(i), 400);
        // A tick after each 40 unit move lets the scroll area measure a speed; moves with no time
        // between them would give it nothing to divide by.
        sr->tick(present_test::kFrame);
    }
    pointer(Kind::Up, 700, 400);
    float released = left();
    float v0 = sr->velocity.x;
    EXPECT_LT(v0, -500); // moving left fast
    run(0.2f);
    EXPECT_LT(left(), released);
    // Velocity is negative while moving left, so slowing down means a greater value.
    EXPECT_GT(sr->velocity.x, v0); // slowing down
    run(5.0f);
    EXPECT_GE(left(), 100 - 640 - 0.5f); // never left past the right end once settled
    EXPECT_EQ(sr->velocity.x, 0);
}

} // namespace
