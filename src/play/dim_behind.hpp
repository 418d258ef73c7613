#pragma once
// A full-screen shade under the level's panels (pause, game over, level complete): it darkens the
// game while one of them is in view, following its slide, and takes the clicks meant for what is
// behind it once the panel is mostly in. Its own image's alpha is the darkness.
//
// JSON: {"type": "DimBehind", "panels": ["#panelPause", "#gameOverPanel"], "alpha": 0.55,
//        "travel": 720}   (a panel `travel` canvas units off its place counts as out of view)
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/reflection.hpp"

class DimBehind : public engine::Behaviour {
  public:
    std::vector<engine::ObjectRef> panels;
    float alpha = 0.55f;
    float travel = 720;

    void update() override;
    // How far into view the panels are, 0 (none) to 1 (one fully in place).
    float shown() const;
    static void reflect(engine::Reflect<DimBehind>& r);
};
