#include "bench/support/FillReport.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>

#include "engine/render/BoundingBox.h"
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

constexpr float kScreenWidth = 800, kScreenHeight = 600;

// Whether every pixel of the picture is opaque; a compressed one counts as not.
bool AllOpaque(const Vantor::Image* image, std::uint32_t alphaByte) {
    if (!image || image->IsEmpty()) return true;
    const std::uint32_t bytes = image->GetBits() / 8;
    if (bytes == 3) return true;
    if (bytes * image->GetWidth() * image->GetHeight() != image->GetSize()) return false;
    const std::uint8_t* pixels = image->GetPixels();
    for (std::uint32_t at = bytes == 1 ? 0 : alphaByte; at < image->GetSize(); at += bytes)
        if (pixels[at] != 0xFF) return false;
    return true;
}

bool PictureIsOpaque(Vantor::Texture2D& texture) {
    Vantor::TextureImage& image = texture.GetImage();
    image.Load();
    const Vantor::Image* colour = image.GetColourImage();
    const Vantor::Image* opacity = image.GetOpacityImage();
    const bool opaque = opacity ? AllOpaque(opacity, opacity->GetBits() == 32 ? 3 : 0)
                                : colour && colour->GetBits() != 8 && AllOpaque(colour, 3);
    image.ClearImages();
    return opaque;
}

// The GUI's depth layers, back to front (a child lies a little in front of its window).
std::string LayerOf(float depth) {
    if (depth > -175.0f) return "back";
    if (depth > -250.0f) return "middle";
    if (depth > -400.0f) return "front";
    return "top";
}

float HighestAlpha(const Vantor::Model& model) {
    const Vantor::VertexBuffer* vertices = model.GetVertexBuffer();
    if (!vertices || !vertices->HasColours()) return 1;
    float alpha = 0;
    for (std::uint32_t v = 0; v < vertices->GetVertexCount(); ++v) alpha = std::max(alpha, vertices->GetAlpha(v));
    return alpha;
}

}  // namespace

double FillReport::Area::Size() const {
    const float width = std::min(right, kScreenWidth) - std::max(left, 0.0f);
    const float height = std::min(top, kScreenHeight) - std::max(bottom, 0.0f);
    return width > 0 && height > 0 ? double(width) * height / (kScreenWidth * kScreenHeight) : 0;
}

FillReport::Area FillReport::Area::Overlap(const Area& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
            std::min(top, other.top)};
}

double FillReport::Drawn::Size() const { return area.Size() - area.Overlap(left).Size(); }

bool FillReport::Area::Contains(const Area& other) const {
    return left <= std::max(other.left, 0.0f) && bottom <= std::max(other.bottom, 0.0f) &&
           right >= std::min(other.right, kScreenWidth) && top >= std::min(other.top, kScreenHeight);
}

FillReport FillReport::OfLastPass() {
    static std::map<const Vantor::Texture2D*, bool> opaquePictures;
    FillReport report;
    const Vantor::ModelManager& models = *Vantor::ModelManager::Instance();
    const Vantor::HiddenModels& hidden = models.GetHiddenModels();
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
            drawn.layer = LayerOf(model->GetDepth() + model->GetDepthBias());
            drawn.alpha = HighestAlpha(*model);
            const Vantor::ShaderUser* shader = model->GetShaderUser();
            drawn.material = "(no material)";
            if (shader && shader->GetStageCount() > 0) {
                const Vantor::ShaderStage& stage = shader->GetStage(0);
                drawn.material = stage.textureName;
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
            const bool plainBlend = !drawn.blends ||
                                    (shader->GetBlendFactor(0) == int(Vantor::BlendFactor::SrcAlpha) &&
                                     shader->GetBlendFactor(1) == int(Vantor::BlendFactor::InvSrcAlpha));
            drawn.opaque = !drawn.blends || (plainBlend && drawn.opaquePicture && drawn.alpha >= 1.0f);
            report.drawn_.push_back(std::move(drawn));
        }
    }
    report.Sum();
    return report;
}

void FillReport::Sum() {
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        const Drawn& d = drawn_[i];
        const double size = d.Size();
        sums_.drawn += size;
        if (d.blends && d.alpha <= 0.0f) sums_.invisible += size;
        if (d.blends && d.opaque) sums_.needlessBlend += size;
        const bool covered = std::any_of(drawn_.begin() + std::ptrdiff_t(i) + 1, drawn_.end(),
                                         [&](const Drawn& later) { return later.opaque && later.area.Contains(d.area); });
        if (covered) sums_.hidden += size;
    }
}

void FillReport::Count(benchmark::State& state) const {
    state.counters["fill_screens"] = sums_.drawn;
    state.counters["fill_alpha0"] = sums_.invisible;
    state.counters["fill_hidden"] = sums_.hidden;
    state.counters["fill_needless_blend"] = sums_.needlessBlend;
}

void FillReport::Print(std::ostream& out, const std::string& title) const {
    const auto print = [&out](const std::string& name, double screens) {
        out << "  " << std::setw(8) << std::fixed << std::setprecision(3) << screens << "  " << name << '\n';
    };
    out << title << ": " << drawn_.size() << " models, in screens of 800 x 600\n";
    print("drawn", sums_.drawn);
    print("drawn at alpha 0", sums_.invisible);
    print("under a later opaque model", sums_.hidden);
    print("blended though opaque", sums_.needlessBlend);
    for (const bool byLayer : {true, false}) {
        std::map<std::string, double> sums;
        for (const Drawn& d : drawn_) sums[byLayer ? d.layer : d.material] += d.Size();
        std::vector<std::pair<std::string, double>> sorted(sums.begin(), sums.end());
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        out << (byLayer ? " by layer:\n" : " by material (largest 12):\n");
        for (std::size_t i = 0; i < sorted.size() && (byLayer || i < 12); ++i) print(sorted[i].first, sorted[i].second);
    }
}

}  // namespace benchsupport
