#pragma once
// Cuts a grid of cells into rectangles, row by row from the top: each rectangle is a longest
// horizontal run of cells that belong together, carried down as far as the whole run does.
// Ground drawn from tiles becomes one collider per run this way, so walkers meet no seams.
#include <cstddef>
#include <vector>

namespace engine {

struct TileRect {
    int col = 0, row = 0, cols = 0, rows = 0;
};

// `same(a, b)`: cells a and b (indices col + row * width) may share a rectangle; cells for which
// `take(i)` is false are left out. (A template: a map's layers ask this of every cell.)
template <class Take, class Same>
std::vector<TileRect> tileRects(int width, int height, const Take& take, const Same& same) {
    std::vector<bool> used(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
    auto free = [&](int i) { return !used[static_cast<std::size_t>(i)] && take(i); };
    std::vector<TileRect> out;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            int first = col + row * width;
            if (!free(first)) continue;
            int cols = 1;
            while (col + cols < width && free(first + cols) && same(first, first + cols))
                ++cols;
            int rows = 1;
            for (; row + rows < height; ++rows) {
                bool whole = true;
                for (int c = 0; c < cols && whole; ++c) {
                    int i = col + c + (row + rows) * width;
                    whole = free(i) && same(first, i);
                }
                if (!whole) break;
            }
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    used[static_cast<std::size_t>(col + c + (row + r) * width)] = true;
            out.push_back({col, row, cols, rows});
            col += cols - 1;
        }
    return out;
}

} // namespace engine
