#pragma once
// The models of a draw list that no pixel of the picture would show: flat art (no depth
// or stencil test, under an orthographic camera looking along z) lying wholly under a
// later model of the same camera that hides what is below it, an axis-aligned quad of
// an opaque picture drawn opaque. Drawing them would change nothing on screen; a
// software renderer would still fill every pixel of them.

#include <vector>

namespace Vantor {

class Model;

class HiddenModels {
public:
    // Removes them from the list, which keeps its order. Their pictures count as used,
    // as if drawn: they stay ready for when the models show again.
    static void Remove(std::vector<Model*>& drawOrder);

private:
    struct Rect {
        float left, bottom, right, top;
        bool Contains(const Rect& other) const;
    };
    static void KeepPictures(const Model& model);
    static bool IsFlat(const Model& model);
    // The screen rect the model covers with opaque pixels, when it is such a quad.
    static bool OpaqueQuad(const Model& model, Rect& covered);
    static bool DrawsOpaque(const Model& model);
};

}  // namespace Vantor
