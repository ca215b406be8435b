#pragma once
// The parts of a draw list that no pixel of the picture would show: flat art (no depth
// or stencil test, under an orthographic camera looking along z) under a later model of
// the same camera that hides what is below it: an axis-aligned quad of an opaque picture
// drawn opaque, or the opaque middle of a picture (a panel with see-through corners)
// less the rim that filtering mixes with what lies around it. A cover is only what the
// device surely draws over all of it: both its triangles pass the culling its flags ask
// for, as they turn on screen. Art lying wholly under such a cover is left out; an
// axis-aligned quad of art lying partly under one is drawn as the strips round the
// covered middle, turning as the quad does, with the texture coordinates the whole quad
// has there. Drawing the rest would change nothing on screen; a software renderer
// would still fill every pixel of it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vantor {

class Camera;
class IndexBuffer;
class Model;
class VertexBuffer;

class HiddenModels {
public:
    // Rectangles of the world's x and y.
    struct Rect {
        float left, bottom, right, top;
        bool Contains(const Rect& other) const;
        float Area() const { return (right - left) * (top - bottom); }
    };
    // A model drawn in part: the strips that show, in world rectangles.
    struct Part {
        std::size_t place;  // in the list
        const Model* model;
        std::array<Rect, 4> strips;
        std::size_t stripCount;
    };

    HiddenModels() = default;
    ~HiddenModels();
    HiddenModels(const HiddenModels&) = delete;
    HiddenModels& operator=(const HiddenModels&) = delete;

    // Finds the hidden models of the list and cuts the partly hidden ones. The pictures
    // of hidden models count as used, as if drawn: they stay ready for when the models
    // show again.
    void Find(const std::vector<Model*>& drawOrder);
    // Forgets what was found: the list is drawn whole.
    void Forget();
    // Draws the model at that place of the list: not at all when hidden, else as cut,
    // or whole.
    void Draw(std::size_t place, Model& model);
    bool IsHidden(std::size_t place) const { return place < hidden_.size() && hidden_[place]; }
    // The cut models of the last list, in drawing order.
    const std::vector<Part>& GetParts() const { return parts_; }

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
    // Where a part's vertices and triangles are kept between passes.
    struct Geometry {
        VertexBuffer* vertices = nullptr;  // owned
        IndexBuffer* indices = nullptr;    // owned
        std::int32_t triangles = 0;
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
    static bool AllCornersAlike(const Model& model);
    // A world unit in pixels, across and up; false without a display mode.
    static bool PixelsPerUnit(const Model& model, float& across, float& up);
    // The cover of the model's camera that hides most of the area, or null.
    const Cover* LargestCoverOver(const Model& model, const Rect& area) const;
    // Empty (all 0) when they do not overlap.
    static Rect Overlap(const Rect& a, const Rect& b);
    // Draws the quad as the strips round the part of the cover's rect it lies under,
    // when it can be cut.
    void Cut(std::size_t place, const Model& model, const Quad& quad, const Rect& cover);
    Geometry& GeometryFor(std::size_t part, const VertexBuffer& like);

    // The largest few covers met so far, from the last drawn back.
    std::vector<Cover> covers_;
    std::vector<bool> hidden_;  // by place in the list
    std::vector<Part> parts_;
    std::vector<Geometry> geometries_;  // one per part, reused pass after pass
    std::size_t nextPart_ = 0;
};

}  // namespace Vantor
