#pragma once
// Inside the platform layer: a survey of one scene, for its repaint: each clear and draw
// in order, as the number of what decides its pixels (DrawSignature) and the tiles of the
// render target it may reach (DrawReach), and whether the scene starts by clearing its
// whole target, which makes its picture owe nothing to the one before.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/TileSet.h"

namespace platform::ddraw {

class FrameSurvey {
public:
    struct Operation {
        std::uint64_t signature = 0;
        TileSet tiles;
    };

    // An empty survey of a scene of a target that size. Reusing a survey keeps its room.
    void Begin(DWORD width, DWORD height);
    // The next operation, its tiles empty for the caller to fill in. The scene starts
    // cleared when its first operation is a clear of the whole target.
    TileSet& Add(std::uint64_t signature, bool clearsWholeTarget);

    std::size_t Size() const { return count_; }
    const Operation& operator[](std::size_t index) const { return operations_[index]; }
    DWORD Width() const { return width_; }
    DWORD Height() const { return height_; }
    bool StartsCleared() const { return startsCleared_; }

private:
    std::vector<Operation> operations_;  // the first count_ are the survey's, the rest wait for reuse
    std::size_t count_ = 0;
    DWORD width_ = 0, height_ = 0;
    bool startsCleared_ = false;
};

}  // namespace platform::ddraw
