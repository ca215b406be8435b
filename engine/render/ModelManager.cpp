#include "engine/render/ModelManager.h"

#include "engine/kernel/Error.h"
#include "engine/render/DrawListSort.h"
#include "engine/render/HiddenModels.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/RenderSystem.h"

namespace Vantor {

namespace {

// The box that stands in for a model file that cannot be read.
constexpr float kFallbackExtent = 1.0f;

// A function object rather than a function: the sort's thousands of comparisons of a
// frame then read the depths inline instead of calling through a pointer.
constexpr auto SortDepth = [](const Model* model) { return model->GetDepth() + model->GetDepthBias(); };

template <typename DrawOne>
void DrawInTurn(const std::vector<Model*>& list, DrawOne drawOne) {
    // Each draw's driver work pushes the next models out of the caches, and a draw
    // would start by waiting for its model's memory: a model is asked for three draws
    // ahead, what it points to two draws ahead and its geometry one draw ahead, each
    // step following pointers the step before brought in while the draws between run.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 3 < count) list[i + 3]->PrefetchSelf();
        if (i + 2 < count) list[i + 2]->PrefetchParts();
        if (i + 1 < count) list[i + 1]->PrefetchGeometry();
        drawOne(i, *list[i]);
    }
}

}  // namespace

ModelManager::ModelManager() : slots_(registry_.GetSlots()) {}

ModelManager::~ModelManager() {
    // The lists only point into the registry, which deletes the models.
    firstList_.clear();
    secondList_.clear();
}

Model* ModelManager::CreateBoxModel(const Vector3& minimum, const Vector3& maximum, const ShaderDescriptor* shader,
                                    Camera* camera, std::uint32_t flags) {
    return new Model(minimum, maximum, shader, camera, flags);
}

Model* ModelManager::CreateModel(std::uint32_t flags, std::uint32_t vertexCount, std::uint32_t indexCount,
                                 std::uint32_t frameCount, const ShaderDescriptor* shader, Camera* camera,
                                 bool lazyTextures) {
    Model* model = new Model(flags, vertexCount, indexCount, frameCount, shader, camera, lazyTextures);
    registry_.AddObject(model);
    return model;
}

Model* ModelManager::LoadModel(const std::wstring& fileName, Camera* camera, std::uint32_t flags, bool lazyTextures) {
    try {
        return new Model(fileName, camera, flags, lazyTextures);
    } catch (const Error&) {
        // A file error was logged by the model; the box keeps the file's name.
        Model* box = CreateBoxModel({-kFallbackExtent, -kFallbackExtent, -kFallbackExtent},
                                    {kFallbackExtent, kFallbackExtent, kFallbackExtent}, nullptr, camera, flags);
        box->name_ = fileName;
        return box;
    }
}

Model* ModelManager::CloneModel(const Model& source, Camera* camera, std::uint32_t flags) {
    return new Model(source, camera, flags);
}

Model* ModelManager::CreateModelInstance(const Model& source, Camera* camera, std::uint32_t flags) {
    Model* model = new Model(source, camera, flags);
    registry_.AddObject(model);
    return model;
}

void ModelManager::ReleaseModel(Model* model) {
    if (registry_.RemoveObject(model)) delete model;
}

void ModelManager::ResetCounters() {
    visiblePrimitives_ = 0;
    drawnPrimitives_ = 0;
    visibleModels_ = 0;
    drawnModels_ = 0;
}

void ModelManager::Render() {
    ResetCounters();
    RenderSystem& renderSystem = *RenderSystem::Instance();
    if (!renderSystem.IsReady()) return;
    UpdateModels();
    SortLists();
    RepaintChanged();
}

void ModelManager::DrawAgain(bool leaveOutHiddenArt) {
    if (leaveOutHiddenArt)
        hiddenModels_.Find(secondList_);
    else
        hiddenModels_.Forget();
    DrawScene();
}

void ModelManager::RepaintAgain() {
    hiddenModels_.Find(secondList_);
    RepaintChanged();
}

void ModelManager::RepaintChanged() {
    RenderSystem& renderSystem = *RenderSystem::Instance();
    if (renderSystem.BeginSurvey()) {
        DrawScene();
        if (!renderSystem.EndSurvey()) return;
    }
    DrawScene();
}

void ModelManager::DrawScene() {
    RenderSystem& renderSystem = *RenderSystem::Instance();
    // Nothing is drawn into a device lost meanwhile.
    if (!renderSystem.IsReady()) return;
    renderSystem.BeginScene();
    DrawInTurn(firstList_, [](std::size_t, Model& model) { model.Draw(); });
    DrawInTurn(secondList_, [this](std::size_t place, Model& model) { hiddenModels_.Draw(place, model); });
    renderSystem.EndScene();
}

void ModelManager::UpdateModels() {
    firstList_.clear();
    secondList_.clear();
    // Steady frames reuse the room of earlier ones.
    firstList_.reserve(slots_.size());
    secondList_.reserve(slots_.size());
    sortScratch_.reserve(slots_.size());
    for (Model* model : slots_) {
        if (!model) continue;
        model->Update(true);
        if (!(model->GetFlags() & ModelFlags::kVisible)) continue;
        visiblePrimitives_ += model->GetPrimitiveCount();
        drawnPrimitives_ += model->GetDrawnPrimitiveCount();
        ++visibleModels_;
        if (model->GetDrawnPrimitiveCount() == 0) continue;
        ++drawnModels_;
        if (model->GetFlags() & ModelFlags::kFirstDrawList)
            firstList_.push_back(model);
        else
            secondList_.push_back(model);
    }
}

void ModelManager::SortLists() {
    SortDrawList(secondList_, sortScratch_, DrawOrder::kFarthestFirst, SortDepth);
    SortDrawList(firstList_, sortScratch_, DrawOrder::kNearestFirst, SortDepth);
    // Flat art is drawn far to near in the second list: what an opaque picture later
    // in it covers would never show.
    hiddenModels_.Find(secondList_);
}

void ModelManager::SwapBuffers() { RenderSystem::Instance()->SwapBuffers(); }

}  // namespace Vantor
