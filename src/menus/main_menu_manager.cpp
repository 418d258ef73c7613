/*
 * Loads the game or the store scene straight through the engine, by names taken from the shared
 * vocabulary, without going through SceneFader.
 */
#include "menus/main_menu_manager.hpp"

#include "data/vocabulary.hpp"
#include "platform/core/engine.hpp"

ENGINE_BEHAVIOUR(MainMenuManager);

void MainMenuManager::reflect(engine::Reflect<MainMenuManager>& r) {
    r.method("Game", &MainMenuManager::Game).method("Store", &MainMenuManager::Store);
}

void MainMenuManager::Game() { engine().loadScene(std::string(vocab::scenes::Game)); }

void MainMenuManager::Store() { engine().loadScene(std::string(vocab::scenes::Store)); }
