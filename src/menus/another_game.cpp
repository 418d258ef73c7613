/*
 * Loads the store links afresh on each press, then opens the other game's entry.
 */
#include "menus/another_game.hpp"

#include "menus/store_links.hpp"

ENGINE_BEHAVIOUR(AnotherGame);

void AnotherGame::reflect(engine::Reflect<AnotherGame>& r) {
    r.method("Quellharrow", &AnotherGame::Quellharrow);
}

void AnotherGame::Quellharrow() {
    StoreLinks links = StoreLinks::load(engine());
    links.open(links.otherGame);
}
