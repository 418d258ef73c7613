// Time scale, delayed and repeating calls, timed sequences and the missing-reference rule.
#include <gtest/gtest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "support/probes.hpp"
#include "support/scratch.hpp"

using namespace engine;
using probes::journal;
using probes::Probe;
using testing_support::runFrames;
using testing_support::Scratch;

namespace {

class Blinker : public Behaviour {
public:
    std::vector<double> marks;
    // Notes the time before each wait and -1 after the last, so Blink(3, 0.5f) leaves four marks
    // when it runs to its end. A last mark of -1 therefore means that the sequence finished.
    Sequence Blink(int times, float gap) {
        for (int i = 0; i < times; ++i) {
            marks.push_back(engine().time());
            co_await wait(gap);
        }
        marks.push_back(-1); // finished
    }
    Sequence EndOfFrameThenNext() {
        probes::note("seq.begin");
        co_await waitEndOfFrame();
        probes::note("seq.endOfFrame");
        co_await nextFrame();
        probes::note("seq.nextFrame");
    }
    void update() override { probes::note("blinker.update"); }
};
ENGINE_BEHAVIOUR(Blinker);

class Time : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by all tests in the program, so entries from an earlier test would
        // spoil the counts.
        journal().clear();
        scratch.project({"A"});
        scratch.write("scenes/A.json", R"({"objects": [{"name": "p", "behaviours": [{"type": "Probe", "label": "p"}]}]})");
        e = scratch.engine();
        e->loadSceneNow("A");
        p = e->find("p")->getBehaviour<Probe>();
    }
    int count(const std::string& s) const { return static_cast<int>(std::count(journal().begin(), journal().end(), s)); }
    // Declared before the engine and so destroyed after it: the project folder object outlives the
    // engine that was made from it.
    Scratch scratch;
    std::unique_ptr<Engine> e;
    Probe* p = nullptr;
};

TEST_F(Time, ADelayedCallRunsOnceAfterItsDelayInScaledTime) {
    p->invoke("Ping", 0.5f);
    EXPECT_TRUE(p->isInvoking("Ping"));
    // At 60 frames a second the delay of 0.5 s is 30 frames, so after 29 the call is one frame
    // short. The 100 paused frames add nothing, and the single frame after them completes it.
    runFrames(*e, 29);
    EXPECT_EQ(count("p.Ping"), 0);
    e->setTimeScale(0);
    runFrames(*e, 100);
    EXPECT_EQ(count("p.Ping"), 0) << "paused";
    EXPECT_EQ(e->deltaTime(), 0.0f);
    e->setTimeScale(1);
    runFrames(*e, 1);
    EXPECT_EQ(count("p.Ping"), 1);
    EXPECT_FALSE(p->isInvoking("Ping"));
    runFrames(*e, 60);
    EXPECT_EQ(count("p.Ping"), 1);
}

TEST_F(Time, DelayedCallsRunOnWhileTheObjectIsInactiveAndEndWithTheObject) {
    p->invoke("Ping", 0.1f);
    p->object().setActive(false);
    runFrames(*e, 10);
    EXPECT_EQ(count("p.Ping"), 1);
    p->invoke("Ping", 0.1f);
    // The second call is still pending when its object goes, so the count must stay at 1.
    e->destroy(p->object());
    runFrames(*e, 20);
    EXPECT_EQ(count("p.Ping"), 1);
}

TEST_F(Time, RepeatingCallsAndCancelling) {
    p->invokeRepeating("Ping", 0.5f, 0.25f);
    runFrames(*e, 30);
    EXPECT_EQ(count("p.Ping"), 1);
    runFrames(*e, 30); // 1.0 s: at 0.75 and 1.0
    EXPECT_EQ(count("p.Ping"), 3);
    p->invoke("Say", 0.1f);
    p->cancelInvoke("Ping");
    // Without a name this asks about any pending call; "Say" is still waiting although "Ping" was
    // cancelled.
    EXPECT_TRUE(p->isInvoking());
    runFrames(*e, 60);
    EXPECT_EQ(count("p.Ping"), 3);
    EXPECT_EQ(count("p.Say:"), 1);
    p->invokeRepeating("Ping", 0, 1);
    p->cancelInvoke();
    EXPECT_FALSE(p->isInvoking());
}

TEST_F(Time, ARepeatingCallFasterThanTheFrameKeepsItsRate) {
    // 500 calls a second at 60 frames a second: about 8 a frame, 500 in the second.
    p->invokeRepeating("Ping", 0, 1.0f / 500);
    runFrames(*e, 60);
    // One call either way is allowed for rounding in the summed frame times.
    EXPECT_NEAR(count("p.Ping"), 500, 1);
    e->setTimeScale(0);
    runFrames(*e, 10);
    EXPECT_NEAR(count("p.Ping"), 500, 1) << "paused";
    e->setTimeScale(1);
    p->cancelInvoke();

    // A period of 0: once a frame, and not while paused.
    int before = count("p.Ping");
    // A period of 0 can't be caught up by counting how many periods fit in a frame, so it has its
    // own rule.
    p->invokeRepeating("Ping", 0, 0);
    runFrames(*e, 30);
    EXPECT_EQ(count("p.Ping") - before, 30);
    e->setTimeScale(0);
    runFrames(*e, 10);
    EXPECT_EQ(count("p.Ping") - before, 30);
}

TEST_F(Time, AnUnknownOperationIsAFaultNotACrash) {
    p->invoke("NoSuchThing", 0);
    runFrames(*e, 1);
    EXPECT_EQ(e->faultCount(), 1);
    EXPECT_NE(e->lastFault().find("NoSuchThing"), std::string::npos);
}

TEST_F(Time, SequencesWaitInScaledTimeAndStopWhenTheObjectIsDeactivated) {
    auto& b = e->find("p")->addBehaviour<Blinker>();
    b.startSequence(b.Blink(3, 0.5f));
    ASSERT_EQ(b.marks.size(), 1u) << "runs up to its first wait at once";
    runFrames(*e, 30);
    // The first mark was made at the start and the second comes after 30 frames, which is 0.5 s.
    EXPECT_EQ(b.marks.size(), 2u);
    e->setTimeScale(0);
    runFrames(*e, 60);
    EXPECT_EQ(b.marks.size(), 2u);
    e->setTimeScale(1);
    // Switched off and on again with no frame between: the deactivation itself ends the sequence,
    // and reactivating doesn't resume it.
    b.object().setActive(false);
    b.object().setActive(true);
    runFrames(*e, 120);
    EXPECT_EQ(b.marks.size(), 2u) << "deactivation ended it for good";
    b.startSequence(b.Blink(1, 0.1f));
    runFrames(*e, 10);
    EXPECT_EQ(b.marks.back(), -1);
}

TEST_F(Time, EndOfFrameAndNextFrameWaits) {
    auto& b = e->find("p")->addBehaviour<Blinker>();
    // Lets the new behaviour go through its first frame before the journal is cleared, so only the
    // entries of the sequence and the updates are compared.
    runFrames(*e, 1);
    journal().clear();
    b.startSequence(b.EndOfFrameThenNext());
    runFrames(*e, 2);
    // The sequence begins inside startSequence, ahead of any update. The end-of-frame wait resumes
    // after the updates of the first frame, and the next-frame wait after those of the second.
    EXPECT_EQ(journal(), (std::vector<std::string>{"seq.begin", "p.update", "blinker.update", "seq.endOfFrame",
                                                   "p.update", "blinker.update", "seq.nextFrame"}));
}

TEST_F(Time, ASequenceOnAPersistentObjectSurvivesTheSceneLoadItAsksFor) {
    scratch.write("scenes/B.json", R"({"objects": []})");
    // The project is written again with both scenes and reloaded, so that the engine knows B
    // before it is asked for.
    scratch.project({"A", "B"});
    e->loadProject();
    auto& b = e->find("p")->addBehaviour<Blinker>();
    e->dontDestroyOnLoad(b.object());
    b.startSequence(b.Blink(3, 0.2f));
    e->loadScene("B");
    // Three waits of 0.2 s take 36 frames, so 40 leave a few to spare for the scene change.
    runFrames(*e, 40);
    EXPECT_EQ(e->activeScene().name, "B");
    EXPECT_EQ(b.marks.back(), -1);
}

TEST_F(Time, AMissingReferenceStopsTheOperationAtThatStepAndTheGameGoesOn) {
    // The target was never set. The operation notes "p.before" and stops at the reference, so
    // nothing is noted after it.
    e->callOperation(*p, "UseTarget");
    EXPECT_EQ(journal().back(), "p.before");
    EXPECT_EQ(e->faultCount(), 1);
    SceneObject& t = e->createObject("t");
    p->target = t.ref();
    e->destroy(t);
    runFrames(*e, 1);
    e->callOperation(*p, "UseTarget");
    // The frame in between ended the journal with "p.update", so this entry comes from the second
    // call, whose target was set and then destroyed.
    EXPECT_EQ(journal().back(), "p.before");
    runFrames(*e, 1);
    EXPECT_EQ(journal().back(), "p.update") << "the game goes on";
}

TEST_F(Time, OperationsTakeAnArgumentFromBindings) {
    e->callOperation(*p, "Say", "hello");
    EXPECT_EQ(journal().back(), "p.Say:hello");
}

TEST(Random, RangeIncludesBothEndsAndAcceptsEitherOrder) {
    Random r(7);
    // Both start outside the range on the wrong side, so the first draw replaces each of them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 200000; ++i) {
        float v = r.range(1.0f, 3.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
        float w = r.range(2.0f, 1.0f);
        ASSERT_GE(w, 1.0f);
        ASSERT_LE(w, 2.0f);
    }
    // An end strip of 0.001 in a range 2 wide is hit about once in 2,000 draws, or 100 times in
    // 200,000. The fixed seed makes the result the same on every run.
    EXPECT_LT(lo, 1.001f);
    EXPECT_GT(hi, 2.999f);
    Random a(3), b(3);
    EXPECT_EQ(a.next(), b.next()) << "seeded runs repeat";
}

TEST(MainThreadQueue, WorkFromOtherThreadsRunsAtTheDrainOnly) {
    MainThreadQueue q;
    std::vector<int> ran;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) q.post([&ran, i] { ran.push_back(i); });
    });
    // Joined before the check, so all 100 items are posted by then and the empty list shows that
    // posting runs nothing. It also means that only this thread touches the list.
    t.join();
    EXPECT_TRUE(ran.empty());
    q.drain();
    ASSERT_EQ(ran.size(), 100u);
    EXPECT_EQ(ran[99], 99);
}

} // namespace
