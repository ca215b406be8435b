#pragma once
// The parts of a draw list that no pixel of the picture would show: flat art (no depth
// or stencil test, under an orthographic camera looking along z) under a later model of
// the same camera that hides what is below it: an axis-aligned quad of an opaque picture
// drawn opaque, or the opaque middle of a picture (a panel with see-through corners)
// less the rim that filtering mixes with what lies around it. A cover is only what the
// device surely draws over all of it: both its triangles pass the culling its flags ask
// for, as they turn on screen. Art lying wholly under such a cover is left out: drawing
// it would change no pixel, and a software renderer would still fill every one of them.
// Art lying partly under one is drawn whole, as its own triangles: cut into other
// triangles it would be sampled a little differently where it shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    // Finds the hidden models of the list. The pictures of hidden models count as used,
    // as if drawn: they stay ready for when the models show again.
    void Find(const std::vector<Model*>& drawOrder);
    // Forgets what was found: the whole list is drawn.
    void Forget();
    // Draws the model at that place of the list unless it is hidden.
    void Draw(std::size_t place, Model& model) const;
    bool IsHidden(std::size_t place) const { return place < hidden_.size() && hidden_[place]; }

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
    // A world unit in pixels, across and up; false without a display mode.
    static bool PixelsPerUnit(const Model& model, float& across, float& up);

    // The largest few covers met so far, from the last drawn back.
    std::vector<Cover> covers_;
    std::vector<bool> hidden_;  // by place in the list
};

}  // namespace Vantor
