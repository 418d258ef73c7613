/*
 * Fills the level's opening card once in start, then counts its time on screen in update until it
 * is switched off. The star scores come from the level-complete screen, the coin count from tagged
 * scene objects and the secrets from their tally. Once the card is off, update returns at once and
 * input is no longer looked at.
 */
#include "play/level_card.hpp"

#include <algorithm>
#include <string_view>

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/text_table.hpp"
#include "platform/ui/text.hpp"
#include "play/level_complete_controller.hpp"
#include "world/secret_area.hpp"

ENGINE_BEHAVIOUR(LevelCard);

void LevelCard::reflect(engine::Reflect<LevelCard>& r) {
    r.field("card", &LevelCard::card)
        .field("title", &LevelCard::title)
        .field("screen", &LevelCard::screen)
        .field("star1", &LevelCard::star1)
        .field("star2", &LevelCard::star2)
        .field("star3", &LevelCard::star3)
        .field("coins", &LevelCard::coins)
        .field("coinsFormat", &LevelCard::coinsFormat)
        .field("secretsFormat", &LevelCard::secretsFormat)
        .field("oneSecret", &LevelCard::oneSecret)
        .field("showSeconds", &LevelCard::showSeconds);
}

namespace {

// "World_3" reads "World 3" (in the player's language); a scene of another name reads as its name.
void showLevelName(engine::Text& title, std::string scene) {
    constexpr std::string_view kWorld = "World_";
    // The min keeps substr from throwing on a name shorter than the prefix. World_12 leaves 12 and
    // takes the translated title; World_ leaves nothing and World_3b has a letter, so both are
    // shown as names with spaces for underscores.
    const std::string number = scene.substr(std::min(scene.size(), kWorld.size()));
    if (scene.starts_with(kWorld) && !number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        return title.show("levelCard.title", {{"n", number}});
    for (char& c : scene)
        if (c == '_') c = ' ';
    title.showPlain(scene);
}

} // namespace

void LevelCard::start() {
    showLevelName(*title, engine().activeScene().name);
    star1->text = std::to_string(screen->ScoreForOneStars);
    star2->text = std::to_string(screen->ScoreForTwoStars);
    star3->text = std::to_string(screen->ScoreForThreeStars);
    int n = 0;
    // A coin that is switched off, itself or through a parent, adds 0, so the card counts what is
    // active as the level starts.
    for (engine::SceneObject* o : engine().findObjectsWithTag(vocab::tags::Coins)) n += o->activeInHierarchy();
    const engine::TextTable& table = engine::texts(engine());
    std::string line = table.format(coinsFormat, {{"n", std::to_string(n)}});
    const int secrets = SecretArea::tally(engine()).total;
    // The secrets text is joined straight onto the coins text, so any space or separator has to be
    // in the table's entry. One secret has its own entry, which takes no number.
    if (secrets > 0) line += secrets == 1 ? table.get(oneSecret) : table.format(secretsFormat, {{"n", std::to_string(secrets)}});
    // The card shows for a moment: the line is made once, in the language of the moment.
    coins->showPlain(line);
    card->setActive(true);
    shownFor_ = 0;
}

// A press of the player's: not the window's focus coming and going, nor a screenshot key.
bool LevelCard::anyInput() const {
    static constexpr std::string_view kPlayerKeys[] = {"Escape", "P", "Pause", "Back"};
    const engine::Input& in = engine().input();
    if (!in.buttonsDown().empty()) return true;
    for (const std::string& key : in.keysDown())
        for (std::string_view k : kPlayerKeys)
            if (key == k) return true;
    // There is no dead zone: an axis at 0.01 counts, and so does a direction already held when the
    // level starts.
    for (const auto& [axis, value] : in.axes())
        if (value != 0) return true;
    for (const auto& e : in.pointerEvents())
        if (e.kind == engine::PointerEvent::Kind::Down) return true;
    return false;
}

void LevelCard::update() {
    if (!card->activeSelf()) return;
    shownFor_ += engine().deltaTime();
    if (shownFor_ >= showSeconds || anyInput()) card->setActive(false);
}
