#include "platform/RepaintRects.h"

#include <algorithm>
#include <limits>

namespace platform::ddraw {

namespace {

// Tiles from first to last column and row, both included.
struct Box {
    DWORD left, top, right, bottom;

    DWORD Area() const { return (right - left + 1) * (bottom - top + 1); }
    bool Overlaps(const Box& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    Box Joined(const Box& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// How many tiles of the set each box holds, read from sums over the grid.
class TileCounts {
public:
    explicit TileCounts(const TileSet& tiles) : columns_(tiles.Columns()) {
        sums_.assign(std::size_t{tiles.Columns() + 1} * (tiles.Rows() + 1), 0);
        for (DWORD row = 0; row < tiles.Rows(); ++row)
            for (DWORD column = 0; column < tiles.Columns(); ++column)
                At(column + 1, row + 1) =
                    At(column, row + 1) + At(column + 1, row) - At(column, row) + (tiles.Has(column, row) ? 1 : 0);
    }
    // The tiles of the box that are not in the set.
    DWORD Waste(const Box& box) const {
        const DWORD held = At(box.right + 1, box.bottom + 1) - At(box.left, box.bottom + 1) -
                           At(box.right + 1, box.top) + At(box.left, box.top);
        return box.Area() - held;
    }

private:
    DWORD& At(DWORD column, DWORD row) { return sums_[std::size_t{row} * (columns_ + 1) + column]; }
    DWORD At(DWORD column, DWORD row) const { return sums_[std::size_t{row} * (columns_ + 1) + column]; }

    DWORD columns_;
    std::vector<DWORD> sums_;
};

// The runs of each row of tiles, a run carried down while the next row has the same one.
std::vector<Box> Runs(const TileSet& tiles) {
    std::vector<Box> boxes;
    std::vector<std::size_t> open;  // boxes reaching the row above
    for (DWORD row = 0; row < tiles.Rows(); ++row) {
        std::vector<std::size_t> reaching;
        for (DWORD column = 0; column < tiles.Columns();) {
            if (!tiles.Has(column, row)) {
                ++column;
                continue;
            }
            DWORD end = column;
            while (end + 1 < tiles.Columns() && tiles.Has(end + 1, row)) ++end;
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t index) {
                return boxes[index].left == column && boxes[index].right == end;
            });
            if (above != open.end()) {
                boxes[*above].bottom = row;
                reaching.push_back(*above);
            } else {
                reaching.push_back(boxes.size());
                boxes.push_back({column, row, end, row});
            }
            column = end + 1;
        }
        open = std::move(reaching);
    }
    return boxes;
}

// Joins the box at `into` with the one at `other`, and with every box the join then
// overlaps, until it overlaps none: the boxes stay apart.
void Join(std::vector<Box>& boxes, std::size_t into, std::size_t other) {
    Box joined = boxes[into].Joined(boxes[other]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(std::max(into, other)));
    boxes.erase(boxes.begin() + std::ptrdiff_t(std::min(into, other)));
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].Overlaps(joined)) {
                joined = joined.Joined(boxes[i]);
                boxes.erase(boxes.begin() + std::ptrdiff_t(i));
                grew = true;
                break;
            }
    }
    boxes.push_back(joined);
}

}  // namespace

void RepaintRects::Covering(const TileSet& tiles, std::size_t most, std::vector<RECT>& rects) {
    rects.clear();
    std::vector<Box> boxes = Runs(tiles);
    const TileCounts counts(tiles);
    // Joins the two boxes whose join takes in the fewest more tiles outside the set, while
    // there are too many boxes or a join takes in no more.
    while (boxes.size() > 1) {
        DWORD leastWaste = std::numeric_limits<DWORD>::max();
        std::size_t first = 0, second = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const DWORD waste = counts.Waste(boxes[i].Joined(boxes[j])) - counts.Waste(boxes[i]) -
                                    counts.Waste(boxes[j]);
                if (waste < leastWaste) {
                    leastWaste = waste;
                    first = i;
                    second = j;
                }
            }
        if (boxes.size() <= std::max<std::size_t>(most, 1) && leastWaste > 0) break;
        Join(boxes, first, second);
    }
    for (const Box& box : boxes) rects.push_back(tiles.Pixels(box.left, box.top, box.right, box.bottom));
}

}  // namespace platform::ddraw
