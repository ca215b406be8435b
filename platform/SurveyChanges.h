#pragma once
// Inside the platform layer: what changed between the surveys of two scenes of one
// render target, as the tiles whose pixels may come out otherwise. The operations (clears
// and draws) of the two are paired by their numbers, the k-th of a number in one with the
// k-th in the other; of the pairs, the longest run that keeps its order in both stays,
// and every other operation, present in one survey only or moved against the rest,
// changes the tiles it may reach. A tile none of them reaches sees the same operations in
// the same order in both scenes, so each of its pixels comes out as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FrameSurvey.h"
#include "platform/TileSet.h"

namespace platform::ddraw {

class SurveyChanges {
public:
    // Adds to `changed` (of the surveys' target) the tiles that changed from `before` to
    // `after`; false, adding nothing, when the surveys are of targets of other sizes.
    bool Find(const FrameSurvey& before, const FrameSurvey& after, TileSet& changed);
    // The operations of both surveys the last Find found changed.
    std::size_t ChangedOperations() const { return changedOperations_; }

private:
    struct Key {
        std::uint64_t signature;
        std::size_t index;
    };
    static constexpr std::size_t kNone = ~std::size_t{0};

    // The survey's operations by number, then by place.
    static void SortedKeys(const FrameSurvey& survey, std::vector<Key>& keys);

    // Of the paired operations of `after` in order, those whose places in `before` rise
    // along the longest run: kept_[index in after] true.
    void KeepLongestRun();

    std::size_t changedOperations_ = 0;
    // Room kept from one comparison to the next.
    std::vector<Key> before_, after_;
    std::vector<std::size_t> pairedWith_;  // by index in after: the index in before, or kNone
    std::vector<bool> pairedBefore_;
    std::vector<bool> kept_;
    std::vector<std::size_t> runEnds_, previous_;
};

}  // namespace platform::ddraw
