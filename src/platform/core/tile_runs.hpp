#pragma once
// Cuts a grid of cells into rectangles, row by row from the top: each rectangle is a longest
// horizontal run of cells that belong together, carried down as far as the whole run does.
// Ground drawn from tiles becomes one collider per run this way, so walkers meet no seams.
#include <functional>
#include <vector>

namespace engine {

struct TileRect {
    int col = 0, row = 0, cols = 0, rows = 0;
};

// `same(a, b)`: cells a and b (indices col + row * width) may share a rectangle; cells for which
// `take(i)` is false are left out.
std::vector<TileRect> tileRects(int width, int height, const std::function<bool(int)>& take,
                                const std::function<bool(int, int)>& same);

} // namespace engine
