// A model's per-frame update (animation step, pose and box, frustum test, depth,
// key-frame blending or skinning) and its draw.

#include <algorithm>
#include <cmath>

#include "engine/kernel/MathHelpers.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraManager.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/LightManager.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ShaderUser.h"
#include "engine/render/Skeleton.h"
#include "engine/render/VertexBuffer.h"

namespace Vantor {

namespace {

// Asked for ahead of a draw: large geometry is not worth more than its first lines.
constexpr std::size_t kMostGeometryBytes = 512;

// Asks for one prefetch per 64-byte line from start up to size. A null start or a size of 0 asks
// for nothing, and a size of 65 asks for the lines at offsets 0 and 64.
void PrefetchBytes(const void* start, std::size_t size) {
    constexpr std::size_t kLine = 64;
    if (!start) return;
    const auto* bytes = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < size; offset += kLine) __builtin_prefetch(bytes + offset);
}

Vector3 PositionOf(const Vertex& vertex) { return {vertex.position[0], vertex.position[1], vertex.position[2]}; }
Vector3 NormalOf(const Vertex& vertex) { return {vertex.normal[0], vertex.normal[1], vertex.normal[2]}; }

// Normals are blended without being normalised again.
template <class Layout>
void BlendVertices(Layout* out, const Vertex* a, const Vertex* b, std::uint32_t count, float blend) {
    // Frames a and b hold count vertices each, in the same order. Each output vertex mixes
    // position, normal and texture coordinates linearly: blend 0 gives a, blend 1 gives b, and
    // blend 0.25 gives three quarters of a plus one quarter of b.
    for (std::uint32_t v = 0; v < count; ++v) {
        PutPositionAndNormal(out[v], Lerp(PositionOf(a[v]), PositionOf(b[v]), blend),
                             Lerp(NormalOf(a[v]), NormalOf(b[v]), blend));
        out[v].u = a[v].u * (1.0f - blend) + b[v].u * blend;
        out[v].v = a[v].v * (1.0f - blend) + b[v].v * blend;
    }
}

// Weights are used as stored; a vertex without influences lands on the origin.
template <class Layout>
void SkinInto(Layout* out, const std::vector<SkinVertex>& skin, Skeleton& skeleton) {
    // Each influence carries its own position and normal, which are sent through its bone's
    // matrices and weighted. With weights 0.5 and 0.5, the vertex lands midway between the two
    // transformed points.
    const std::uint16_t boneCount = skeleton.GetBoneCount();
    for (std::size_t v = 0; v < skin.size(); ++v) {
        Vector3 position;
        Vector3 normal;
        const SkinVertex& weights = skin[v];
        for (std::uint16_t i = 0; i < weights.influenceCount; ++i) {
            const SkinInfluence& influence = weights.influences[i];
            // An influence naming a bone at or past the skeleton's bone count is skipped, and its
            // weight adds nothing.
            if (influence.boneIndex >= boneCount) continue;
            const Bone& bone = *skeleton.GetBone(influence.boneIndex);
            normal += bone.normalMatrix.TransformPoint(influence.normal) * influence.weight;
            position += bone.boneMatrix.TransformPoint(influence.position) * influence.weight;
        }
        PutPositionAndNormal(out[v], position, normal);
    }
}

}  // namespace

Matrix4& Model::GetRenderMatrix(Matrix4& out) const {
    // When the camera asks for it, the world matrix is wrapped in the camera's pre and post
    // transforms. The frustum test in Update and the draw both take their matrix from here, so the
    // box that is tested is placed as the model is drawn.
    if (camera_->useModelTransform)
        out = camera_->modelPostTransform * worldMatrix_ * camera_->modelPreTransform;
    else
        out = worldMatrix_;
    return out;
}

bool Model::HasBoneKeys(std::uint32_t frame) const {
    const std::size_t boneCount = skeleton_ ? skeleton_->GetBoneCount() : 0;
    // keyFrames_ holds kKeyValues values per bone per frame, with frames one after another. Frame
    // 2 of a 10-bone skeleton therefore needs at least 3 * 10 * kKeyValues values; without a
    // skeleton the answer is false.
    return skeleton_ && (std::size_t{frame} + 1) * boneCount * Skeleton::kKeyValues <= keyFrames_.size();
}

bool Model::HasFrameVertices(std::uint32_t frame) const {
    // Frame k's vertices fill [k * count, (k + 1) * count). With 100 vertices, frame 2 needs at
    // least 300 stored.
    return (std::size_t{frame} + 1) * vertexBuffer_->GetVertexCount() <= frameVertices_.size();
}

bool Model::TakeFrames(std::uint32_t frameA, std::uint32_t frameB, float blend) {
    // The first call always reports a change. A blend that differs from the last one by less than
    // kFloatTolerance counts as unchanged. The new values are recorded either way.
    const bool changed = !(lastFramesValid_ && lastFrameA_ == frameA && lastFrameB_ == frameB &&
                           std::fabs(lastBlend_ - blend) < kFloatTolerance);
    lastFramesValid_ = true;
    lastFrameA_ = frameA;
    lastFrameB_ = frameB;
    lastBlend_ = blend;
    return changed;
}

void Model::Update(bool cull) {
    std::uint32_t frameA = 0;
    std::uint32_t frameB = 0;
    float blend = 0.0f;
    // The animation advances for every animated model, hidden or later culled ones included,
    // before the visibility check.
    if (flags_ & (ModelFlags::kKeyFrames | ModelFlags::kSkinned)) {
        animationControl_->Update();
        frameA = animationControl_->GetFrameA();
        frameB = animationControl_->GetFrameB();
        blend = animationControl_->GetBlend();
    }
    // A hidden model keeps its last box, depth and vertices.
    if (!(flags_ & ModelFlags::kVisible)) return;

    if ((flags_ & ModelFlags::kBoundsEachFrame) && (flags_ & ModelFlags::kStatic)) {
        ComputeBoundingBox(boundingBox_, false);
        boundingBox_.SetMatrix(worldMatrix_);
    }
    // Models that were given the animated flags without the data keep their box.
    if (flags_ & ModelFlags::kKeyFrames) {
        if (HasFrameBoxes(frameA) && HasFrameBoxes(frameB)) {
            BoundingBox::Interpolate(boundingBox_, frameBoxes_[frameA], frameBoxes_[frameB], blend);
            boundingBox_.SetMatrix(worldMatrix_);
        }
    } else if (flags_ & ModelFlags::kSkinned) {
        if (HasBoneKeys(frameA) && HasBoneKeys(frameB)) {
            skeleton_->SetPose(keyFrames_.data(), frameA, frameB, blend);
            boundingBox_ = skeleton_->GetBoundingBox();
            boundingBox_.SetMatrix(worldMatrix_);
        }
    }

    // primitiveCount_ stays the full count. drawnPrimitiveCount_ drops to 0 when the model is
    // culled, and Draw and the manager read that as out of view.
    ComputePrimitiveCount();
    drawnPrimitiveCount_ = primitiveCount_;
    if (drawnPrimitiveCount_ > 0 && cull) {
        bool visible;
        if (camera_->useModelTransform) {
            // The test works on a copy, so boundingBox_ keeps its world matrix for the depth below
            // and for the next frame.
            BoundingBox placed = boundingBox_;
            Matrix4 render;
            placed.SetMatrix(GetRenderMatrix(render));
            visible = camera_->GetFrustum().IsVisible(placed);
        } else {
            visible = camera_->GetFrustum().IsVisible(boundingBox_);
        }
        if (!visible) drawnPrimitiveCount_ = 0;
    }
    if (drawnPrimitiveCount_ == 0) return;

    // The camera looks along its negative back axis: larger is farther.
    if (!(flags_ & ModelFlags::kFixedDepth)) depth_ = Dot(camera_->GetBackAxis(), camera_->position - boundingBox_.centre);

    // Vertices are rewritten only when the frame pair or blend moved since the last time a model
    // reached this point. Culled frames record nothing, so a model that comes back into view on
    // new frames is rewritten.
    if (!TakeFrames(frameA, frameB, blend)) return;
    if (flags_ & ModelFlags::kKeyFrames) {
        if (HasFrameVertices(frameA) && HasFrameVertices(frameB)) BlendFrameVertices(frameA, frameB, blend);
    } else if (flags_ & ModelFlags::kSkinned) {
        // Skinning needs exactly one skin record per vertex in the buffer; otherwise the buffer
        // keeps its last contents.
        if (skeleton_ && skinVertices_.size() == vertexBuffer_->GetVertexCount()) SkinVertices();
    }
}

void Model::BlendFrameVertices(std::uint32_t frameA, std::uint32_t frameB, float blend) {
    const std::uint32_t count = vertexBuffer_->GetVertexCount();
    // Frame 3 of a 100-vertex model starts at element 300.
    const Vertex* a = frameVertices_.data() + std::size_t{frameA} * count;
    const Vertex* b = frameVertices_.data() + std::size_t{frameB} * count;
    // The buffer's layout picks the template's output type, and the buffer is unlocked once every
    // vertex is written.
    if (vertexBuffer_->HasColours())
        BlendVertices(vertexBuffer_->LockColoured(0, count), a, b, count, blend);
    else
        BlendVertices(vertexBuffer_->Lock(0, count), a, b, count, blend);
    vertexBuffer_->Unlock();
}

void Model::SkinVertices() {
    const std::uint32_t count = vertexBuffer_->GetVertexCount();
    if (vertexBuffer_->HasColours())
        SkinInto(vertexBuffer_->LockColoured(0, count), skinVertices_, *skeleton_);
    else
        SkinInto(vertexBuffer_->Lock(0, count), skinVertices_, *skeleton_);
    vertexBuffer_->Unlock();
}

void Model::PrefetchSelf() const { PrefetchBytes(this, sizeof(Model)); }

void Model::PrefetchParts() const {
    PrefetchBytes(shaderUser_, sizeof(ShaderUser));
    PrefetchBytes(vertexBuffer_, sizeof(VertexBuffer));
    PrefetchBytes(indexBuffer_, sizeof(IndexBuffer));
}

void Model::PrefetchGeometry() const {
    if (vertexBuffer_) {
        // The byte count is capped at kMostGeometryBytes, so at most eight lines are asked for.
        const std::size_t bytes = std::size_t{vertexBuffer_->GetVertexSize()} * vertexBuffer_->GetVertexCount();
        PrefetchBytes(vertexBuffer_->GetData(), std::min(bytes, kMostGeometryBytes));
    }
    if (indexBuffer_) {
        const std::size_t bytes = std::size_t{indexBuffer_->GetIndexSize()} * indexBuffer_->GetCount();
        PrefetchBytes(indexBuffer_->GetData(), std::min(bytes, kMostGeometryBytes));
    }
}

CullMode Model::GetCullMode(int pass) const {
    // kTwoPasses overrides the other cull flags. Pass 0 culls counter-clockwise triangles and any
    // later pass culls clockwise ones, so over two passes each triangle is drawn once.
    if (flags_ & ModelFlags::kTwoPasses) return pass == 0 ? CullMode::CounterClockwise : CullMode::Clockwise;
    if (flags_ & ModelFlags::kCullClockwise) return CullMode::Clockwise;
    if (flags_ & ModelFlags::kCullCounterClockwise) return CullMode::CounterClockwise;
    return CullMode::None;
}

void Model::Draw() {
    if (!(flags_ & ModelFlags::kVisible) || drawnPrimitiveCount_ == 0) return;
    RenderSystem& renderSystem = *RenderSystem::Instance();
    // A shader that needs more texture stages than the device has, or stencil without a stencil
    // buffer, makes the model skip this draw.
    if (shaderUser_->GetStageCount() > renderSystem.GetTextureStageCount()) return;
    const bool stencil = (flags_ & ModelFlags::kStencil) != 0;
    if (stencil && !renderSystem.IsStencilPresent()) return;

    CameraManager::Instance()->SetCurrentCamera(camera_, (flags_ & ModelFlags::kDepthBiasedCamera) != 0);
    const bool lighting = (flags_ & ModelFlags::kLighting) != 0;
    LightManager::Instance()->SetLighting(lighting);
    // Normalising follows lighting because blended and skinned normals are not rescaled to unit
    // length.
    renderSystem.SetNormalizeNormals(lighting);
    Matrix4 render;
    renderSystem.SetWorldMatrix(GetRenderMatrix(render));
    renderSystem.SetZ((flags_ & ModelFlags::kDepthTest) != 0);
    renderSystem.SetZWrite(!(flags_ & ModelFlags::kNoDepthWrite));
    renderSystem.SetStencil(stencil);

    // Every pass sets its cull mode, applies the shader, and draws all of primitiveCount_.
    for (int pass = 0; pass < GetPassCount(); ++pass) {
        renderSystem.SetCullMode(GetCullMode(pass));
        shaderUser_->Apply();
        renderSystem.DrawIndexedPrimitive(primitiveType_, indexBuffer_, vertexBuffer_,
                                          static_cast<std::int32_t>(primitiveCount_));
    }
}

}  // namespace Vantor
