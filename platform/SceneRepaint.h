#pragma once
// Inside the platform layer: a device's repaint of what changed (the extension of
// Direct3D.h), as bookkeeping that both backends share. It follows the passes of the
// device's render target: a survey of a scene, whose clears and draws change no pixel
// and are noted (FrameSurvey); at its end the rectangles of the tiles that changed since
// the survey of the picture the target keeps (SurveyChanges, RepaintRects); then the
// repaint, the next scene, in which each clear and draw (the survey's, in the same
// order) is made only within those of the rectangles its surveyed tiles reach. It knows
// whether the kept picture is the one its last survey describes: unknown at first, after
// anything drawn outside a pass, a write into the target through DirectDraw (its content
// version), a repaint that did not run as surveyed, or a texture whose content changed
// while a draw of the pass sampled it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/FrameSurvey.h"
#include "platform/SurveyChanges.h"
#include "platform/TileSet.h"

namespace platform::ddraw {

class HeadlessSurface;

class SceneRepaint {
public:
    SceneRepaint() = default;
    ~SceneRepaint();
    SceneRepaint(const SceneRepaint&) = delete;
    SceneRepaint& operator=(const SceneRepaint&) = delete;

    bool Surveying() const { return phase_ == Phase::kSurvey; }
    bool Repainting() const { return phase_ == Phase::kRepaint; }

    // Starts the survey of a scene of the render target, whose pixels have that content version.
    void BeginSurvey(const HeadlessSurface& target);
    // In the survey: the next clear or draw, whose tiles the caller fills in.
    TileSet& Survey(std::uint64_t signature, bool clearsWholeTarget);
    // In the survey: a texture a draw samples. It is held until the pass ends, when its
    // content must be the same.
    void Sampled(HeadlessSurface& texture);
    // Ends the survey: the rectangles the next scene repaints (none: the kept picture is
    // the scene's already).
    const std::vector<RECT>& EndSurvey();
    // Ends the survey of a scene the backend will not draw: nothing is repainted, and the
    // kept picture stays that of its own survey, for the next repaint to build on.
    const std::vector<RECT>& DropSurvey();
    // In the repaint: the next clear or draw. Into `areas`, `clip` within each of the
    // repaint's rectangles the operation's surveyed tiles reach; every one of them for an
    // operation the survey lacks (the picture is then unknown after the scene).
    void RepaintAreas(const RECT& clip, std::vector<RECT>& areas);
    // The repaint's scene ended, leaving the target's pixels at that content version.
    void EndRepaint(const HeadlessSurface& target);
    // Something was drawn outside a pass, or the repaint could not draw what it was given:
    // the kept picture is unknown.
    void PictureUnknown();

    // Of the last survey: its clears and draws, and those of it and of the kept picture's
    // survey that changed; whether the whole target was repainted for an unknown picture.
    std::size_t SurveyedOperations() const { return surveyedOperations_; }
    std::size_t ChangedOperations() const { return changes_.ChangedOperations(); }
    bool RepaintedWhole() const { return repaintedWhole_; }

private:
    enum class Phase { kNone, kSurvey, kRepaint };
    struct SampledTexture {
        HeadlessSurface* texture;  // one reference held
        std::uint64_t version;
    };

    // Whether every texture sampled in the pass still has the content it had then.
    bool TexturesUnchanged() const;
    void ReleaseTextures();

    Phase phase_ = Phase::kNone;
    bool keptKnown_ = false;           // the target holds the picture kept_ describes
    std::uint64_t keptVersion_ = 0;    // the target's content version when it did last
    std::uint64_t surveyedVersion_ = 0;
    bool repaintSpoiled_ = false;
    bool repaintedWhole_ = false;
    std::size_t surveyedOperations_ = 0;
    FrameSurvey kept_;    // of the kept picture (from the end of a survey on, of the repainted one)
    FrameSurvey survey_;  // in progress
    SurveyChanges changes_;
    TileSet changed_;
    TileSet settling_;  // the tiles the last repaint changed, made again in the next one
    std::vector<RECT> rects_;
    std::vector<TileSet> rectTiles_;  // the tiles of each rectangle
    std::size_t repainted_ = 0;       // operations of the repaint so far
    std::vector<SampledTexture> sampled_;
};

}  // namespace platform::ddraw
