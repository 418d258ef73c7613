#pragma once
#include <functional>
#include <string>

namespace app {

// Runs `step` once per animation frame of the page until it returns false, then `finish`, and
// tells the page "runEnd". Browser build only; it does not return: the frames go on after main.
// `away(true)` runs when the page is hidden or left (it may get no frame after that), `away(false)`
// when it is shown again; `report` gives the page's tests the run's state as JSON.
[[noreturn]] void runInBrowser(std::function<bool()> step, std::function<void()> finish,
                               std::function<void(bool)> away, std::function<std::string()> report);

} // namespace app
