/*
 * Records a scene's operations in reusable entries: Begin sets the count to zero but keeps the
 * entries, and Add takes the next one, growing the vector only past its old size. A reference Add
 * returns holds only until an Add grows the vector.
 */
#include "platform/FrameSurvey.h"

namespace platform::ddraw {

void FrameSurvey::Begin(DWORD width, DWORD height) {
    count_ = 0;
    width_ = width;
    height_ = height;
    startsCleared_ = false;
}

TileSet& FrameSurvey::Add(std::uint64_t signature, bool clearsWholeTarget) {
    if (count_ == 0) startsCleared_ = clearsWholeTarget;
    if (count_ == operations_.size()) operations_.emplace_back();
    Operation& operation = operations_[count_++];
    operation.signature = signature;
    operation.tiles.Reset(width_, height_);
    return operation.tiles;
}

}  // namespace platform::ddraw
