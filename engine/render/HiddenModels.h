#pragma once
// The parts of a draw list that no pixel of the picture would show: flat art (no depth
// or stencil test, under an orthographic camera looking along z) under a later model of
// the same camera that hides what is below it: an axis-aligned quad of an opaque picture
// drawn opaque, or the opaque middle of a picture (a panel with see-through corners)
// less the rim that filtering mixes with what lies around it. A cover is only what the
// device surely draws over all of it: both its triangles pass the culling its flags ask
// for, as they turn on screen. Art lying wholly under such a cover is left out: drawing
// it would change no pixel, and a software renderer would still fill every one of them.
// Art lying partly under one is drawn as its own triangles, clipped to up to four
// rectangles of pixels round the cover's (the device's scissor test): each pixel it
// still draws comes out as the whole draw makes it (cut into other triangles it would be
// sampled a little differently), and the pixels it leaves out are those whose centres
// lie inside the cover by a margin, which the cover surely paints over with opaque
// colour, less those a rectangle must take in to start on a software renderer's grid.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/PixelRect.h"

namespace Vantor {

class Camera;
class Model;

class HiddenModels {
public:
    // Rectangles of the world's x and y.
    struct Rect {
        float left, bottom, right, top;
        bool Contains(const Rect& other) const;
        float Area() const { return (right - left) * (top - bottom); }
    };
    // Art drawn only round a cover: the rectangles of pixels it is drawn in, one after
    // the other, and in the world's x and y the pixels of the cover it leaves out.
    struct Clip {
        std::array<PixelRect, 4> shown;
        std::size_t count;
        Rect left;
    };

    // Finds the hidden models of the list and the clips of those hidden in part. The
    // pictures of hidden models count as used, as if drawn: they stay ready for when the
    // models show again.
    void Find(const std::vector<Model*>& drawOrder);
    // Forgets what was found: the whole list is drawn.
    void Forget();
    // Draws the model at that place of the list unless it is hidden, clipped when it is
    // hidden in part.
    void Draw(std::size_t place, Model& model) const;
    bool IsHidden(std::size_t place) const { return place < hidden_.size() && hidden_[place]; }
    // How the model at that place is clipped, or null when it is drawn whole.
    const Clip* ClipOf(std::size_t place) const {
        return place < clipAt_.size() && clipAt_[place] != 0 ? &clips_[clipAt_[place] - 1] : nullptr;
    }

private:
    // An axis-aligned quad as drawn: its rect, which vertex lies at each corner (left
    // bottom, right bottom, right top, left top), and how each of its two triangles turns
    // on screen as the device takes it (twice its area, positive counter-clockwise).
    struct Quad {
        Rect rect;
        std::array<std::uint32_t, 4> corners;
        std::array<float, 2> turns;
    };
    struct Cover {
        const Camera* camera;
        Rect rect;
        PixelRect pixels;  // those it surely paints over
    };
    // Where a camera shows the world's x and y in the render target: pixel x = x * scaleX
    // + offsetX, pixel y (down) = y * scaleY + offsetY, pixel centres on whole numbers.
    struct Screen {
        float scaleX, offsetX, scaleY, offsetY;
        // The pixels whose centres lie inside the rect by more than a margin, or those
        // whose centres may lie inside it (or near it), within the render target.
        PixelRect Inside(const Rect& rect) const;
        PixelRect Reach(const Rect& rect) const;
        // The rect of the world the pixels fill.
        Rect World(const PixelRect& pixels) const;
        // The rectangle of the edges (left, top, right, bottom) within the render target.
        PixelRect Within(const std::array<float, 4>& edges) const;
        std::int32_t width, height;
    };

    static void KeepPictures(const Model& model);
    static bool IsFlat(const Model& model);
    static bool FindQuad(const Model& model, Quad& quad);
    // Both triangles pass the culling of some pass of the draw.
    static bool DrawnWhole(const Model& model, const Quad& quad);
    static bool PlacedUpright(const Model& model);
    static bool TexturedUpright(const Model& model, const Quad& quad);
    // The world rect the quad hides with opaque pixels, when it hides any.
    static bool CoveredRect(const Model& model, const Quad& quad, Rect& covered);
    static bool DrawsOpaque(const Model& model);
    // The share of the quad's rect its picture's opaque middle covers as filtered.
    static bool OpaqueMiddle(const Model& model, const Quad& quad, Rect& covered);
    // How the model's camera shows the world (upright); false without a display mode.
    static bool ScreenOf(const Model& model, Screen& screen);
    // Clips the model at that place round the cover over most of it, or hides it when
    // the cover's pixels take in all it may reach.
    void ClipRoundCovers(std::size_t place, const Model& model, const Rect& area);

    // The largest few covers met so far, from the last drawn back.
    std::vector<Cover> covers_;
    std::vector<bool> hidden_;  // by place in the list
    std::vector<std::uint32_t> clipAt_;  // by place in the list: 1 + the clip's index, 0 for none
    std::vector<Clip> clips_;
};

}  // namespace Vantor
