#include "platform/SurveyChanges.h"

#include <algorithm>

namespace platform::ddraw {

void SurveyChanges::SortedKeys(const FrameSurvey& survey, std::vector<Key>& keys) {
    keys.clear();
    for (std::size_t i = 0; i < survey.Size(); ++i) keys.push_back({survey[i].signature, i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.signature != b.signature ? a.signature < b.signature : a.index < b.index;
    });
}

bool SurveyChanges::Find(const FrameSurvey& before, const FrameSurvey& after, TileSet& changed) {
    changedOperations_ = 0;
    if (before.Width() != after.Width() || before.Height() != after.Height()) return false;
    SortedKeys(before, before_);
    SortedKeys(after, after_);
    pairedWith_.assign(after.Size(), kNone);
    pairedBefore_.assign(before.Size(), false);
    // Both in order of number, then of place: the k-th of a number meets the k-th.
    for (std::size_t b = 0, a = 0; b < before_.size() && a < after_.size();) {
        if (before_[b].signature < after_[a].signature) {
            ++b;
        } else if (after_[a].signature < before_[b].signature) {
            ++a;
        } else {
            pairedWith_[after_[a].index] = before_[b].index;
            pairedBefore_[before_[b].index] = true;
            ++a;
            ++b;
        }
    }
    KeepLongestRun();
    for (std::size_t i = 0; i < before.Size(); ++i)
        if (!pairedBefore_[i]) {
            changed.Add(before[i].tiles);
            ++changedOperations_;
        }
    for (std::size_t i = 0; i < after.Size(); ++i) {
        if (kept_[i]) continue;
        changed.Add(after[i].tiles);
        ++changedOperations_;
        // Moved: where it was changes as much as where it is.
        if (pairedWith_[i] != kNone) {
            changed.Add(before[pairedWith_[i]].tiles);
            ++changedOperations_;
        }
    }
    return true;
}

void SurveyChanges::KeepLongestRun() {
    // The longest rising run of places in `before`, by the ends of the best runs of each
    // length (patience), each paired operation noting the one before it in its run.
    kept_.assign(pairedWith_.size(), false);
    runEnds_.clear();
    previous_.assign(pairedWith_.size(), kNone);
    for (std::size_t i = 0; i < pairedWith_.size(); ++i) {
        if (pairedWith_[i] == kNone) continue;
        const auto place = std::lower_bound(runEnds_.begin(), runEnds_.end(), pairedWith_[i],
                                            [&](std::size_t end, std::size_t at) { return pairedWith_[end] < at; });
        if (place != runEnds_.begin()) previous_[i] = *(place - 1);
        if (place == runEnds_.end())
            runEnds_.push_back(i);
        else
            *place = i;
    }
    for (std::size_t i = runEnds_.empty() ? kNone : runEnds_.back(); i != kNone; i = previous_[i]) kept_[i] = true;
}

}  // namespace platform::ddraw
