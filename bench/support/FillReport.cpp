/*
 * Measures where a frame's fill goes and how much of it is wasted. OfLastPass walks the model
 * manager's two model lists in drawing order, skipping hidden models in the second list. For each
 * model it projects the triangles into the GUI camera's x and y, clips them to the rectangles the
 * device repainted, and records its blending, highest vertex alpha and picture opacity. Sum then
 * totals the waste, including areas under a later opaque model, which is why it runs only after
 * every model is collected. Count and Print expose the totals, and Print also breaks them down by
 * layer and by material.
 */
#include "bench/support/FillReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <map>
#include <ostream>

#include "engine/kernel/Matrix4.h"
#include "engine/render/ModeInfo.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Model.h"
#include "engine/render/ModelManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureImage.h"
#include "engine/render/VertexBuffer.h"

namespace benchsupport {

namespace {

// Every area below is divided by 800 × 600 = 480000 units to give screens.
constexpr float kScreenWidth = 800, kScreenHeight = 600;

// Whether every pixel of the picture is opaque; a compressed one counts as not.
bool AllOpaque(const Vantor::Image* image, std::uint32_t alphaByte) {
    // A missing or empty image counts as opaque, and so does one of 3 bytes per pixel, since it
    // has no alpha byte.
    if (!image || image->IsEmpty()) return true;
    const std::uint32_t bytes = image->GetBits() / 8;
    if (bytes == 3) return true;
    // A size other than width × height × bytes per pixel means compressed data, which is counted
    // as not opaque.
    if (bytes * image->GetWidth() * image->GetHeight() != image->GetSize()) return false;
    const std::uint8_t* pixels = image->GetPixels();
    // A 1-byte image is all alpha, so every byte is checked. Otherwise the loop steps a pixel at a
    // time from the alpha byte; at 4 bytes with alphaByte 3 it checks bytes 3, 7, 11 and so on.
    for (std::uint32_t at = bytes == 1 ? 0 : alphaByte; at < image->GetSize(); at += bytes)
        if (pixels[at] != 0xFF) return false;
    return true;
}

bool PictureIsOpaque(Vantor::Texture2D& texture) {
    Vantor::TextureImage& image = texture.GetImage();
    // The picture is loaded only for this test, and ClearImages drops it again once the answer is
    // known.
    image.Load();
    const Vantor::Image* colour = image.GetColourImage();
    const Vantor::Image* opacity = image.GetOpacityImage();
    // A separate opacity image wins: its alpha is byte 3 at 32 bits and byte 0 otherwise. Without
    // one, the colour image is checked at byte 3, and an 8-bit colour image counts as not opaque.
    const bool opaque = opacity ? AllOpaque(opacity, opacity->GetBits() == 32 ? 3 : 0)
                                : colour && colour->GetBits() != 8 && AllOpaque(colour, 3);
    image.ClearImages();
    return opaque;
}

// The GUI's depth layers, back to front (a child lies a little in front of its window).
std::string LayerOf(float depth) {
    // Ranges are half-open on the deeper side: a depth of -200 falls through the first test and
    // lands in "middle", and -175 itself is "middle".
    if (depth > -175.0f) return "back";
    if (depth > -250.0f) return "middle";
    if (depth > -400.0f) return "front";
    return "top";
}

float HighestAlpha(const Vantor::Model& model) {
    const Vantor::VertexBuffer* vertices = model.GetVertexBuffer();
    // A model without vertex colours is taken as fully opaque; otherwise the result is the largest
    // vertex alpha, which is 0 when every vertex has alpha 0.
    if (!vertices || !vertices->HasColours()) return 1;
    float alpha = 0;
    for (std::uint32_t v = 0; v < vertices->GetVertexCount(); ++v) alpha = std::max(alpha, vertices->GetAlpha(v));
    return alpha;
}

struct Point {
    float x, y;
};

// The area of the polygon (corners in turn), positive whichever way it turns.
double PolygonArea(const Point* corners, std::size_t count) {
    // This is the shoelace sum. For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1,
    // 1 and 0, so twice is 2 and the area is 1.
    double twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Point& a = corners[i];
        const Point& b = corners[(i + 1) % count];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// The area of the triangle inside the rectangle (left, bottom, right, top): the triangle
// cut by each of its four edges in turn.
double AreaInside(const std::array<Point, 3>& triangle, float left, float bottom, float right, float top) {
    // Each cut can add at most one corner, so a triangle cut four times has at most 7 corners, and
    // 8 slots are enough.
    std::array<Point, 8> polygon{triangle[0], triangle[1], triangle[2]}, cut{};
    std::size_t count = 3;
    // Inside an edge: the coordinate (x or y) at or beyond the bound on the inner side.
    const auto clip = [&](bool alongX, float bound, bool keepAbove) {
        std::size_t kept = 0;
        const auto at = [&](const Point& p) { return alongX ? p.x : p.y; };
        const auto inside = [&](const Point& p) { return keepAbove ? at(p) >= bound : at(p) <= bound; };
        for (std::size_t i = 0; i < count; ++i) {
            const Point& a = polygon[i];
            const Point& b = polygon[(i + 1) % count];
            if (inside(a)) cut[kept++] = a;
            if (inside(a) != inside(b)) {
                // Whether a point is inside depends only on at(), so differing sides mean at(b) !=
                // at(a) and the division never divides by zero.
                const float t = (bound - at(a)) / (at(b) - at(a));
                cut[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        count = kept;
        polygon = cut;
    };
    // For example, the triangle (0,0), (10,0), (0,10) cut by right = 5 loses the corner triangle
    // (5,0), (10,0), (5,5) of area 12.5, leaving 37.5 of its 50.
    clip(true, left, true);
    clip(true, right, false);
    clip(false, bottom, true);
    clip(false, top, false);
    // Once fewer than 3 corners remain, nothing of the triangle lies inside.
    return count < 3 ? 0 : PolygonArea(polygon.data(), count);
}

// The model's triangles where its render matrix places them, in the world's x and y.
std::vector<std::array<Point, 3>> TrianglesOf(const Vantor::Model& model) {
    std::vector<std::array<Point, 3>> triangles;
    const Vantor::VertexBuffer* vertices = model.GetVertexBuffer();
    const Vantor::IndexBuffer* indices = model.GetIndexBuffer();
    if (!vertices || !indices) return triangles;
    Vantor::Matrix4 render;
    model.GetRenderMatrix(render);
    const auto corner = [&](std::uint32_t slot) {
        // Indices are 32 or 16 bits wide. memcpy reads them without needing aligned data.
        const std::uint8_t* at = indices->GetData() + std::size_t{slot} * indices->GetIndexSize();
        std::uint32_t index = 0;
        if (indices->IsWide()) {
            std::memcpy(&index, at, sizeof(std::uint32_t));
        } else {
            std::uint16_t narrow;
            std::memcpy(&narrow, at, sizeof narrow);
            index = narrow;
        }
        float p[3] = {};
        // Only the first three floats of a vertex are read, as its position. An index beyond the
        // vertices leaves the position at the origin.
        if (index < vertices->GetVertexCount())
            std::memcpy(p, vertices->GetData() + std::size_t{index} * vertices->GetVertexSize(), sizeof p);
        const float* m = render.m;
        // Row 0 of the matrix gives x and row 1 gives y, with m[3] and m[7] as the translation; z
        // is dropped.
        return Point{m[0] * p[0] + m[1] * p[1] + m[2] * p[2] + m[3], m[4] * p[0] + m[5] * p[1] + m[6] * p[2] + m[7]};
    };
    const bool strip = model.GetPrimitiveType() == Vantor::PrimitiveType::TriangleStrip;
    for (std::uint32_t t = 0; t < model.GetPrimitiveCount(); ++t) {
        // A strip's triangle t uses slots t, t+1 and t+2, while a list's uses 3t to 3t+2. Winding
        // does not matter because areas are taken unsigned. The loop stops at the first triangle
        // whose last slot lies past the index count.
        const std::uint32_t first = strip ? t : 3 * t;
        if (first + 2 >= indices->GetCount()) break;
        triangles.push_back({corner(first), corner(first + 1), corner(first + 2)});
    }
    return triangles;
}

// Where the device drew the last frame, in the GUI camera's units (left, bottom, right,
// top): the rectangles it repainted, or the whole screen when it drew the frame whole.
std::vector<std::array<float, 4>> RepaintedAreas() {
    const Vantor::RenderSystem& renderSystem = *Vantor::RenderSystem::Instance();
    const auto& repainted = renderSystem.GetLastRepaint();
    // Without a repaint record, or without a chosen mode, the frame counts as drawn whole.
    if (!repainted) return {{0, 0, kScreenWidth, kScreenHeight}};
    const Vantor::ModeInfo* mode = renderSystem.GetChosenMode();
    if (!mode) return {{0, 0, kScreenWidth, kScreenHeight}};
    const float width = float(mode->width), height = float(mode->height);
    // At 1024 × 768, a rectangle with pixel rows top 0 and bottom 384 becomes camera bottom (768 −
    // 384) × 600 / 768 = 300 and top 600.
    std::vector<std::array<float, 4>> areas;
    // Pixels count rows from the top; the camera's units from the bottom.
    for (const Vantor::PixelRect& rect : *repainted)
        areas.push_back({float(rect.left) * kScreenWidth / width,
                         (height - float(rect.bottom)) * kScreenHeight / height,
                         float(rect.right) * kScreenWidth / width,
                         (height - float(rect.top)) * kScreenHeight / height});
    return areas;
}

// What the device fills of the model, in screens: its triangles within the areas it drew
// in, less what its draw is clipped round (left, bottom, right, top; nothing when empty).
double FilledArea(const Vantor::Model& model, const std::vector<std::array<float, 4>>& areas,
                  const std::array<float, 4>& leftOut) {
    const auto [outLeft, outBottom, outRight, outTop] = leftOut;
    double filled = 0;
    for (const std::array<Point, 3>& triangle : TrianglesOf(model))
        for (const auto& [left, bottom, right, top] : areas) {
            // Each area is clamped to the screen first, so off-screen parts of triangles add
            // nothing.
            const float l = std::max(left, 0.0f), b = std::max(bottom, 0.0f);
            const float r = std::min(right, kScreenWidth), t = std::min(top, kScreenHeight);
            filled += AreaInside(triangle, l, b, r, t);
            // The clipped-round rectangle is subtracted only where it is non-empty, and only its
            // part inside this area, so an all-zero rectangle means no subtraction.
            if (outRight > outLeft && outTop > outBottom)
                filled -= AreaInside(triangle, std::max(outLeft, l), std::max(outBottom, b), std::min(outRight, r),
                                     std::min(outTop, t));
        }
    // The result is floored at 0 so subtraction can never report negative fill, then converted to
    // screens.
    return std::max(filled, 0.0) / (kScreenWidth * kScreenHeight);
}

}  // namespace

// The area is clamped to the screen first. For example, (−100, 0, 400, 600) keeps 400 × 600 units,
// which is 0.5 screens; an empty or inverted area gives 0.
double FillReport::Area::Size() const {
    const float width = std::min(right, kScreenWidth) - std::max(left, 0.0f);
    const float height = std::min(top, kScreenHeight) - std::max(bottom, 0.0f);
    return width > 0 && height > 0 ? double(width) * height / (kScreenWidth * kScreenHeight) : 0;
}

// Disjoint areas give an inverted rectangle, which Size reports as 0.
FillReport::Area FillReport::Area::Overlap(const Area& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}


// The other area is clamped to the screen before comparing, so a box reaching off screen is
// contained by one that covers only its on-screen part.
bool FillReport::Area::Contains(const Area& other) const {
    return left <= std::max(other.left, 0.0f) && bottom <= std::max(other.bottom, 0.0f) &&
           right >= std::min(other.right, kScreenWidth) && top >= std::min(other.top, kScreenHeight);
}

FillReport FillReport::OfLastPass() {
    // The cache is keyed by texture address and lives for the whole process, so each picture is
    // decoded at most once across all reports.
    static std::map<const Vantor::Texture2D*, bool> opaquePictures;
    FillReport report;
    const Vantor::ModelManager& models = *Vantor::ModelManager::Instance();
    const Vantor::HiddenModels& hidden = models.GetHiddenModels();
    const std::vector<std::array<float, 4>> repainted = RepaintedAreas();
    const std::vector<std::array<float, 4>> wholeScreen{{0, 0, kScreenWidth, kScreenHeight}};
    // The first list is drawn before the second. Hiding and clips exist only for places in the
    // second list.
    for (const auto* list : {&models.GetFirstList(), &models.GetSecondList()}) {
        for (std::size_t place = 0; place < list->size(); ++place) {
            if (list == &models.GetSecondList() && hidden.IsHidden(place)) continue;
            const Vantor::Model* model = (*list)[place];
            Drawn drawn;
            const Vantor::BoundingBox& box = model->GetBoundingBox();
            drawn.area = {box.worldMin.x, box.worldMin.y, box.worldMax.x, box.worldMax.y};
            if (list == &models.GetSecondList())
                if (const Vantor::HiddenModels::Clip* clip = hidden.ClipOf(place))
                    drawn.left = {clip->left.left, clip->left.bottom, clip->left.right, clip->left.top};
            // When there is no clip, drawn.left stays all zero, which FilledArea treats as nothing
            // left out.
            const std::array<float, 4> leftOut{drawn.left.left, drawn.left.bottom, drawn.left.right, drawn.left.top};
            drawn.filled = FilledArea(*model, repainted, leftOut);
            drawn.whole = FilledArea(*model, wholeScreen, leftOut);
            // The box's screen share minus the part of it the clip leaves out.
            drawn.boxed = drawn.area.Size() - drawn.area.Overlap(drawn.left).Size();
            drawn.layer = LayerOf(model->GetDepth() + model->GetDepthBias());
            drawn.alpha = HighestAlpha(*model);
            const Vantor::ShaderUser* shader = model->GetShaderUser();
            drawn.material = "(no material)";
            if (shader && shader->GetStageCount() > 0) {
                const Vantor::ShaderStage& stage = shader->GetStage(0);
                drawn.material = stage.textureName;
                // The texture is taken for stage 0's current animation frame, so an animated
                // material is judged by the frame showing now.
                Vantor::Texture2D* texture =
                    shader->GetShader()->GetTexture(0, static_cast<std::uint32_t>(stage.currentFrame));
                if (texture) {
                    auto known = opaquePictures.find(texture);
                    if (known == opaquePictures.end())
                        known = opaquePictures.emplace(texture, PictureIsOpaque(*texture)).first;
                    drawn.opaquePicture = known->second;
                }
            }
            drawn.blends = shader && (shader->GetFlags() & Vantor::ShaderDescriptor::kBlending);
            // shader is read here only when blends is true, and blends can only be true with a
            // non-null shader.
            const bool plainBlend = !drawn.blends ||
                                    (shader->GetBlendFactor(0) == int(Vantor::BlendFactor::SrcAlpha) &&
                                     shader->GetBlendFactor(1) == int(Vantor::BlendFactor::InvSrcAlpha));
            // A model that does not blend always hides what lies below. A blending one does so
            // only with source-alpha over inverse-source-alpha, an opaque picture and full vertex
            // alpha.
            drawn.opaque = !drawn.blends || (plainBlend && drawn.opaquePicture && drawn.alpha >= 1.0f);
            report.drawn_.push_back(std::move(drawn));
        }
    }
    // Sum must run after every model is collected, because hidden looks at later models.
    report.Sum();
    return report;
}

void FillReport::Sum() {
    // sums_ starts at zero and is only added to, so Sum is meant to run once per report.
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const Drawn& d = drawn_[i];
        const double size = d.filled;
        sums_.drawn += size;
        sums_.whole += d.whole;
        sums_.boxes += d.boxed;
        if (d.blends && d.alpha <= 0.0f) sums_.invisible += size;
        if (d.blends && d.opaque) sums_.needlessBlend += size;
        // Only later models are checked, since only they are drawn over this one. The test
        // compares boxes, not triangles, and each pair is checked, so cost grows with the square
        // of the model count.
        const bool covered = std::any_of(drawn_.begin() + std::ptrdiff_t(i) + 1, drawn_.end(),
                                         [&](const Drawn& later) { return later.opaque && later.area.Contains(d.area); });
        if (covered) sums_.hidden += size;
    }
}

// The counter names are the keys a benchmark run reports them under.
void FillReport::Count(benchmark::State& state) const {
    state.counters["fill_screens"] = sums_.drawn;
    state.counters["fill_whole"] = sums_.whole;
    state.counters["fill_boxes"] = sums_.boxes;
    state.counters["fill_alpha0"] = sums_.invisible;
    state.counters["fill_hidden"] = sums_.hidden;
    state.counters["fill_needless_blend"] = sums_.needlessBlend;
}

void FillReport::Print(std::ostream& out, const std::string& title) const {
    // Every value is printed to three decimals in screens, right-aligned in 8 columns.
    const auto print = [&out](const std::string& name, double screens) {
        out << "  " << std::setw(8) << std::fixed << std::setprecision(3) << screens << "  " << name << '\n';
    };
    out << title << ": " << drawn_.size() << " models, in screens of 800 x 600\n";
    print("drawn", sums_.drawn);
    print("drawn, as the models' boxes", sums_.boxes);
    print("drawn at alpha 0", sums_.invisible);
    print("under a later opaque model", sums_.hidden);
    print("blended though opaque", sums_.needlessBlend);
    // The first pass groups fill by layer and the second by material, each sorted largest first.
    for (const bool byLayer : {true, false}) {
        std::map<std::string, double> sums;
        for (const Drawn& d : drawn_) sums[byLayer ? d.layer : d.material] += d.filled;
        std::vector<std::pair<std::string, double>> sorted(sums.begin(), sums.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        out << (byLayer ? " by layer:\n" : " by material (largest 12):\n");
        // Every layer is shown, but only the 12 largest materials.
        for (std::size_t i = 0; i < sorted.size() && (byLayer || i < 12); ++i) print(sorted[i].first, sorted[i].second);
    }
}

}  // namespace benchsupport
