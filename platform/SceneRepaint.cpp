/*
 * Tracks which parts of a target's scene need repainting, through BeginSurvey, then Survey and
 * Sampled per operation, then EndSurvey or DropSurvey, then one RepaintAreas per operation and
 * EndRepaint. EndSurvey compares the survey with the kept one from the last scene and either
 * repaints the whole target or covers the changed tiles. keptKnown_ and keptVersion_ record
 * whether the target still holds kept_'s picture.
 */
#include "platform/SceneRepaint.h"

#include <algorithm>
#include <utility>

#include "platform/DirectDrawHeadless.h"
#include "platform/RepaintRects.h"

namespace platform::ddraw {

SceneRepaint::~SceneRepaint() { ReleaseTextures(); }

void SceneRepaint::BeginSurvey(const HeadlessSurface& target) {
    // A repaint given and never made leaves the picture unknown.
    if (phase_ == Phase::kRepaint) keptKnown_ = false;
    ReleaseTextures();
    phase_ = Phase::kSurvey;
    surveyedVersion_ = target.ContentVersion();
    survey_.Begin(target.Shape().width, target.Shape().height);
}

TileSet& SceneRepaint::Survey(std::uint64_t signature, bool clearsWholeTarget) {
    return survey_.Add(signature, clearsWholeTarget);
}

void SceneRepaint::Sampled(HeadlessSurface& texture) {
    texture.AddRef();
    // The reference lasts until ReleaseTextures; the version lets TexturesUnchanged see later
    // writes.
    sampled_.push_back({&texture, texture.ContentVersion()});
}

const std::vector<RECT>& SceneRepaint::DropSurvey() {
    phase_ = Phase::kNone;
    rects_.clear();
    surveyedOperations_ = survey_.Size();
    repaintedWhole_ = false;
    ReleaseTextures();
    return rects_;
}

const std::vector<RECT>& SceneRepaint::EndSurvey() {
    phase_ = Phase::kNone;
    rects_.clear();
    rectTiles_.clear();
    surveyedOperations_ = survey_.Size();
    changed_.Reset(survey_.Width(), survey_.Height());
    // The kept picture stands for the surveyed scene only where the scene owes it nothing:
    // it starts by clearing its whole target.
    repaintedWhole_ = !keptKnown_ || surveyedVersion_ != keptVersion_ || !survey_.StartsCleared() ||
                      !TexturesUnchanged() || !changes_.Find(kept_, survey_, changed_);
    if (repaintedWhole_) {
        changed_.Add(RECT{0, 0, LONG(survey_.Width()), LONG(survey_.Height())});
        rects_.push_back(RECT{0, 0, LONG(survey_.Width()), LONG(survey_.Height())});
        settling_ = changed_;
    } else {
        // What changed last time is made once more: a software renderer may make the
        // first scene of new shading a few levels otherwise than every later one.
        std::swap(settling_, changed_);
        // changed_ now holds last scene's changes and settling_ this one's, kept for the next
        // scene; grids of different sizes cannot be joined, so only this scene's changes remain.
        if (settling_.Width() == changed_.Width() && settling_.Height() == changed_.Height())
            changed_.Add(settling_);
        else
            changed_ = settling_;
        RepaintRects::Covering(changed_, D3DREPAINT_MAXRECTS, rects_);
    }
    // kept_ takes this scene's survey; the previous one goes back to survey_ for the next Begin.
    std::swap(kept_, survey_);
    // With no changed tiles nothing is repainted and keptKnown_ stays as it was.
    if (rects_.empty()) {
        ReleaseTextures();
        return rects_;
    }
    for (const RECT& rect : rects_) {
        rectTiles_.emplace_back().Reset(kept_.Width(), kept_.Height());
        rectTiles_.back().Add(rect);
    }
    phase_ = Phase::kRepaint;
    keptKnown_ = false;
    repainted_ = 0;
    repaintSpoiled_ = false;
    return rects_;
}

void SceneRepaint::RepaintAreas(const RECT& clip, std::vector<RECT>& areas) {
    areas.clear();
    // Calls are matched to surveyed operations by count; a call beyond them has no reach, spoils
    // the repaint and is clipped to every rectangle.
    const TileSet* reach = repainted_ < kept_.Size() ? &kept_[repainted_].tiles : nullptr;
    if (!reach) repaintSpoiled_ = true;
    ++repainted_;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        if (reach && !reach->Meets(rectTiles_[i])) continue;
        const RECT& rect = rects_[i];
        const RECT area{std::max(clip.left, rect.left), std::max(clip.top, rect.top), std::min(clip.right, rect.right),
                        std::min(clip.bottom, rect.bottom)};
        // Example: clip {0,0,100,100} and rect {64,0,128,64} give {64,0,100,64}.
        if (area.left < area.right && area.top < area.bottom) areas.push_back(area);
    }
}

void SceneRepaint::EndRepaint(const HeadlessSurface& target) {
    phase_ = Phase::kNone;
    // Known again only when exactly as many calls came as operations were surveyed, none spoiled,
    // and no sampled texture changed.
    keptKnown_ = !repaintSpoiled_ && repainted_ == kept_.Size() && TexturesUnchanged();
    keptVersion_ = target.ContentVersion();
    ReleaseTextures();
}

void SceneRepaint::PictureUnknown() {
    keptKnown_ = false;
    repaintSpoiled_ = true;
}

bool SceneRepaint::TexturesUnchanged() const {
    return std::all_of(sampled_.begin(), sampled_.end(),
                       [](const SampledTexture& sampled) { return sampled.texture->ContentVersion() == sampled.version; });
}

void SceneRepaint::ReleaseTextures() {
    for (const SampledTexture& sampled : sampled_) sampled.texture->Release();
    sampled_.clear();
}

}  // namespace platform::ddraw
