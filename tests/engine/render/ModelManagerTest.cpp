// The model manager's draw pass: every registered model updated, the two lists and
// their order (the address deciding near-equal depths), the scene bracket, the counters
// and a lost device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/AnimationControl.h"
#include "platform/FailureInjection.h"
#include "tests/engine/render/ModelTestSupport.h"

namespace modeltest {
namespace {

// Fixture that adds helpers for making sort-ready quads and for running one recorded frame.
class ModelManagerTest : public ModelTest {
protected:
    // A registered quad in view, at x, whose sort depth the test sets.
    Model* QuadAt(float x, float depth, std::uint32_t flags) {
        // kFixedDepth is added so that the depth given by SetDepth is what the pass sorts on.
        Model* quad = MakeQuad(Models(), x, 0, -5, flags | ModelFlags::kFixedDepth);
        quad->SetDepth(depth);
        return quad;
    }

    // The pass, with the device's record of it.
    void Pass() {
        // Clearing first keeps calls from earlier frames out of DeviceCalls and Draws.
        platform::seam::ClearDeviceCalls();
        RenderFrame();
    }

    // Two quads with depths that differ by less than the tie tolerance; returns them
    // ordered by address (lower first).
    std::pair<Model*, Model*> NearTie(std::uint32_t flags) {
        Model* a = QuadAt(1, 3.0f, flags);
        // 3.0 and 3.0000005 differ by less than the tolerance, so only the addresses decide their
        // order.
        Model* b = QuadAt(2, 3.0000005f, flags);
        // std::less gives a total order over pointers, which the raw < operator does not promise
        // for unrelated objects.
        if (std::less<Model*>()(b, a)) std::swap(a, b);
        return {a, b};
    }
};

TEST_F(ModelManagerTest, FirstListDrawsNearestFirstAndSecondFarthestFirst) {
    Model* firstFar = QuadAt(1, 5.0f, ModelFlags::kFirstDrawList);
    Model* firstNear = QuadAt(2, 2.0f, ModelFlags::kFirstDrawList);
    Model* secondNear = QuadAt(3, 2.0f, ModelFlags::kSecondDrawList);
    // Flags of 0 put a model on the second list, just as kSecondDrawList does.
    Model* neitherFar = QuadAt(4, 5.0f, 0);
    Pass();
    // The expected draw order by x runs firstNear (2), then firstFar (1) from the first list, then
    // neitherFar (4), then secondNear (3) from the second list, farthest first.
    EXPECT_EQ((std::vector<Model*>{firstNear, firstFar}), Models().GetFirstList());
    EXPECT_EQ((std::vector<Model*>{neitherFar, secondNear}), Models().GetSecondList());
    // Both lists in one scene bracket, the first list first, after the survey of the scene.
    EXPECT_EQ((std::vector<float>{2, 1, 4, 3}), DrawnFirstX());
    // Filtering out state and texture calls, and any call made while surveying, leaves only the
    // frame's bracket and its draw calls.
    std::vector<std::string> bracket;
    for (const auto& call : platform::seam::DeviceCalls())
        if (call.name != "IDirect3DDevice7::SetRenderState" && call.name != "IDirect3DDevice7::SetTransform" &&
            call.name != "IDirect3DDevice7::SetTextureStageState" && call.name != "IDirect3DDevice7::SetTexture" &&
            !call.surveyed)
            bracket.push_back(call.name);
    EXPECT_EQ((std::vector<std::string>{"IDirect3DDevice7::BeginSurvey", "IDirect3DDevice7::EndSurvey",
                                        "IDirect3DDevice7::Clear", "IDirect3DDevice7::BeginScene",
                                        "IDirect3DDevice7::DrawIndexedPrimitive", "IDirect3DDevice7::DrawIndexedPrimitive",
                                        "IDirect3DDevice7::DrawIndexedPrimitive", "IDirect3DDevice7::DrawIndexedPrimitive",
                                        "IDirect3DDevice7::EndScene"}),
              bracket);
}

TEST_F(ModelManagerTest, NearlyEqualDepthsGoByAddress) {
    const auto [lowFirst, highFirst] = NearTie(ModelFlags::kFirstDrawList);
    const auto [lowSecond, highSecond] = NearTie(0);
    Pass();
    // Ties break in the same direction as depth: the first list puts the lower address first, and
    // the second list puts the higher address first.
    EXPECT_EQ((std::vector<Model*>{lowFirst, highFirst}), Models().GetFirstList());
    EXPECT_EQ((std::vector<Model*>{highSecond, lowSecond}), Models().GetSecondList());
}

TEST_F(ModelManagerTest, DepthBiasIsAddedForSorting) {
    Model* biased = QuadAt(1, 1.0f, 0);
    biased->SetDepthBias(3.0f);
    Model* nearer = QuadAt(2, 3.5f, 0);
    Model* farther = QuadAt(3, 4.5f, 0);
    Pass();
    // The bias makes the sort depth 1 + 3 = 4, which falls between 3.5 and 4.5. Drawing farthest
    // first then gives farther, biased, nearer.
    EXPECT_EQ((std::vector<Model*>{farther, biased, nearer}), Models().GetSecondList());
}

TEST_F(ModelManagerTest, OrderDoesNotDependOnSlots) {
    std::vector<Model*> quads;
    // By i % 3 the depths are 3.0, 3.0000001 and 3.0000002, all within the tie tolerance. The
    // order is therefore by address alone, descending on the second list.
    for (int i = 0; i < 8; ++i) quads.push_back(QuadAt(0.1f * static_cast<float>(i), 3.0f + 0.0000001f * (i % 3), 0));
    Pass();
    const std::vector<Model*> order = Models().GetSecondList();
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::greater<Model*>()));
    // Free two slots and refill one: still by address.
    Models().ReleaseModel(quads[2]);
    Models().ReleaseModel(quads[5]);
    // The new model may take a freed slot. Its place must still follow its address, not its slot.
    Model* again = QuadAt(0.5f, 3.0f, 0);
    Pass();
    const std::vector<Model*> after = Models().GetSecondList();
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end(), std::greater<Model*>()));
    EXPECT_NE(after.end(), std::find(after.begin(), after.end(), again));
}

TEST_F(ModelManagerTest, CountsVisibleAndDrawnModels) {
    QuadAt(0, 1.0f, 0);
    QuadAt(1, 1.0f, 0);
    // This quad sits at z 5 rather than -5 and lacks kFixedDepth. It counts as visible but is not
    // drawn.
    Model* behind = MakeQuad(Models(), 0, 0, 5);
    Model* hidden = QuadAt(2, 1.0f, 0);
    hidden->ClearFlags(ModelFlags::kVisible);
    Model* hiddenBehind = MakeQuad(Models(), 0, 0, 5);
    hiddenBehind->ClearFlags(ModelFlags::kVisible);
    ASSERT_NE(nullptr, behind);
    Pass();
    EXPECT_EQ(3u, Models().GetVisibleModelCount());
    EXPECT_EQ(2u, Models().GetDrawnModelCount());
    // Each quad is two triangles, so three visible models give 6 primitives and two drawn ones
    // give 4. Models with kVisible cleared are counted nowhere.
    EXPECT_EQ(6u, Models().GetVisiblePrimitiveCount());
    EXPECT_EQ(4u, Models().GetDrawnPrimitiveCount());
    EXPECT_EQ(2u, Draws().size());
}

TEST_F(ModelManagerTest, HiddenKeyFrameModelStillAdvancesItsAnimation) {
    WriteModel(L"models\\walk.mlf", KeyFrameTriangleFile(4));
    Model* source = Models().LoadModel(L"models\\walk.mlf", nullptr, 0, false);
    Model* hidden = Models().CreateModelInstance(*source, nullptr, 0);
    // The instance goes on animating after its source is deleted.
    delete source;
    hidden->ClearFlags(ModelFlags::kVisible);
    hidden->GetAnimationControl()->SetSpeed(5.0f);
    hidden->GetAnimationControl()->Play();
    Pass();
    Pass();
    // Though invisible and never drawn, the instance's animation still advanced, reaching position
    // 1 after two passes at speed 5.
    EXPECT_FLOAT_EQ(1.0f, hidden->GetAnimationControl()->GetPosition());
    EXPECT_EQ(0u, Models().GetVisibleModelCount());
    EXPECT_TRUE(Draws().empty());
}

TEST_F(ModelManagerTest, LostDeviceSuspendsThePass) {
    QuadAt(0, 1.0f, 0);
    Model* animated = Models().CreateModel(ModelFlags::kKeyFrames | ModelFlags::kVisible, 3, 3, 4, nullptr, nullptr, false);
    animated->GetAnimationControl()->SetSpeed(10.0f);
    animated->GetAnimationControl()->Play();
    Pass();
    EXPECT_EQ(1u, Models().GetDrawnModelCount());
    const float position = animated->GetAnimationControl()->GetPosition();

    // Failing EndScene once loses the device. The following pass must then skip all device work
    // and report zero for every counter.
    platform::seam::FailNextCalls("IDirect3DDevice7::EndScene", 1);
    Pass();
    ASSERT_FALSE(renderSystem_->IsReady());
    Pass();
    EXPECT_EQ(0u, Models().GetVisibleModelCount());
    EXPECT_EQ(0u, Models().GetDrawnModelCount());
    EXPECT_EQ(0u, Models().GetDrawnPrimitiveCount());
    EXPECT_TRUE(platform::seam::DeviceCalls().empty());
    // One more step for the failing frame, none while the device is lost.
    EXPECT_FLOAT_EQ(position + 1.0f, animated->GetAnimationControl()->GetPosition());
    // Drains the error record left by the failed frame.
    TakeErrors();
}

TEST_F(ModelManagerTest, SwapBuffersPresentsTheFrame) {
    QuadAt(0, 1.0f, 0);
    Pass();
    Models().SwapBuffers();
    // Presenting the frame is a single IDirectDrawSurface7::Blt.
    EXPECT_EQ(1u, Calls("IDirectDrawSurface7::Blt").size());
}

TEST_F(ModelManagerTest, DestroyingTheManagerDeletesRegisteredModels) {
    for (int i = 0; i < 3; ++i) QuadAt(static_cast<float>(i), 1.0f, 0);
    EXPECT_EQ(3u, Shaders().GetShaderUserCount());
    // Each quad holds one shader user. Resetting the manager deletes all three quads and so
    // releases every user.
    models_.reset();
    EXPECT_EQ(0u, Shaders().GetShaderUserCount());
}

}  // namespace
}  // namespace modeltest
