#include "engine/render/HiddenModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/kernel/Matrix4.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Camera.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexBuffer.h"

namespace Vantor {

namespace {

struct Point {
    float x, y;
};

std::uint32_t IndexAt(const IndexBuffer& indices, std::uint32_t slot) {
    const std::uint8_t* at = indices.GetData() + std::size_t{slot} * indices.GetIndexSize();
    if (indices.IsWide()) {
        std::uint32_t index;
        std::memcpy(&index, at, sizeof index);
        return index;
    }
    std::uint16_t index;
    std::memcpy(&index, at, sizeof index);
    return index;
}

}  // namespace

bool HiddenModels::Rect::Contains(const Rect& other) const {
    return left <= other.left && bottom <= other.bottom && right >= other.right && top >= other.top;
}

void HiddenModels::Remove(std::vector<Model*>& drawOrder) {
    // From the last drawn back: what is drawn later covers what is drawn earlier. The
    // largest few covers are kept: a pass of many small opaque quads then costs a few
    // comparisons a model, and what hides a screen's worth of art is large.
    struct Cover {
        const Camera* camera;
        Rect rect;
        float Area() const { return (rect.right - rect.left) * (rect.top - rect.bottom); }
    };
    constexpr std::size_t kMostCovers = 4;
    std::array<Cover, kMostCovers> largest{};
    std::size_t coverCount = 0;
    std::vector<bool> hidden(drawOrder.size(), false);
    for (std::size_t i = drawOrder.size(); i-- > 0;) {
        const Model& model = *drawOrder[i];
        if (!IsFlat(model)) continue;
        const BoundingBox& box = model.GetBoundingBox();
        const Rect area{box.worldMin.x, box.worldMin.y, box.worldMax.x, box.worldMax.y};
        hidden[i] = std::any_of(largest.begin(), largest.begin() + coverCount, [&](const Cover& cover) {
            return cover.camera == model.GetCamera() && cover.rect.Contains(area);
        });
        if (hidden[i]) {
            KeepPictures(model);
            continue;
        }
        // A quad covers its box: one no larger than the smallest cover kept is not looked at.
        Cover cover{model.GetCamera(), area};
        Cover* replaced = coverCount < kMostCovers ? &largest[coverCount]
                                                   : &*std::min_element(largest.begin(), largest.end(),
                                                                        [](const Cover& a, const Cover& b) {
                                                                            return a.Area() < b.Area();
                                                                        });
        if (coverCount == kMostCovers && cover.Area() <= replaced->Area()) continue;
        if (!OpaqueQuad(model, cover.rect)) continue;
        *replaced = cover;
        coverCount = std::min(coverCount + 1, kMostCovers);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < drawOrder.size(); ++i)
        if (!hidden[i]) drawOrder[kept++] = drawOrder[i];
    drawOrder.resize(kept);
}

void HiddenModels::KeepPictures(const Model& model) {
    const ShaderUser* shader = model.GetShaderUser();
    if (!shader || !shader->GetShader()) return;
    for (std::uint32_t stage = 0; stage < shader->GetStageCount(); ++stage) {
        Texture2D* texture =
            shader->GetShader()->GetTexture(stage, static_cast<std::uint32_t>(shader->GetStage(stage).currentFrame));
        if (texture) texture->unusedPasses = 0;
    }
}

bool HiddenModels::IsFlat(const Model& model) {
    if (model.GetFlags() & (ModelFlags::kDepthTest | ModelFlags::kStencil)) return false;
    const Camera* camera = model.GetCamera();
    if (!camera || camera->IsPerspective() || camera->useModelTransform) return false;
    const Vector3& back = camera->GetBackAxis();
    return back.x == 0 && back.y == 0;
}

bool HiddenModels::OpaqueQuad(const Model& model, Rect& covered) {
    const VertexBuffer* vertices = model.GetVertexBuffer();
    const IndexBuffer* indices = model.GetIndexBuffer();
    if (!vertices || !indices || vertices->GetVertexCount() != 4 || model.GetDrawnPrimitiveCount() != 2) return false;
    if (!DrawsOpaque(model)) return false;
    // The two triangles as the draw takes them from the indices.
    const bool list = model.GetPrimitiveType() == PrimitiveType::TriangleList;
    const std::uint32_t slots[2][3] = {{0, 1, 2}, {list ? 3u : 1u, list ? 4u : 2u, list ? 5u : 3u}};
    if (indices->GetCount() < (list ? 6u : 4u)) return false;
    std::array<std::array<std::uint32_t, 3>, 2> triangles{};
    for (int t = 0; t < 2; ++t)
        for (int corner = 0; corner < 3; ++corner) {
            triangles[t][corner] = IndexAt(*indices, slots[t][corner]);
            if (triangles[t][corner] >= 4) return false;
        }
    // The corners where the model is drawn.
    Matrix4 render;
    model.GetRenderMatrix(render);
    std::array<Point, 4> corners{};
    for (std::uint32_t v = 0; v < 4; ++v) {
        float position[3];
        std::memcpy(position, vertices->GetData() + std::size_t{v} * vertices->GetVertexSize(), sizeof position);
        const float* m = render.m;
        corners[v] = {m[0] * position[0] + m[1] * position[1] + m[2] * position[2] + m[3],
                      m[4] * position[0] + m[5] * position[1] + m[6] * position[2] + m[7]};
    }
    covered = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& corner : corners)
        covered = {std::min(covered.left, corner.x), std::min(covered.bottom, corner.y),
                   std::max(covered.right, corner.x), std::max(covered.top, corner.y)};
    // Every corner of the rect is a vertex...
    for (const Point& corner : corners)
        if ((corner.x != covered.left && corner.x != covered.right) ||
            (corner.y != covered.bottom && corner.y != covered.top))
            return false;
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (corners[a].x == corners[b].x && corners[a].y == corners[b].y) return false;
    // ...and the triangles are the two halves on either side of a diagonal: they share
    // two vertices at opposite corners, each with a third of its own.
    std::array<std::uint32_t, 2> shared{};
    int sharedCount = 0;
    for (std::uint32_t index : triangles[0])
        if (std::count(triangles[1].begin(), triangles[1].end(), index) == 1 && sharedCount < 2)
            shared[sharedCount++] = index;
    if (sharedCount != 2) return false;
    const Point& p = corners[shared[0]];
    const Point& q = corners[shared[1]];
    return p.x != q.x && p.y != q.y;
}

bool HiddenModels::DrawsOpaque(const Model& model) {
    // Without blending (and the engine sets no alpha test) every fragment replaces what
    // lies below.
    const ShaderUser* shader = model.GetShaderUser();
    // A material with more stages than the device has is not drawn at all.
    if (!shader || shader->GetStageCount() > RenderSystem::Instance()->GetTextureStageCount()) return false;
    if (!(shader->GetFlags() & ShaderDescriptor::kBlending)) return true;
    // Blending by source alpha keeps an opaque fragment as it is.
    if (shader->GetStageCount() != 1 || !shader->GetShader() ||
        shader->GetBlendFactor(0) != static_cast<std::int32_t>(BlendFactor::SrcAlpha) ||
        shader->GetBlendFactor(1) != static_cast<std::int32_t>(BlendFactor::InvSrcAlpha))
        return false;
    const Texture2D* texture =
        shader->GetShader()->GetTexture(0, static_cast<std::uint32_t>(shader->GetStage(0).currentFrame));
    if (!texture || !texture->opaque) return false;
    const VertexBuffer& vertices = *model.GetVertexBuffer();
    for (std::uint32_t v = 0; v < vertices.GetVertexCount(); ++v)
        if (vertices.GetAlpha(v) < 1.0f) return false;
    return true;
}

}  // namespace Vantor
