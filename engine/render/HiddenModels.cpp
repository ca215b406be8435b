#include "engine/render/HiddenModels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/kernel/Matrix4.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Camera.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Model.h"
#include "engine/render/ModeInfo.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/render/VertexBuffer.h"

namespace Vantor {

namespace {

// The largest covers kept: a pass of many small opaque quads then costs a few
// comparisons a model, and what hides a screen's worth of art is large.
constexpr std::size_t kMostCovers = 4;
// A pixel is taken as painted over by a cover only when its centre lies this far inside
// the cover's edges: the device places the edges a little off where the world puts them
// (rounding in the transforms, edges snapped to a fraction of a pixel), and its fill
// rule for centres on an edge is its own.
constexpr float kInsideMargin = 1.0f / 8;
// Art may reach the pixels whose centres lie this near its box.
constexpr float kReachMargin = 1.0f;
// Art is clipped round a cover only where the cover hides this many of the pixels it may
// reach, and at least a quarter of them or an eighth of the screen: each rectangle it is
// drawn in is a draw of its own.
constexpr std::int64_t kLeastClippedPixels = 32 * 32;
constexpr std::int64_t kLeastClippedShareInverse = 4;
constexpr std::int64_t kLeastClippedScreenInverse = 8;
// A software renderer draws the part of a block of 64 x 64 pixels (from the render
// target's top left) that a draw's rectangle covers stepping its colours from the part's
// top left corner: where a clip rectangle's left or top edge cuts into such a block the
// art covers, the steps start elsewhere and a colour may come out a level apart. So the
// rectangles art is drawn in start on that grid, or where the art may start to reach;
// their right and bottom edges may lie anywhere.
constexpr std::int32_t kClipGrid = 64;

std::int32_t OnGridAfter(std::int32_t at) { return (at + kClipGrid - 1) / kClipGrid * kClipGrid; }
std::int32_t OnGridBefore(std::int32_t at) { return at / kClipGrid * kClipGrid; }

// Art left out where a cover hides it, and drawn in up to four rectangles round that.
struct Bands {
    PixelRect left;
    std::array<PixelRect, 4> drawn;
};

// The pixels `under` of those the art may reach, less whole steps of the grid at the
// edges a band starts from, and the bands round it: whole across above and below it,
// then beside it (its left edge stays where it is), or whole down beside it, then above
// and below it (its top edge stays).
Bands Round(const PixelRect& under, const PixelRect& reach, bool across) {
    const PixelRect left{!across && under.left > reach.left ? OnGridAfter(under.left) : under.left,
                         across && under.top > reach.top ? OnGridAfter(under.top) : under.top,
                         under.right < reach.right ? OnGridBefore(under.right) : under.right,
                         under.bottom < reach.bottom ? OnGridBefore(under.bottom) : under.bottom};
    if (across)
        return {left,
                {PixelRect{reach.left, reach.top, reach.right, left.top},
                 PixelRect{reach.left, left.bottom, reach.right, reach.bottom},
                 PixelRect{reach.left, left.top, left.left, left.bottom},
                 PixelRect{left.right, left.top, reach.right, left.bottom}}};
    return {left,
            {PixelRect{reach.left, reach.top, left.left, reach.bottom},
             PixelRect{left.right, reach.top, reach.right, reach.bottom},
             PixelRect{left.left, reach.top, left.right, left.top},
             PixelRect{left.left, left.bottom, left.right, reach.bottom}}};
}

enum Corner { kLeftBottom, kRightBottom, kRightTop, kLeftTop };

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

const std::uint8_t* VertexAt(const VertexBuffer& vertices, std::uint32_t index) {
    return vertices.GetData() + std::size_t{index} * vertices.GetVertexSize();
}

// Where a vertex keeps its texture coordinates: last in both layouts.
std::size_t TextureCoordinatesOffset(const VertexBuffer& vertices) {
    return vertices.HasColours() ? offsetof(ColouredVertex, u) : offsetof(Vertex, u);
}

Point TextureCoordinates(const VertexBuffer& vertices, std::uint32_t index) {
    float uv[2];
    std::memcpy(uv, VertexAt(vertices, index) + TextureCoordinatesOffset(vertices), sizeof uv);
    return {uv[0], uv[1]};
}

// Twice the signed area of the triangle: positive counter-clockwise.
float Turn(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// -1 where the camera shows the world's x and y mirrored (by its view or the signs of
// its projection), so that what turns counter-clockwise in the world turns clockwise
// on screen; else 1.
float ScreenSense(const Camera& camera) {
    const float* view = camera.GetView().m;
    const float* projection = camera.GetProjection().m;
    const float mirrored = (view[0] * view[5] - view[1] * view[4]) * projection[0] * projection[5];
    return mirrored < 0 ? -1.0f : 1.0f;
}

// Whether a triangle turning that way on screen is drawn under the cull mode.
bool PassesCulling(CullMode cull, float turn) {
    switch (cull) {
        case CullMode::Clockwise:
            return turn > 0;
        case CullMode::CounterClockwise:
            return turn < 0;
        default:
            return turn != 0;
    }
}

}  // namespace

bool HiddenModels::Rect::Contains(const Rect& other) const {
    return left <= other.left && bottom <= other.bottom && right >= other.right && top >= other.top;
}

PixelRect HiddenModels::Screen::Inside(const Rect& rect) const {
    const float x0 = rect.left * scaleX + offsetX, x1 = rect.right * scaleX + offsetX;
    const float y0 = rect.bottom * scaleY + offsetY, y1 = rect.top * scaleY + offsetY;
    // From the render target's left or top edge on, the first column or row is painted
    // too: the device draws a pixel whose centre lies on a left or top edge, and one a
    // cover reaches past.
    const auto first = [](float from) { return from <= 0 ? 0.0f : std::ceil(from + kInsideMargin); };
    const auto end = [](float to) { return std::floor(to - kInsideMargin) + 1; };
    return Within({first(std::min(x0, x1)), first(std::min(y0, y1)), end(std::max(x0, x1)), end(std::max(y0, y1))});
}

PixelRect HiddenModels::Screen::Reach(const Rect& rect) const {
    const float x0 = rect.left * scaleX + offsetX, x1 = rect.right * scaleX + offsetX;
    const float y0 = rect.bottom * scaleY + offsetY, y1 = rect.top * scaleY + offsetY;
    const auto first = [](float from) { return std::floor(from - kReachMargin); };
    const auto end = [](float to) { return std::ceil(to + kReachMargin) + 1; };
    return Within({first(std::min(x0, x1)), first(std::min(y0, y1)), end(std::max(x0, x1)), end(std::max(y0, y1))});
}

PixelRect HiddenModels::Screen::Within(const std::array<float, 4>& edges) const {
    const auto clamp = [](float value, std::int32_t most) {
        return static_cast<std::int32_t>(std::clamp(value, 0.0f, static_cast<float>(most)));
    };
    return {clamp(edges[0], width), clamp(edges[1], height), clamp(edges[2], width), clamp(edges[3], height)};
}

HiddenModels::Rect HiddenModels::Screen::World(const PixelRect& pixels) const {
    // A pixel fills from half a pixel before its centre to half a pixel after it.
    const auto x = [this](std::int32_t pixel) { return (float(pixel) - 0.5f - offsetX) / scaleX; };
    const auto y = [this](std::int32_t pixel) { return (float(pixel) - 0.5f - offsetY) / scaleY; };
    return {std::min(x(pixels.left), x(pixels.right)), std::min(y(pixels.top), y(pixels.bottom)),
            std::max(x(pixels.left), x(pixels.right)), std::max(y(pixels.top), y(pixels.bottom))};
}

void HiddenModels::Forget() {
    covers_.clear();
    hidden_.clear();
    clipAt_.clear();
    clips_.clear();
}

void HiddenModels::Find(const std::vector<Model*>& drawOrder) {
    // From the last drawn back: what is drawn later covers what is drawn earlier.
    Forget();
    hidden_.assign(drawOrder.size(), false);
    clipAt_.assign(drawOrder.size(), 0);
    for (std::size_t i = drawOrder.size(); i-- > 0;) {
        const Model& model = *drawOrder[i];
        if (!IsFlat(model)) continue;
        const BoundingBox& box = model.GetBoundingBox();
        const Rect area{box.worldMin.x, box.worldMin.y, box.worldMax.x, box.worldMax.y};
        hidden_[i] = std::any_of(covers_.begin(), covers_.end(), [&](const Cover& cover) {
            return cover.camera == model.GetCamera() && cover.rect.Contains(area);
        });
        if (!hidden_[i]) ClipRoundCovers(i, model, area);
        if (hidden_[i]) {
            KeepPictures(model);
            continue;
        }
        // A quad hides no more than its box: one no larger than the smallest cover kept
        // is not looked at as a cover.
        const auto smallest = std::min_element(covers_.begin(), covers_.end(), [](const Cover& a, const Cover& b) {
            return a.rect.Area() < b.rect.Area();
        });
        if (covers_.size() == kMostCovers && area.Area() <= smallest->rect.Area()) continue;
        Quad quad;
        Cover cover{model.GetCamera(), {}, {}};
        Screen screen;
        if (!FindQuad(model, quad) || !DrawnWhole(model, quad) || !CoveredRect(model, quad, cover.rect)) continue;
        if (ScreenOf(model, screen)) cover.pixels = screen.Inside(cover.rect);
        if (covers_.size() < kMostCovers)
            covers_.push_back(cover);
        else if (cover.rect.Area() > smallest->rect.Area())
            *smallest = cover;
    }
}

void HiddenModels::ClipRoundCovers(std::size_t place, const Model& model, const Rect& area) {
    Screen screen;
    if (covers_.empty() || !ScreenOf(model, screen)) return;
    const PixelRect reach = screen.Reach(area);
    // The cover that hides most of what the art may reach.
    PixelRect under;
    for (const Cover& cover : covers_) {
        if (cover.camera != model.GetCamera()) continue;
        const PixelRect shared{std::max(reach.left, cover.pixels.left), std::max(reach.top, cover.pixels.top),
                               std::min(reach.right, cover.pixels.right), std::min(reach.bottom, cover.pixels.bottom)};
        if (shared.Area() > under.Area()) under = shared;
    }
    // The way round that leaves out more.
    const Bands across = Round(under, reach, true), down = Round(under, reach, false);
    const Bands& bands = across.left.Area() >= down.left.Area() ? across : down;
    const std::int64_t leftOut = bands.left.Area();
    if (leftOut < kLeastClippedPixels || (leftOut * kLeastClippedShareInverse < reach.Area() &&
                                          leftOut * kLeastClippedScreenInverse < std::int64_t{screen.width} * screen.height))
        return;
    Clip clip{{}, 0, screen.World(bands.left)};
    for (const PixelRect& band : bands.drawn)
        if (!band.IsEmpty()) clip.shown[clip.count++] = band;
    // All it may reach is painted over.
    if (clip.count == 0) {
        hidden_[place] = true;
        return;
    }
    clips_.push_back(clip);
    clipAt_[place] = static_cast<std::uint32_t>(clips_.size());
}

void HiddenModels::Draw(std::size_t place, Model& model) const {
    if (IsHidden(place)) return;
    const Clip* clip = ClipOf(place);
    if (!clip) {
        model.Draw();
        return;
    }
    RenderSystem& renderSystem = *RenderSystem::Instance();
    for (std::size_t band = 0; band < clip->count; ++band) {
        renderSystem.SetClip(clip->shown[band]);
        model.Draw();
    }
    renderSystem.SetClip(std::nullopt);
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

bool HiddenModels::FindQuad(const Model& model, Quad& quad) {
    const VertexBuffer* vertices = model.GetVertexBuffer();
    const IndexBuffer* indices = model.GetIndexBuffer();
    if (!vertices || !indices || vertices->GetVertexCount() != 4 || model.GetDrawnPrimitiveCount() != 2) return false;
    // The two triangles as the draw takes them from the indices: a strip's second
    // triangle is turned round, so that it turns as its first does.
    const bool list = model.GetPrimitiveType() == PrimitiveType::TriangleList;
    const std::uint32_t slots[2][3] = {{0, 1, 2}, {list ? 3u : 2u, list ? 4u : 1u, list ? 5u : 3u}};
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
        std::memcpy(position, VertexAt(*vertices, v), sizeof position);
        const float* m = render.m;
        corners[v] = {m[0] * position[0] + m[1] * position[1] + m[2] * position[2] + m[3],
                      m[4] * position[0] + m[5] * position[1] + m[6] * position[2] + m[7]};
    }
    Rect& rect = quad.rect;
    rect = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& corner : corners)
        rect = {std::min(rect.left, corner.x), std::min(rect.bottom, corner.y), std::max(rect.right, corner.x),
                std::max(rect.top, corner.y)};
    // Every corner of the rect is a vertex...
    for (std::uint32_t v = 0; v < 4; ++v) {
        const bool left = corners[v].x == rect.left, right = corners[v].x == rect.right;
        const bool bottom = corners[v].y == rect.bottom, top = corners[v].y == rect.top;
        if ((!left && !right) || (!bottom && !top)) return false;
        quad.corners[left ? (bottom ? kLeftBottom : kLeftTop) : (bottom ? kRightBottom : kRightTop)] = v;
    }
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
    if (p.x == q.x || p.y == q.y) return false;
    const float sense = ScreenSense(*model.GetCamera());
    for (int t = 0; t < 2; ++t)
        quad.turns[t] = sense * Turn(corners[triangles[t][0]], corners[triangles[t][1]], corners[triangles[t][2]]);
    return true;
}

bool HiddenModels::DrawnWhole(const Model& model, const Quad& quad) {
    return std::all_of(quad.turns.begin(), quad.turns.end(), [&](float turn) {
        for (int pass = 0; pass < model.GetPassCount(); ++pass)
            if (PassesCulling(model.GetCullMode(pass), turn)) return true;
        return false;
    });
}

bool HiddenModels::PlacedUpright(const Model& model) {
    // x on screen follows the model's x alone, y its y alone.
    Matrix4 render;
    model.GetRenderMatrix(render);
    const Matrix4& view = model.GetCamera()->GetView();
    return render.m[1] == 0 && render.m[4] == 0 && render.m[0] != 0 && render.m[5] != 0 && view.m[1] == 0 &&
           view.m[4] == 0;
}

bool HiddenModels::TexturedUpright(const Model& model, const Quad& quad) {
    // u runs along x alone, v along y alone.
    const VertexBuffer& vertices = *model.GetVertexBuffer();
    const auto uv = [&](Corner corner) { return TextureCoordinates(vertices, quad.corners[corner]); };
    return uv(kLeftBottom).x == uv(kLeftTop).x && uv(kRightBottom).x == uv(kRightTop).x &&
           uv(kLeftBottom).y == uv(kRightBottom).y && uv(kLeftTop).y == uv(kRightTop).y &&
           uv(kLeftBottom).x != uv(kRightBottom).x && uv(kLeftBottom).y != uv(kLeftTop).y;
}

bool HiddenModels::CoveredRect(const Model& model, const Quad& quad, Rect& covered) {
    if (DrawsOpaque(model)) {
        covered = quad.rect;
        return true;
    }
    return OpaqueMiddle(model, quad, covered);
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

bool HiddenModels::OpaqueMiddle(const Model& model, const Quad& quad, Rect& covered) {
    const ShaderUser* shader = model.GetShaderUser();
    if (!shader || shader->GetStageCount() != 1 || !shader->GetShader() ||
        !(shader->GetFlags() & ShaderDescriptor::kBlending) ||
        shader->GetBlendFactor(0) != static_cast<std::int32_t>(BlendFactor::SrcAlpha) ||
        shader->GetBlendFactor(1) != static_cast<std::int32_t>(BlendFactor::InvSrcAlpha))
        return false;
    // The picture as it is stored, without a texture matrix.
    const ShaderStage& stage = shader->GetStage(0);
    if (stage.kind != ShaderStage::kSingleTexture || stage.scaleU != 1.0f || stage.scaleV != 1.0f ||
        stage.offsetU != 0.0f || stage.offsetV != 0.0f)
        return false;
    const Texture2D* texture = shader->GetShader()->GetTexture(0, static_cast<std::uint32_t>(stage.currentFrame));
    if (!texture || texture->opaqueArea.IsEmpty() || texture->width == 0 || texture->height == 0) return false;
    const VertexBuffer& vertices = *model.GetVertexBuffer();
    for (std::uint32_t v = 0; v < vertices.GetVertexCount(); ++v)
        if (vertices.GetAlpha(v) < 1.0f) return false;
    if (!PlacedUpright(model) || !TexturedUpright(model, quad)) return false;
    Screen screen;
    if (!ScreenOf(model, screen)) return false;
    const float across = std::fabs(screen.scaleX), up = std::fabs(screen.scaleY);
    const Point lowUv = TextureCoordinates(vertices, quad.corners[kLeftBottom]);
    const Point highUv = TextureCoordinates(vertices, quad.corners[kRightTop]);
    const float width = quad.rect.right - quad.rect.left, height = quad.rect.top - quad.rect.bottom;
    const float texelsAcross = std::fabs(highUv.x - lowUv.x) * float(texture->width);
    const float texelsUp = std::fabs(highUv.y - lowUv.y) * float(texture->height);
    // Filtering mixes each texel with its neighbours: a rim of the opaque area is left
    // out, a texel wide where texels come to a pixel or more. Drawn smaller, the rim
    // widens by the texels a pixel takes in (sampled along the longer side), and by two
    // texels of the smallest mip level read, whose texels each average a square of them.
    const float texelsPerPixel = std::max(texelsAcross / (width * across), texelsUp / (height * up));
    // Far smaller, it hides too little to be looked at.
    constexpr float kMostTexelsPerPixel = 16;
    if (!(texelsPerPixel <= kMostTexelsPerPixel)) return false;
    std::uint32_t rim = 1;
    if (texelsPerPixel > 1) {
        rim += static_cast<std::uint32_t>(std::ceil(texelsPerPixel));
        if (texture->IsMipMapped()) rim += 2u << static_cast<std::uint32_t>(std::ceil(std::log2(texelsPerPixel)));
    }
    const OpaqueArea::Rect& area = texture->opaqueArea;
    if (area.right < area.left + 2 * rim + 1 || area.bottom < area.top + 2 * rim + 1) return false;
    const float uFrom = float(area.left + rim) / float(texture->width);
    const float uTo = float(area.right - rim) / float(texture->width);
    const float vFrom = float(area.top + rim) / float(texture->height);
    const float vTo = float(area.bottom - rim) / float(texture->height);
    const auto along = [](float from, float to, float atFrom, float atTo, float value) {
        return from + (to - from) * (value - atFrom) / (atTo - atFrom);
    };
    const float x0 = along(quad.rect.left, quad.rect.right, lowUv.x, highUv.x, uFrom);
    const float x1 = along(quad.rect.left, quad.rect.right, lowUv.x, highUv.x, uTo);
    const float y0 = along(quad.rect.bottom, quad.rect.top, lowUv.y, highUv.y, vFrom);
    const float y1 = along(quad.rect.bottom, quad.rect.top, lowUv.y, highUv.y, vTo);
    covered = {std::max(quad.rect.left, std::min(x0, x1)), std::max(quad.rect.bottom, std::min(y0, y1)),
               std::min(quad.rect.right, std::max(x0, x1)), std::min(quad.rect.top, std::max(y0, y1))};
    return covered.right > covered.left && covered.top > covered.bottom;
}

bool HiddenModels::ScreenOf(const Model& model, Screen& screen) {
    // The device's orthographic projection of the fitted extents onto the whole display
    // mode; the view keeps x and y apart (they are not turned).
    const ModeInfo* mode = RenderSystem::Instance()->GetChosenMode();
    const Camera& camera = *model.GetCamera();
    const float* view = camera.GetView().m;
    if (!mode || mode->width == 0 || mode->height == 0 || view[1] != 0 || view[4] != 0) return false;
    const Camera::Extents& extents = camera.GetScreenFittedExtents();
    const float across = float(mode->width) / (extents.right - extents.left);
    const float down = float(mode->height) / (extents.top - extents.bottom);
    screen = {view[0] * across, (view[12] - extents.left) * across,     -view[5] * down,
              (extents.top - view[13]) * down, static_cast<std::int32_t>(mode->width),
              static_cast<std::int32_t>(mode->height)};
    return std::isfinite(screen.scaleX) && std::isfinite(screen.offsetX) && std::isfinite(screen.scaleY) &&
           std::isfinite(screen.offsetY) && screen.scaleX != 0 && screen.scaleY != 0;
}

}  // namespace Vantor
