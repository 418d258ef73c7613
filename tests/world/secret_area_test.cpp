// Secret areas: the cover's fade, finding once per run, the level-complete line, the stored
// record (best of all runs) and the level map's mark.
#include <gtest/gtest.h>

#include "data/secrets_record.hpp"
#include "menus/secrets_mark.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/storage/key_value_store.hpp"
#include "platform/ui/text.hpp"
#include "play/game_play_manager.hpp"
#include "play/level_complete_controller.hpp"
#include "support/play_level.hpp"
#include "world/secret_area.hpp"

using nlohmann::json;

namespace {

// A cover is a parent without a sprite of its own and two child tiles, one above the other. A fade
// therefore has to reach the children, and the tests look at both of them.
json cover(const std::string& name, float x) {
    json tile = {{"type", "SpriteRenderer"}, {"sprite", "sprites/tiles/meadow/ground_fill.svg"}, {"sortingOrder", 6}};
    return {{"name", name},
            {"children", {{{"name", "Fill"}, {"position", {x, 1}}, {"behaviours", {tile}}},
                          {{"name", "Top"}, {"position", {x, 2}}, {"behaviours", {tile}}}}}};
}

// The area finds its cover by name, so several secrets may name the same one, as the
// level-complete test does.
json secret(const std::string& name, float x, const std::string& coverName) {
    return {{"template", "templates/level/secret_area.json"}, {"name", name}, {"position", {x, 1}},
            {"behaviours", {{{"type", "SecretArea"}, {"cover", coverName}}}}};
}

// A level with two secrets and helpers that report contacts straight to an area. The hero is not
// moved, so whether it counts as inside depends on the enter and exit calls alone.
struct Secrets {
    play_test::Level level;
    // Two secrets, listed right to left: their order in the record is by place, not by listing.
    void load() {
        level.add(cover("CoverB", 40));
        level.add(cover("CoverA", 20));
        level.add(secret("SecretB", 40, "CoverB"));
        level.add(secret("SecretA", 20, "CoverA"));
        level.load();
        level.sounds();
    }
    SecretArea& area(const std::string& name) { return *level.find(name)->getBehaviour<SecretArea>(); }
    float coverAlpha(const std::string& name) {
        return level.find(name)->findChild("Fill")->getBehaviour<engine::SpriteRenderer>()->color.a;
    }
    void contact(const std::string& name, bool enter, engine::SceneObject& other) {
        SecretArea* a = &area(name);
        engine::Contact c{other.ref()};
        // Goes through the engine's dispatch, as a contact from the physics would, instead of
        // calling the area directly.
        level.engine().dispatch(enter ? "onTriggerEnter" : "onTriggerExit", a,
                                [&] { enter ? a->onTriggerEnter(c) : a->onTriggerExit(c); });
    }
    void hero(const std::string& name, bool enter) { contact(name, enter, level.heroObject()); }
};

TEST(SecretArea, TheCoverFadesOutWhileTheHeroIsInsideAndBackAfterItIsFoundOnceWithItsSound) {
    Secrets s;
    s.load();
    EXPECT_EQ(s.coverAlpha("CoverA"), 1.0f);
    s.hero("SecretA", true);
    EXPECT_EQ(s.level.sounds(), std::vector<std::string>{"secretFound"});
    // Partway through the fade. After 0.3 seconds more, 0.45 in all, the alpha must be exactly 0,
    // so the fade has to end on its target and not merely approach it.
    s.level.seconds(0.15f);
    const float halfway = s.coverAlpha("CoverA");
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f) << "a fade, not a cut";
    s.level.seconds(0.3f);
    EXPECT_EQ(s.coverAlpha("CoverA"), 0.0f);
    // The upper tile must have faded as well, not just the first child.
    EXPECT_EQ(s.level.find("CoverA")->findChild("Top")->getBehaviour<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(s.coverAlpha("CoverB"), 1.0f) << "the other secret stays hidden";

    s.hero("SecretA", false);
    s.level.seconds(0.5f);
    EXPECT_EQ(s.coverAlpha("CoverA"), 1.0f);

    // Back in: the cover opens again, but the secret was found already.
    s.hero("SecretA", true);
    // The list still holds the entry from the first visit, so a second sound would make it two.
    EXPECT_EQ(s.level.sounds().size(), 1u);
    SecretArea::Tally t = SecretArea::tally(s.level.engine());
    EXPECT_EQ(t.total, 2);
    EXPECT_EQ(t.found, 1);
    // Bits are numbered from left to right: SecretA at x 20 is bit 0, worth 1, and SecretB at x 40
    // is bit 1, worth 2. The listing order would have given 2 here.
    EXPECT_EQ(t.foundBits, 1u) << "the left one is the first";
    EXPECT_EQ(s.level.report()["play"]["secrets"], (json{{"total", 2}, {"found", 1}}));
}

TEST(SecretArea, OnlyTheHerosBodyCountsAndItIsInsideUntilItsLastColliderLeaves) {
    Secrets s;
    s.load();
    // The feet are a child of the hero. Being part of it is not enough: the contact must come from
    // the hero's own object.
    engine::SceneObject& feet = *s.level.heroObject().findChild("Feet");
    s.contact("SecretB", true, feet);
    s.level.seconds(0.5f);
    EXPECT_EQ(s.coverAlpha("CoverB"), 1.0f);
    EXPECT_FALSE(s.area("SecretB").found());

    // A body of two colliders enters twice; one leaving keeps the cover open.
    s.hero("SecretB", true);
    // The area counts colliders: two enters and one exit leave 1, so the cover stays open until
    // the next exit brings it to 0.
    s.hero("SecretB", true);
    s.hero("SecretB", false);
    s.level.seconds(0.5f);
    EXPECT_EQ(s.coverAlpha("CoverB"), 0.0f);
    s.hero("SecretB", false);
    s.hero("SecretB", false); // an exit with nothing inside changes nothing
    s.level.seconds(0.5f);
    EXPECT_EQ(s.coverAlpha("CoverB"), 1.0f);
    // Shows that the surplus exit was ignored. Had the count dropped to -1, this enter would bring
    // it to 0 and the cover would stay closed.
    s.hero("SecretB", true);
    s.level.seconds(0.5f);
    EXPECT_EQ(s.coverAlpha("CoverB"), 0.0f);
    // SecretB is bit 1, and SecretA was not entered in this test, so the value is 2 and not 3.
    EXPECT_EQ(SecretArea::tally(s.level.engine()).foundBits, 2u);
}

TEST(SecretArea, TheLevelCompleteScreenSaysHowManyWereFoundAndOnlyWhereThereAreSecrets) {
    for (bool withSecrets : {true, false}) {
        SCOPED_TRACE(withSecrets ? "with secrets" : "without");
        play_test::Level level;
        if (withSecrets) {
            level.add(cover("CoverA", 20));
            level.add(secret("SecretA", 20, "CoverA"));
            level.add(secret("SecretB", 30, "CoverA"));
        }
        // Every label starts as a question mark, so the expected text further down can only appear
        // if the breakdown wrote it.
        auto label = [](const std::string& name, const std::string& id) {
            return json{{"name", name}, {"id", id}, {"behaviours", {{{"type", "Text"}, {"text", "?"}}}}};
        };
        // The breakdown starts inactive and refers to its labels by id. It is switched on after
        // the secret has been found, so that it shows the finished tally.
        level.add({{"name", "Breakdown"},
                   {"active", false},
                   {"behaviours",
                    {{{"type", "LevelBreakdown"}, {"screen", "#levelComplete"}, {"coins", "#c"}, {"enemies", "#e"},
                      {"timeLeft", "#t"}, {"needs", "#n"}, {"secrets", "#s"}}}},
                   {"children", {label("C", "c"), label("E", "e"), label("T", "t"), label("N", "n"),
                                 label("SecretsLine", "s")}}});
        level.load();
        if (withSecrets) {
            // One of the two secrets is entered, so found and total differ and a mix-up of the two
            // numbers would show.
            auto* a = level.find("SecretB")->getBehaviour<SecretArea>();
            engine::Contact c{level.heroObject().ref()};
            level.engine().dispatch("onTriggerEnter", a, [&] { a->onTriggerEnter(c); });
        }
        level.find("Breakdown")->setActive(true);
        level.frames(1);
        // Without secrets the line is hidden altogether instead of reading 0/0.
        EXPECT_EQ(level.find("SecretsLine")->activeSelf(), withSecrets);
        if (withSecrets) {
            EXPECT_EQ(level.text("SecretsLine"), "Secrets found 1/2");
        }
    }
}

TEST(SecretsRecord, FinishedRunsAddUpPerLevelAndTheMapMarksALevelWithAllFound) {
    testing_support::SaveSandbox sandbox;
    // The arguments are level, number of secrets and found bits. Runs are merged bit by bit: 0b10
    // with 0b00 stays 0b10, one found, and adding 0b01 gives 0b11, both found.
    SecretsRecord::recordRun(11, 2, 0b10);
    SecretsRecord::recordRun(11, 2, 0b00); // a later run that found nothing takes nothing away
    EXPECT_EQ(SecretsRecord::kept(11).found(), 1);
    EXPECT_FALSE(SecretsRecord::kept(11).allFound());
    SecretsRecord::recordRun(11, 2, 0b01);
    EXPECT_TRUE(SecretsRecord::kept(11).allFound());
    SecretsRecord::recordRun(21, 3, 0b111);
    SecretsRecord::recordRun(1, 0, 0); // a level without secrets writes nothing
    auto& settings = engine::KeyValueStore::shared();
    EXPECT_FALSE(settings.hasKey("Secrets 1"));
    // The stored value is the bit pattern 0b11, not a count; the number of secrets has a key of
    // its own.
    EXPECT_EQ(settings.getInt("Secrets 11"), 3);
    EXPECT_EQ(settings.getInt("Secrets 11 total"), 2);

    // Values a damaged or hand-edited file may hold are read leniently.
    struct Case {
        int total, bits, found;
        bool all;
    };
    // Bits count just within the total. With a total of 2, -1 has all bits set and reads as 2
    // found. With a total of 3, 0b1000 lies past the last place and reads as 0. Totals of 40 and
    // -3 are out of range, so nothing counts as found, and such a level is not complete either.
    for (const Case& c : {Case{2, -1, 2, true}, Case{40, 7, 0, false}, Case{-3, 1, 0, false}, Case{3, 0b1000, 0, false}}) {
        settings.setInts({{"Secrets 31", c.bits}, {"Secrets 31 total", c.total}});
        SCOPED_TRACE(std::to_string(c.total) + " / " + std::to_string(c.bits));
        EXPECT_EQ(SecretsRecord::kept(31).found(), c.found);
        EXPECT_EQ(SecretsRecord::kept(31).allFound(), c.all);
    }
    // The level gained a secret since: what was found stays, the level is no longer complete.
    SecretsRecord::recordRun(21, 4, 0);
    // The bits stay 0b111 while the total grows from 3 to 4, so three of four are found.
    EXPECT_EQ(SecretsRecord::kept(21).found(), 3);
    EXPECT_FALSE(SecretsRecord::kept(21).allFound());

    // The map's marks, one per level button.
    engine::Engine e;
    // The three levels cover the cases: 1 has no record, 11 has both of its secrets and 21 has
    // three of four.
    for (int level : {1, 11, 21}) {
        engine::SceneObject& o = e.createObject("Mark" + std::to_string(level));
        o.addBehaviour<SecretsMark>().levelNumber = level;
    }
    // The marks look up the record while this frame runs, so all records have to be written before
    // it. Afterwards just the mark of the complete level can still be found.
    e.runFrame(1.0f / 60);
    EXPECT_EQ(e.find("Mark1"), nullptr);
    EXPECT_NE(e.find("Mark11"), nullptr);
    EXPECT_EQ(e.find("Mark21"), nullptr);
}

} // namespace
