#pragma once
#include <array>

// The few things the browser build says to its page (src/app/web/index.html). Elsewhere they do
// nothing.
namespace engine::web_page {

// The data folder changed: the page copies it to the browser's storage in the background.
void persistDataFolder();
// A copy of the data folder to the browser's storage is under way or due.
bool storingData();
// A named moment of the run ("firstFrame", "runEnd") for the page and its tests.
void tell(const char* event);
// A touch screen is there (the page's pointer says so).
bool hasTouch();
// The build runs in a browser.
bool inBrowser();
// The page's safe-area insets (CSS pixels: left, top, right, bottom); nothing outside a browser.
std::array<float, 4> safeInsets();
// The phone buzzes for `milliseconds` (navigator.vibrate; a browser without it does nothing).
void vibrate(int milliseconds);

} // namespace engine::web_page
