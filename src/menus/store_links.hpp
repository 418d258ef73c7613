#pragma once
// The game's links out: its own store page, the other game's, and the web page at the end of the
// share text, from the "links" section of the ads and links file. On a phone a "market://" link
// opens the app store; on the desktop it becomes the store's public web page for the same id.
#include <string>

namespace engine {
class Engine;
}

struct StoreLinks {
    std::string game;         // "market://details?id=com.Orvandel.Brindlecove"
    std::string otherGame;    // "market://details?id=com.Orvandel.Quellharrow"
    std::string gameWeb;      // the game's store page on the web
    std::string storeWebPage; // the web page of a store entry, without its id

    static constexpr const char* kFile = "ads_and_links.json";
    // Throws std::runtime_error naming the file and the missing entry.
    static StoreLinks load(const engine::Engine& engine);

    // What the desktop opens for `link`: a "market://details?id=ID" link with a plain id becomes
    // storeWebPage + ID; anything else stays as it is.
    std::string forDesktop(const std::string& link) const;
    // Hands the link (as this platform opens it) to the operating system.
    bool open(const std::string& link) const;
};
