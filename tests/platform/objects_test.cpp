// Removal, templates, lookups, persistent singletons and scenes.
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using probes::journal;
using probes::Probe;
using testing_support::runFrames;
using testing_support::Scratch;

namespace {

// The singleton pattern the game uses: the first one registers and survives scene loads, a later
// duplicate removes its own object.
class Keeper : public Behaviour {
public:
    // Static, so it outlives each test's engine and has to be reset before the next scene load.
    static Ref<Keeper> instance;
    void awake() override {
        // A Ref reads as false once its target is destroyed, so after that a new Keeper can
        // register in its place.
        if (!instance) {
            instance = ref<Keeper>();
            engine().dontDestroyOnLoad(object());
        } else {
            // Removal waits for the end of the frame, so until then the duplicate and the first
            // one exist side by side.
            engine().destroy(object());
        }
    }
};
Ref<Keeper> Keeper::instance;
ENGINE_BEHAVIOUR(Keeper);

class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        // Must come before the Menu scene loads below, as that wakes a Keeper which would
        // otherwise meet the reference left by an earlier test.
        Keeper::instance.reset();
        // Menu comes first and so has build index 0, which the singleton test loads by number.
        scratch.project({"Menu", "Level"});
        scratch.write("scenes/Menu.json", R"({"objects": [
            {"name": "keeper", "behaviours": [{"type": "Keeper"}]},
            {"name": "hero", "tag": "Player", "layer": 8, "position": [1, 2, 0],
             "behaviours": [{"type": "Probe", "label": "hero"}]}]})");
        scratch.write("scenes/Level.json", R"({"objects": [{"name": "level"}]})");
        // The two behaviours point at each other's objects by id, so a copy that kept the
        // template's references would show up in either direction.
        scratch.write("templates/pair.json", R"({"name": "pair", "id": "root", "position": [5, 5, 0], "rotation": 30,
            "behaviours": [{"type": "Probe", "label": "pair", "target": "#child"}],
            "children": [{"name": "child", "id": "child", "position": [1, 0, 0],
                          "behaviours": [{"type": "Probe", "label": "child", "target": "#root"}]}]})");
        e = scratch.engine();
        e->loadSceneNow("Menu");
    }
    Scratch scratch;
    std::unique_ptr<Engine> e;
};

TEST_F(Objects, RemovalTakesEffectAtTheEndOfTheFrameAndRepeatedRequestsAreHarmless) {
    runFrames(*e, 1);
    SceneObject* hero = e->find("hero");
    ObjectRef ref = hero->ref();
    e->destroy(*hero);
    // The second request falls in the same frame as the first, while the object still exists; the
    // journal must show a single destroy for both.
    e->destroy(*hero);
    EXPECT_EQ(hero->transform().position(), Vec3(1, 2, 0)) << "still readable in the frame of removal";
    EXPECT_TRUE(ref.alive());
    runFrames(*e, 1);
    EXPECT_FALSE(ref.alive());
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "hero.destroy"), 1);
    EXPECT_THROW(ref->name, MissingReferenceError);
}

TEST_F(Objects, RemovalAfterADelayFollowsScaledTime) {
    ObjectRef ref = e->find("hero")->ref();
    e->destroy(ref, 0.5f);
    // The delay of 0.5 seconds takes 30 running frames: these 29 and the one after the pause. The
    // ten paused frames count for nothing.
    runFrames(*e, 29);
    EXPECT_TRUE(ref.alive());
    e->setTimeScale(0);
    runFrames(*e, 10);
    EXPECT_TRUE(ref.alive()) << "a pause freezes delayed removals";
    e->setTimeScale(1);
    runFrames(*e, 1);
    EXPECT_FALSE(ref.alive());
}

TEST_F(Objects, TemplateCopiesRemapInternalReferencesAndTakeThePlaceAsked) {
    SceneObject& proto = e->loadTemplate("templates/pair.json");
    // Giving a position also sets the rotation to 0, whereas the call without one keeps the
    // template's 30 degrees.
    SceneObject& a = e->instantiate(proto, {10, 0, 0});
    SceneObject& b = e->instantiate(proto);
    EXPECT_EQ(a.transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(a.transform().rotation(), 0.0f) << "no rotation unless asked";
    EXPECT_EQ(b.transform().position(), Vec3(5, 5, 0)) << "the template's own place";
    EXPECT_FLOAT_EQ(b.transform().rotation(), 30.0f);
    auto* pa = a.getBehaviour<Probe>();
    auto* ca = a.child(0)->getBehaviour<Probe>();
    EXPECT_EQ(pa->target.get(), a.child(0));
    EXPECT_EQ(ca->target.get(), &a);
    EXPECT_NE(pa->target.get(), b.child(0));
    // The child's local place (1, 0, 0) added to the copy's (10, 0, 0); it comes out whole because
    // the copy is not rotated.
    EXPECT_EQ(a.child(0)->transform().position(), Vec3(11, 0, 0));
    // An index past the last child gives null and does not throw.
    EXPECT_EQ(a.child(5), nullptr);
    EXPECT_TRUE(proto.isPrototype());
    // Both copies bear the name, and the older one is found.
    EXPECT_EQ(e->find("pair"), &a) << "copies are live, the template is not";
}

TEST_F(Objects, ParentingWithAndWithoutKeepingTheWorldPosition) {
    SceneObject& parent = e->createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& kept = e->createObject("kept");
    kept.transform().setPosition({12, 2, 0});
    kept.setParent(&parent, true);
    EXPECT_EQ(kept.transform().position(), Vec3(12, 2, 0));
    // The local place is worked back from the world one: (12 - 10) / 2 = 1 and (2 - 0) / 2 = 1.
    EXPECT_EQ(kept.transform().localPosition(), Vec3(1, 1, 0));
    SceneObject& moved = e->createObject("moved");
    moved.transform().setPosition({1, 1, 0});
    moved.setParent(&parent, false);
    // Here the local place (1, 1) is kept instead, so the parent's scale and position give 10 + 1
    // * 2 = 12 and 0 + 1 * 2 = 2.
    EXPECT_EQ(moved.transform().position(), Vec3(12, 2, 0));
    parent.transform().setPosition({0, 0, 0});
    // The local place (1, 1) times the scale of 2, now from the origin.
    EXPECT_EQ(kept.transform().position(), Vec3(2, 2, 0));
    // Without the second argument the world position is kept, and the child leaves the parent's
    // count.
    kept.setParent(nullptr);
    EXPECT_EQ(kept.transform().position(), Vec3(2, 2, 0));
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(Objects, LookupsSeeActiveObjectsOnly) {
    SceneObject* hero = e->findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(e->findWithTag("player"), nullptr) << "tags are case-sensitive";
    EXPECT_EQ(e->findObjectOfType<Probe>(), hero->getBehaviour<Probe>());
    hero->setActive(false);
    EXPECT_EQ(e->findWithTag("Player"), nullptr);
    EXPECT_EQ(e->find("hero"), nullptr);
    EXPECT_EQ(e->findObjectOfType<Probe>(), nullptr);
    // That is the keeper, which has no tag in its file; the hero has another tag and is inactive
    // too.
    EXPECT_EQ(e->findObjectsWithTag("Untagged").size(), 1u);
}

// Looks up, on creation, objects that come after it in the scene file.
class EarlyFinder : public Behaviour {
public:
    // Each flag starts at the value that fails the test, so an awake that never ran cannot pass
    // for a good result.
    bool foundLater = false, foundInactive = true, foundByTag = false, foundByType = false;
    void awake() override {
        foundLater = engine().find("later") != nullptr;
        // underAsleep is not marked inactive itself, so this also covers an object that is
        // inactive through its parent.
        foundInactive = engine().find("asleep") != nullptr || engine().find("underAsleep") != nullptr;
        foundByTag = engine().findWithTag("Finish") != nullptr;
        foundByType = engine().findObjectOfType<Probe>() != nullptr;
    }
};
ENGINE_BEHAVIOUR(EarlyFinder);

TEST_F(Objects, ACreationStepFindsWhatComesLaterInItsSceneButNothingInactive) {
    // Replaces the fixture's Level scene. The finder stands first, so what it looks for has not
    // had its turn to wake when the finder's awake runs.
    scratch.write("scenes/Level.json", R"({"objects": [
        {"name": "finder", "behaviours": [{"type": "EarlyFinder"}]},
        {"name": "holder", "children": [{"name": "later", "tag": "Finish"}]},
        {"name": "asleep", "active": false, "children": [{"name": "underAsleep"}]},
        {"name": "late probe", "behaviours": [{"type": "Probe", "label": "late"}]}]})");
    e->loadSceneNow("Level");
    auto* f = e->findObjectOfType<EarlyFinder>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->foundLater);
    EXPECT_TRUE(f->foundByTag);
    EXPECT_TRUE(f->foundByType);
    EXPECT_FALSE(f->foundInactive);
    EXPECT_EQ(e->find("asleep"), nullptr) << "after the load, as before";
}

TEST_F(Objects, APersistentSingletonSurvivesAndItsDuplicateRemovesItself) {
    auto first = Keeper::instance;
    ASSERT_TRUE(first);
    e->loadScene("Level");
    runFrames(*e, 1);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    EXPECT_EQ(e->activeScene().name, "Level");
    // Menu brings a second keeper, whose awake finds the first one registered and removes its own
    // object.
    e->loadScene(0);
    // The load happens at the end of the first frame and the duplicate goes at the end of the
    // second, so a single frame would still leave two.
    runFrames(*e, 2);
    EXPECT_EQ(Keeper::instance.get(), first.get());
    EXPECT_EQ(e->findObjectsOfType<Keeper>().size(), 1u);
    EXPECT_EQ(e->activeScene().buildIndex, 0);
}

TEST_F(Objects, AnInstanceDestroyedWithItsSceneReadsAsAbsent) {
    Ref<Probe> p = e->find("hero")->getRef<Probe>();
    e->loadScene("Level");
    runFrames(*e, 1);
    // The reference does not keep the behaviour alive: it tests as false, and reading through it
    // throws rather than touching freed memory.
    EXPECT_FALSE(p);
    EXPECT_THROW(p->label, MissingReferenceError);
}

} // namespace

TEST_F(Objects, LookupsByNameAndTagFollowRenamesRetagsAndRemovalsInCreationOrder) {
    SceneObject& first = e->createObject("coin");
    SceneObject& second = e->createObject("coin");
    SceneObject& later = e->createObject("other");
    first.tag = "Coin";
    second.tag = "Coin";
    EXPECT_EQ(e->find("coin"), &first);
    // The name is a plain field, yet the next lookups have to follow the change at once, for the
    // old name and the new.
    first.name = "spent";
    EXPECT_EQ(e->find("coin"), &second);
    EXPECT_EQ(e->find("spent"), &first);
    later.name = "coin";
    EXPECT_EQ(e->find("coin"), &second) << "the older of the two";
    first.name = "coin";
    EXPECT_EQ(e->find("coin"), &first) << "back in its place";
    later.tag = "Coin";
    second.tag = "Untagged";
    // The second coin has dropped out and the later one comes last, by age and not by when it got
    // the tag.
    EXPECT_EQ(e->findObjectsWithTag("Coin"), (std::vector<SceneObject*>{&first, &later}));

    e->destroy(first);
    // Renamed between the request and the removal, so the lookup must let go of the object under
    // its new name as well.
    first.name = "renamed while it goes";
    runFrames(*e, 1);
    EXPECT_EQ(e->find("coin"), &second);
    EXPECT_EQ(e->find("renamed while it goes"), nullptr);
    EXPECT_EQ(e->findObjectsWithTag("Coin"), std::vector<SceneObject*>{&later});
    // Objects made at run time belong to the active scene unless made persistent, so they go with
    // it.
    e->loadSceneNow("Level");
    EXPECT_EQ(e->find("coin"), nullptr);
    EXPECT_EQ(e->findWithTag("Coin"), nullptr);
    EXPECT_NE(e->find("level"), nullptr);
}

// Removed behaviours leave the lookups by type, alone or with their objects (and their children),
// in one frame or over several, and the others keep their order; a type whose last one went is
// found again when one comes back.
TEST_F(Objects, LookupsByTypeFollowRemovalsInCreationOrder) {
    std::vector<SceneObject*> made;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        SceneObject& o = e->createObject(name);
        o.addBehaviour<Probe>().label = name;
        o.addBehaviour<probes::Counter>();
        made.push_back(&o);
    }
    e->createObject("c-child", made[2]).addBehaviour<Probe>().label = "c-child";
    // Listed right after "a" below although it was added last: the order goes by the age of the
    // object first, then by place on it.
    made[0]->addBehaviour<Probe>().label = "a2"; // a second one on an older object
    auto probes = [&] {
        std::vector<std::string> labels;
        for (Probe* p : e->findObjectsOfType<Probe>()) labels.push_back(p->label);
        return labels;
    };
    auto counters = [&] { return e->findObjectsOfType<probes::Counter>().size(); };
    // The hero comes from the Menu scene and is older than all the objects made here.
    EXPECT_EQ(probes(), (std::vector<std::string>{"hero", "a", "a2", "b", "c", "d", "e", "f", "c-child"}));

    e->destroy(*made[2]);                                      // with its child
    e->destroyBehaviour(*made[4]->getBehaviour<Probe>());      // alone
    e->destroyBehaviour(*made[0]->getBehaviour<Probe>());      // the first of two on one object
    e->destroy(*made[3]);
    // The behaviour is now due for removal twice, on its own and with its object, and must leave
    // the lists just once.
    e->destroyBehaviour(*made[3]->getBehaviour<Probe>());      // and its object too
    runFrames(*e, 1);
    EXPECT_EQ(probes(), (std::vector<std::string>{"hero", "a2", "b", "f"}));
    // Of six counters, those on "c" and "d" went with their objects; "e" lost its Probe but kept
    // its Counter.
    EXPECT_EQ(counters(), 4u);
    EXPECT_EQ(e->findObjectOfType<Probe>()->label, "hero");

    for (SceneObject* o : {made[0], made[1], made[4], made[5]}) e->destroyBehaviour(*o->getBehaviour<probes::Counter>());
    runFrames(*e, 1);
    EXPECT_EQ(counters(), 0u);
    // With the last one gone the lookup gives null, and the next lines check that this empty
    // answer is not kept once a new one is added.
    EXPECT_EQ(e->findObjectOfType<probes::Counter>(), nullptr);
    auto& back = e->createObject("g").addBehaviour<probes::Counter>();
    EXPECT_EQ(e->findObjectOfType<probes::Counter>(), &back);
    EXPECT_EQ(probes(), (std::vector<std::string>{"hero", "a2", "b", "f"}));
}

TEST_F(Objects, TheMainCameraIsAskedAgainWhenTheCamerasChange) {
    EXPECT_EQ(Camera::mainOf(*e), nullptr);
    SceneObject& plain = e->createObject("plain");
    auto& plainCam = plain.addBehaviour<Camera>();
    EXPECT_EQ(Camera::mainOf(*e), &plainCam) << "the first enabled one, without a main one";
    SceneObject& tagged = e->createObject("tagged");
    auto& mainCam = tagged.addBehaviour<Camera>();
    // Neither camera has the main tag yet, so the older one stays the answer.
    EXPECT_EQ(Camera::mainOf(*e), &plainCam);
    tagged.tag = "MainCamera";
    EXPECT_EQ(Camera::mainOf(*e), &mainCam);
    // The tag alone is not enough: a main camera that is disabled, or whose object is inactive,
    // gives way to the plain one until it is back.
    mainCam.setEnabled(false);
    EXPECT_EQ(Camera::mainOf(*e), &plainCam);
    mainCam.setEnabled(true);
    tagged.setActive(false);
    EXPECT_EQ(Camera::mainOf(*e), &plainCam);
    tagged.setActive(true);
    EXPECT_EQ(Camera::mainOf(*e), &mainCam);
    e->destroy(tagged);
    runFrames(*e, 1);
    EXPECT_EQ(Camera::mainOf(*e), &plainCam);
    // Removes the camera but leaves its object, so the lookup must follow the behaviour and not
    // the object.
    e->destroyBehaviour(plainCam);
    runFrames(*e, 1);
    EXPECT_EQ(Camera::mainOf(*e), nullptr);
}
