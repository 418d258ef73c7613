/*
 * Checks the order in which the engine wakes, enables, starts, updates, disables and destroys
 * behaviours, by comparing the lines that Probe behaviours write to one shared journal. The
 * fixture clears that journal and writes two small scenes before each test. A test then loads a
 * scene, notes the journal's length, acts, runs frames and compares what was added since. The last
 * test leaves the journal aside and counts updates, to show that skipping types without an update
 * of their own passes over no type that has one.
 */
#include <gtest/gtest.h>

#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using probes::journal;
using probes::Probe;
using testing_support::runFrames;
using testing_support::Scratch;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by all tests in the process, so lines from an earlier test would
        // shift every position compared here.
        journal().clear();
        // The order of the names gives the build indices: B is second and so has index 1.
        scratch.project({"A", "B"});
        // The panel is saved inactive, so loading the scene writes no line for it.
        scratch.write("scenes/A.json", R"({"objects": [
            {"name": "one", "behaviours": [{"type": "Probe", "label": "one"}]},
            {"name": "two", "behaviours": [{"type": "Probe", "label": "two"}],
             "children": [{"name": "panel", "active": false, "behaviours": [{"type": "Probe", "label": "panel"}]}]}
        ]})");
        scratch.write("scenes/B.json", R"({"objects": [{"name": "b", "behaviours": [{"type": "Probe", "label": "b"}]}]})");
        e = scratch.engine();
    }
    // Copies the tail of the journal; from must not be greater than its present length.
    std::vector<std::string> since(std::size_t from) const {
        return {journal().begin() + static_cast<long>(from), journal().end()};
    }
    Scratch scratch;
    std::unique_ptr<Engine> e;
};

TEST_F(Lifecycle, ALoadedSceneWakesEverythingBeforeAnyStartAndStartsBeforeTheFirstUpdate) {
    e->loadSceneNow("A");
    EXPECT_EQ(journal(), (std::vector<std::string>{"one.awake", "one.enable", "two.awake", "two.enable"}));
    runFrames(*e, 2);
    // The load wrote four lines, so the tail begins at the first frame. Each start appears once
    // although two frames ran.
    EXPECT_EQ(since(4), (std::vector<std::string>{"one.start", "two.start", "one.update", "two.update", "one.update",
                                                  "two.update"}));
}

TEST_F(Lifecycle, APanelActivatedLaterWakesAndStartsThenOnlyOnce) {
    e->loadSceneNow("A");
    runFrames(*e, 1);
    // Goes through the parent, because findChild reaches inactive children while the engine's find
    // does not.
    SceneObject* panel = e->find("two")->findChild("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(e->find("panel"), nullptr) << "inactive objects are not found";
    std::size_t mark = journal().size();
    panel->setActive(true);
    EXPECT_EQ(since(mark), (std::vector<std::string>{"panel.awake", "panel.enable"}));
    // Activation alone woke and enabled the panel; its start needs a frame to run.
    runFrames(*e, 1);
    // Off and on again with no frame between still gives a disable and a second enable, but must
    // not repeat awake or start.
    panel->setActive(false);
    panel->setActive(true);
    runFrames(*e, 1);
    auto log = since(mark);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.awake"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.disable"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panel.enable"), 2);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndADisabledBehaviourGetsNoUpdate) {
    e->loadSceneNow("A");
    SceneObject* two = e->find("two");
    SceneObject* panel = two->findChild("panel");
    panel->setActive(true);
    runFrames(*e, 1);
    std::size_t mark = journal().size();
    two->setActive(false);
    EXPECT_EQ(since(mark), (std::vector<std::string>{"two.disable", "panel.disable"}));
    // The panel's own flag is untouched; it is inactive only through its parent.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(panel->activeInHierarchy());
    auto* probe = e->find("one")->getBehaviour<Probe>();
    int before = probe->updates;
    probe->setEnabled(false);
    runFrames(*e, 2);
    EXPECT_EQ(probe->updates, before);
    probe->setEnabled(true);
    runFrames(*e, 1);
    // One update for one frame: those missed while disabled are not made up.
    EXPECT_EQ(probe->updates, before + 1);
}

TEST_F(Lifecycle, ACopyMadeMidFrameWakesAtOnceAndStartsBeforeItsFirstFrame) {
    e->loadSceneNow("A");
    runFrames(*e, 1);
    std::size_t mark = journal().size();
    SceneObject& copy = e->instantiate(*e->find("one"), {1, 2, 0});
    // Set after the copy woke, so its first two lines carry the label "one" and the later ones
    // "copy".
    copy.getBehaviour<Probe>()->label = "copy";
    EXPECT_EQ(since(mark), (std::vector<std::string>{"one.awake", "one.enable"})) << "wakes with the copied label";
    runFrames(*e, 1);
    auto log = since(mark);
    auto start = std::find(log.begin(), log.end(), "copy.start");
    auto update = std::find(log.begin(), log.end(), "copy.update");
    ASSERT_NE(start, log.end());
    EXPECT_LT(start, update);
}

TEST_F(Lifecycle, UnloadingASceneDisablesAndDestroysItsObjectsButNotPersistentOnes) {
    e->loadSceneNow("A");
    e->dontDestroyOnLoad(*e->find("one"));
    runFrames(*e, 1);
    std::size_t mark = journal().size();
    // Unlike loadSceneNow, this only asks for the load, so scene A is still active on the next
    // line.
    e->loadScene("B");
    EXPECT_EQ(e->activeScene().name, "A") << "a scene load takes effect at the end of the frame";
    runFrames(*e, 1);
    auto log = since(mark);
    EXPECT_NE(std::find(log.begin(), log.end(), "two.disable"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "two.destroy"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "one.destroy"), log.end());
    EXPECT_EQ(e->activeScene().name, "B");
    EXPECT_EQ(e->activeScene().buildIndex, 1);
    EXPECT_NE(e->find("one"), nullptr);
    EXPECT_EQ(e->find("two"), nullptr);
}

TEST_F(Lifecycle, BehavioursAddedAtRunTimeWakeAtOnce) {
    e->loadSceneNow("A");
    std::size_t mark = journal().size();
    auto& p = e->find("one")->addBehaviour<Probe>();
    p.label = "late"; // label set after awake: awake notes the empty label
    runFrames(*e, 1);
    auto log = since(mark);
    // The label is written in front of the step's name, so an empty label leaves just ".awake".
    EXPECT_EQ(log.front(), ".awake");
    EXPECT_NE(std::find(log.begin(), log.end(), "late.start"), log.end());
}

// The frame passes over behaviours whose type keeps the empty update; an update inherited from a
// base class, or declared out of reach, still runs every frame.
class CountingBase : public Behaviour {
public:
    int updates = 0;
    void update() override { ++updates; }
};
// Declares no update itself, so a test for one in the class's own body would miss it.
class InheritsItsUpdate : public CountingBase {};
class HidesItsUpdate : public Behaviour {
public:
    int updates = 0;

private:
    // Private here, but access is checked on the type a call is made through, so a call through
    // the base class still reaches it.
    void update() override { ++updates; }
};
class NoUpdate : public Behaviour {};
ENGINE_BEHAVIOUR(InheritsItsUpdate);
ENGINE_BEHAVIOUR(HidesItsUpdate);
ENGINE_BEHAVIOUR(NoUpdate);

TEST(Updates, OnlyTypesWithAnUpdateOfTheirOwnAreAskedAndNoneIsMissed) {
    EXPECT_FALSE(TypeRegistry::instance().byType(typeid(NoUpdate))->updates);
    EXPECT_TRUE(TypeRegistry::instance().byType(typeid(InheritsItsUpdate))->updates);
    EXPECT_TRUE(TypeRegistry::instance().byType(typeid(HidesItsUpdate))->updates);
    EXPECT_TRUE(TypeRegistry::instance().byType(typeid(Probe))->updates);
    Scratch s;
    s.project({});
    auto e = s.engine();
    SceneObject& o = e->createObject("o");
    auto& inherits = o.addBehaviour<InheritsItsUpdate>();
    auto& hides = o.addBehaviour<HidesItsUpdate>();
    o.addBehaviour<NoUpdate>();
    runFrames(*e, 3);
    // Three updates in three frames: the first frame both starts a new behaviour and updates it.
    EXPECT_EQ(inherits.updates, 3);
    EXPECT_EQ(hides.updates, 3);
}

} // namespace
