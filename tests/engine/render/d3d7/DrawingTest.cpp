// The scene bracket, indexed drawing and presentation on the headless device, and the
// lost device that a failure of any of them leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexBuffer.h"
#include "platform/FailureInjection.h"
#include "platform/WinUserSeams.h"
#include "tests/engine/render/d3d7/D3D7TestSupport.h"

namespace {

using Vantor::IndexBuffer;
using Vantor::PrimitiveType;
using Vantor::RenderSystem_D3D7;
using Vantor::VertexBuffer;

// Makes buffers through the render system and counts the device calls that stop once the device is
// lost.
class DrawingTest : public d3d7test::RenderSystemTest {
protected:
    // A buffer of `count` vertices, with or without colours.
    std::unique_ptr<VertexBuffer> Vertices(std::uint32_t count, bool coloured) {
        // The render system hands back a new buffer, which the unique_ptr then owns.
        return std::unique_ptr<VertexBuffer>(renderSystem_->CreateVertexBuffer(0, coloured ? 1 : 0, count));
    }
    // A buffer of the indices (with that capacity when it is larger).
    std::unique_ptr<IndexBuffer> Indices(const std::vector<std::int32_t>& values, std::uint32_t capacity = 0) {
        const auto count = static_cast<std::uint32_t>(values.size());
        // The capacity can be larger than the count; the wide-index test passes 70000.
        std::unique_ptr<IndexBuffer> buffer(renderSystem_->CreateIndexBuffer(0, std::max(capacity, count)));
        buffer->SetIndices(0, count, values.data());
        // Only the first count indices are in use, whatever the capacity.
        buffer->SetCount(count);
        return buffer;
    }

    // For example, Range(10, 3) gives {10, 11, 12}.
    static std::vector<std::int32_t> Range(std::int32_t first, std::int32_t count) {
        std::vector<std::int32_t> values;
        for (std::int32_t i = 0; i < count; ++i) values.push_back(first + i);
        return values;
    }

    // Calls of the four operations that a loss stops.
    std::size_t DrawingCalls() const {
        // Counts clears, the scene bracket, draws, flips, blits and vertical-blank waits. After a
        // loss, every one of them should be zero.
        std::size_t count = 0;
        for (const char* name : {"IDirect3DDevice7::Clear", "IDirect3DDevice7::BeginScene",
                                 "IDirect3DDevice7::DrawIndexedPrimitive", "IDirect3DDevice7::EndScene",
                                 "IDirectDrawSurface7::Flip", "IDirectDrawSurface7::Blt",
                                 "IDirectDraw7::WaitForVerticalBlank"})
            count += Calls(name).size();
        return count;
    }
};

// The primitives asked for, and the device type, vertex format, vertex count and index count that
// the device should get.
struct DrawCase {
    const char* name;
    PrimitiveType type;
    std::int32_t primitives;
    bool coloured;
    std::int32_t firstIndex;
    DWORD deviceType, format, vertexCount, indexCount;
};

TEST_F(DrawingTest, DrawsHandTheDeviceItsPrimitiveTypeFormatAndCounts) {
    // Index counts: a strip of 4 triangles takes 4+2 = 6 indices, a list of 4 takes 12, and a list
    // of 3 takes 9. The expected vertex count is one past the index buffer's largest value (11+1 =
    // 12 and 19+1 = 20), not the count that the drawn indices reach.
    const DrawCase cases[] = {
        {"strip of 4", PrimitiveType::TriangleStrip, 4, false, 0, D3DPT_TRIANGLESTRIP, 0x112, 12, 6},
        {"list of 4", PrimitiveType::TriangleList, 4, true, 0, D3DPT_TRIANGLELIST, 0x152, 12, 12},
        {"indices 10 to 19", PrimitiveType::TriangleList, 3, true, 10, D3DPT_TRIANGLELIST, 0x152, 20, 9},
    };
    Make();
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VertexBuffer> vertices = Vertices(20, c.coloured);
        // Twelve indices starting at 0, or ten starting at 10 (10 to 19).
        std::unique_ptr<IndexBuffer> indices = Indices(Range(c.firstIndex, c.firstIndex == 0 ? 12 : 10));
        renderSystem_->BeginScene();
        // Cleared on each pass, so only this case's draw is found.
        platform::seam::ClearDeviceCalls();
        renderSystem_->DrawIndexedPrimitive(c.type, indices.get(), vertices.get(), c.primitives);
        renderSystem_->EndScene();

        std::vector<platform::seam::DeviceCall> draws = Calls("IDirect3DDevice7::DrawIndexedPrimitive");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].result, D3D_OK);
        // The last argument, the flags, is expected to be 0.
        EXPECT_EQ(draws[0].args, (std::vector<DWORD>{c.deviceType, c.format, c.vertexCount, c.indexCount, 0}));
        ASSERT_EQ(draws[0].indices.size(), c.indexCount);
        EXPECT_EQ(draws[0].indices[0], c.firstIndex);
        // The vertices handed over cover the whole vertex count, at the buffer's vertex size each.
        EXPECT_EQ(draws[0].vertices.size(), c.vertexCount * vertices->GetVertexSize());
    }
}

TEST_F(DrawingTest, WideIndicesReachTheDeviceAsSixteenBitOnes) {
    Make();
    std::unique_ptr<VertexBuffer> vertices = Vertices(8, false);
    // A capacity of 70000 makes the buffer wide, though its values are small.
    std::unique_ptr<IndexBuffer> indices = Indices({7, 6, 5, 1, 2, 3}, 70000);
    ASSERT_TRUE(indices->IsWide());
    renderSystem_->BeginScene();
    renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, indices.get(), vertices.get(), 2);
    std::vector<platform::seam::DeviceCall> draws = Calls("IDirect3DDevice7::DrawIndexedPrimitive");
    ASSERT_EQ(draws.size(), 1u);
    // The values reach the device as 16-bit WORDs, in the same order.
    EXPECT_EQ(draws[0].indices, (std::vector<WORD>{7, 6, 5, 1, 2, 3}));
    // The vertex count is 8: the largest index, 7, plus one.
    EXPECT_EQ(draws[0].args[2], 8u);
}

TEST_F(DrawingTest, ADrawPastItsBuffersIsRefused) {
    Make();
    std::unique_ptr<VertexBuffer> vertices = Vertices(4, true);
    std::unique_ptr<IndexBuffer> indices = Indices({0, 1, 2, 2, 1, 3});
    std::unique_ptr<IndexBuffer> farIndices = Indices({0, 1, 4});
    renderSystem_->BeginScene();
    // Errors logged while making the system and starting the scene are discarded, so the count
    // below holds only the draws' errors.
    TakeErrors();

    // Three triangles need 9 indices but the buffer holds only 6, so this draw is refused.
    renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, indices.get(), vertices.get(), 3);
    // Index 4 is past the 4 vertices (0 to 3), so this draw is refused.
    renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, farIndices.get(), vertices.get(), 1);
    // Zero primitives makes no device call and logs no error, so there are two errors in all.
    renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, indices.get(), vertices.get(), 0);
    EXPECT_TRUE(Calls("IDirect3DDevice7::DrawIndexedPrimitive").empty());
    EXPECT_EQ(TakeErrors().size(), 2u);
    // A refused draw does not lose the device.
    EXPECT_TRUE(renderSystem_->IsReady());

    // Two triangles use exactly the 6 indices, so this draw is made.
    renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, indices.get(), vertices.get(), 2);
    EXPECT_EQ(Calls("IDirect3DDevice7::DrawIndexedPrimitive").size(), 1u);
}

TEST_F(DrawingTest, TheSceneStartsWithAClearOfColourDepthAndStencil) {
    for (bool stencil : {false, true}) {
        SCOPED_TRACE(stencil ? "with stencil" : "without stencil");
        Make(stencil);
        ASSERT_EQ(renderSystem_->IsStencilPresent(), stencil);
        platform::seam::ClearDeviceCalls();
        renderSystem_->BeginScene();
        renderSystem_->EndScene();

        const platform::seam::DeviceCallRecord& calls = platform::seam::DeviceCalls();
        // Only the clear, BeginScene and EndScene reach the device.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].name, "IDirect3DDevice7::Clear");
        // Flags 7 are target, z-buffer and stencil; 3 leaves out the stencil. The colour is opaque
        // black and the stencil value is 0.
        EXPECT_EQ(calls[0].args, (std::vector<DWORD>{stencil ? 7u : 3u, 0xFF000000u, 0}));
        // Depth is cleared to 1.0, the far end.
        EXPECT_EQ(calls[0].z, 1.0f);
        EXPECT_EQ(calls[0].result, D3D_OK);
        EXPECT_EQ(calls[1].name, "IDirect3DDevice7::BeginScene");
        EXPECT_EQ(calls[2].name, "IDirect3DDevice7::EndScene");
    }
}

TEST_F(DrawingTest, ADeviceWithoutZBufferClearsOnlyItsColour) {
    platform::GraphicsCaps caps = d3d7test::DefaultCaps();
    // With this raster cap set, the clear carries the target flag alone.
    d3d7test::TheDevice(caps).rasterCaps |= D3DPRASTERCAPS_ZBUFFERLESSHSR;
    platform::seam::SetGraphicsCaps(caps);
    Make();
    renderSystem_->BeginScene();
    std::vector<platform::seam::DeviceCall> clears = Calls("IDirect3DDevice7::Clear");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].args[0], DWORD(D3DCLEAR_TARGET));
    EXPECT_EQ(clears[0].result, D3D_OK);
}

TEST_F(DrawingTest, AWindowGetsTheBackBufferBlittedIntoItsClientArea) {
    for (bool vsync : {false, true}) {
        SCOPED_TRACE(vsync ? "vsync" : "no vsync");
        Values().vsync = vsync;
        Make();
        platform::seam::ClearDeviceCalls();
        renderSystem_->SwapBuffers();

        const platform::seam::DeviceCallRecord& calls = platform::seam::DeviceCalls();
        // With vsync, a vertical-blank wait comes first, then the blit.
        ASSERT_EQ(calls.size(), vsync ? 2u : 1u);
        if (vsync) {
            EXPECT_EQ(calls[0].name, "IDirectDraw7::WaitForVerticalBlank");
            EXPECT_EQ(calls[0].args, std::vector<DWORD>{DDWAITVB_BLOCKBEGIN});
        }
        const platform::seam::DeviceCall& blit = calls.back();
        EXPECT_EQ(blit.name, "IDirectDrawSurface7::Blt");
        EXPECT_EQ(blit.result, DD_OK);
        EXPECT_EQ(blit.args, std::vector<DWORD>{DDBLT_WAIT});
        ASSERT_EQ(blit.rects.size(), 2u);
        // Only the first rect's size is checked, against the default 800x600. The second rect must
        // end at 800, 600.
        EXPECT_EQ(blit.rects[0].right - blit.rects[0].left, 800);
        EXPECT_EQ(blit.rects[0].bottom - blit.rects[0].top, 600);
        EXPECT_EQ(blit.rects[1].right, 800);
        EXPECT_EQ(blit.rects[1].bottom, 600);
    }
}

TEST_F(DrawingTest, AMinimisedWindowIsNotBlittedIntoAndKeepsItsDevice) {
    Make();
    // The injected minimise takes effect only once the window processes it in Update.
    platform::seam::InjectMinimize(Window().GetWindowHandle());
    Window().Update();
    ASSERT_TRUE(Window().IsMinimized());
    platform::seam::ClearDeviceCalls();
    TakeErrors();
    renderSystem_->SwapBuffers();
    // No blit, no error and no loss: the device is kept while the window is minimised.
    EXPECT_TRUE(Calls("IDirectDrawSurface7::Blt").empty());
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_TRUE(renderSystem_->IsReady());
    EXPECT_FALSE(renderSystem_->IsResetPending());
}

TEST_F(DrawingTest, FullScreenFlipsWithoutVsyncWhenItIsOff) {
    Values().fullscreen = true;
    for (bool vsync : {false, true}) {
        SCOPED_TRACE(vsync ? "vsync" : "no vsync");
        Values().vsync = vsync;
        Make();
        platform::seam::ClearDeviceCalls();
        renderSystem_->SwapBuffers();
        const platform::seam::DeviceCallRecord& calls = platform::seam::DeviceCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, "IDirectDrawSurface7::Flip");
        EXPECT_EQ(calls[0].result, DD_OK);
        // DDFLIP_NOVSYNC is added only when vsync is off.
        EXPECT_EQ(calls[0].args, std::vector<DWORD>{vsync ? DDFLIP_WAIT : DDFLIP_WAIT | DDFLIP_NOVSYNC});
    }
}

struct LossCase {
    const char* failingCall;
    bool fullScreen;
    // Runs the operation whose device call the case makes fail.
    std::function<void(RenderSystem_D3D7&, IndexBuffer*, VertexBuffer*)> operation;
};

TEST_F(DrawingTest, AFailedCallLosesTheDeviceAndLaterDrawingMakesNoCall) {
    const LossCase cases[] = {
        {"IDirectDrawSurface7::Flip", true, [](RenderSystem_D3D7& r, IndexBuffer*, VertexBuffer*) { r.SwapBuffers(); }},
        {"IDirectDrawSurface7::Blt", false, [](RenderSystem_D3D7& r, IndexBuffer*, VertexBuffer*) { r.SwapBuffers(); }},
        {"IDirect3DDevice7::BeginScene", false,
         [](RenderSystem_D3D7& r, IndexBuffer*, VertexBuffer*) { r.BeginScene(); }},
        {"IDirect3DDevice7::EndScene", false,
         [](RenderSystem_D3D7& r, IndexBuffer*, VertexBuffer*) {
             r.BeginScene();
             r.EndScene();
         }},
        {"IDirect3DDevice7::DrawIndexedPrimitive", false,
         [](RenderSystem_D3D7& r, IndexBuffer* i, VertexBuffer* v) {
             r.BeginScene();
             r.DrawIndexedPrimitive(PrimitiveType::TriangleList, i, v, 1);
         }},
    };
    for (const LossCase& c : cases) {
        for (bool minimised : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.failingCall << (minimised ? " minimised" : ""));
            Values().fullscreen = c.fullScreen;
            // The window is made afresh so that it takes this case's full-screen setting.
            window_.reset();
            Make();
            std::unique_ptr<VertexBuffer> vertices = Vertices(3, true);
            std::unique_ptr<IndexBuffer> indices = Indices({0, 1, 2});
            // The window is minimised before the failure, so no recovery is pending afterwards.
            if (minimised) Window().Minimize();
            // Only the next call of that name fails.
            platform::seam::FailNextCalls(c.failingCall, 1);
            c.operation(*renderSystem_, indices.get(), vertices.get());

            // After any of these failures the device is not ready, a reset is pending and textures
            // are lost. Recovery is pending only when the window is not minimised.
            EXPECT_FALSE(renderSystem_->IsReady());
            EXPECT_TRUE(renderSystem_->IsResetPending());
            EXPECT_TRUE(renderSystem_->AreTexturesLost());
            EXPECT_EQ(renderSystem_->IsRecoverPending(), !minimised);
            EXPECT_FALSE(TakeErrors().empty()) << "the failure is logged";

            platform::seam::ClearDeviceCalls();
            // A whole frame after the loss must reach none of the device's drawing calls.
            renderSystem_->BeginScene();
            renderSystem_->DrawIndexedPrimitive(PrimitiveType::TriangleList, indices.get(), vertices.get(), 1);
            renderSystem_->EndScene();
            renderSystem_->SwapBuffers();
            EXPECT_EQ(DrawingCalls(), 0u);
            // Cleared so that nothing injected carries into the next case.
            platform::seam::ClearInjectedFailures();
            renderSystem_.reset();
        }
    }
}

TEST_F(DrawingTest, AResetDrawsAgain) {
    Values().fullscreen = true;
    Make();
    platform::seam::FailNextCalls("IDirectDrawSurface7::Flip", 1);
    renderSystem_->SwapBuffers();
    ASSERT_FALSE(renderSystem_->IsReady());
    // Update carries out the pending reset, after which the device is ready.
    renderSystem_->Update();
    ASSERT_TRUE(renderSystem_->IsReady());
    platform::seam::ClearDeviceCalls();
    renderSystem_->BeginScene();
    renderSystem_->EndScene();
    renderSystem_->SwapBuffers();
    // The four calls are Clear, BeginScene, EndScene and Flip.
    EXPECT_EQ(DrawingCalls(), 4u);
}

}  // namespace
