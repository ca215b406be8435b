// The repaint of what changed (the extension of Direct3D.h) on the headless device: a
// scene surveyed, then repainted only in the rectangles of the tiles whose pixels would
// come out otherwise than in the picture the render target keeps, each draw of the
// repaint clipped to the rectangles it reaches; the whole target where that picture is
// unknown or the scene owes something to it. What a repaint changed is made once more in
// the next one.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/DirectDrawTestSupport.h"

namespace {

using ddtest::Desc;
using ddtest::TestWindow;
using platform::seam::DeviceCall;
using platform::seam::DeviceCalls;

// A quad of flat colour over pixels of the render target, optionally textured or blended.
struct Quad {
    LONG left, top, right, bottom;
    DWORD colour = 0xFF808080;
    bool textured = false;
    bool blended = false;
};
using Scene = std::vector<Quad>;

// Tiles from (first column, first row) to (last column, last row), both included.
struct Tiles {
    LONG left, top, right, bottom;
};

// Pixels well inside one tile, and quads over them.
constexpr Quad InTile(LONG column, LONG row, DWORD colour = 0xFF808080) {
    return {column * 64 + 6, row * 64 + 6, column * 64 + 56, row * 64 + 50, colour};
}

struct Vertex {
    float x, y, z, nx, ny, nz;
    DWORD colour;
    float u, v;
};
constexpr DWORD kFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A windowed device drawing into a 320 x 256 back buffer (5 x 4 tiles) with a Z buffer
// carrying stencil, its transforms left as they come: vertices are given in clip
// coordinates.
class SceneRepaintTest : public ddtest::WindowedDeviceTest<320, 256> {
protected:
    void SetUp() override {
        WindowedDeviceTest::SetUp();
        texture_ = CreateSurface(directDraw_, Desc(8, 8, DDSCAPS_TEXTURE, platform::PixelFormatA8R8G8B8()));
    }

    void TearDown() override {
        platform::seam::RepaintChangedOnly(true);
        if (texture_) texture_->Release();
        WindowedDeviceTest::TearDown();
    }

    // The scene's clear and quads, in a scene bracket.
    void DrawScene(const Scene& scene, bool cleared = true) {
        if (cleared)
            EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1, 0),
                      D3D_OK);
        ASSERT_EQ(device_->BeginScene(), D3D_OK);
        for (const Quad& quad : scene) {
            device_->SetTexture(0, quad.textured ? texture_ : nullptr);
            device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, quad.blended);
            const auto x = [](LONG pixel) { return float(pixel) / kWidth * 2 - 1; };
            const auto y = [](LONG pixel) { return 1 - float(pixel) / kHeight * 2; };
            Vertex vertices[4] = {{x(quad.left), y(quad.top), 0.5f, 0, 0, -1, quad.colour, 0, 0},
                                  {x(quad.right), y(quad.top), 0.5f, 0, 0, -1, quad.colour, 1, 0},
                                  {x(quad.left), y(quad.bottom), 0.5f, 0, 0, -1, quad.colour, 0, 1},
                                  {x(quad.right), y(quad.bottom), 0.5f, 0, 0, -1, quad.colour, 1, 1}};
            WORD indices[6] = {0, 1, 2, 2, 1, 3};
            EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFormat, vertices, 4, indices, 6, 0), D3D_OK);
        }
        ASSERT_EQ(device_->EndScene(), D3D_OK);
    }

    // A frame as the engine draws it: the scene surveyed, then repainted where the device
    // says. The rectangles repainted, sorted.
    std::vector<RECT> Frame(const Scene& scene, bool cleared = true) {
        platform::seam::ClearDeviceCalls();
        EXPECT_EQ(device_->BeginSurvey(), D3D_OK);
        DrawScene(scene, cleared);
        DWORD count = 0;
        RECT rects[D3DREPAINT_MAXRECTS];
        EXPECT_EQ(device_->EndSurvey(&count, rects), D3D_OK);
        std::vector<RECT> repainted(rects, rects + count);
        if (count > 0) DrawScene(scene, cleared);
        std::sort(repainted.begin(), repainted.end(),
                  [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
        return repainted;
    }

    // The record of the last frame's EndSurvey.
    static const DeviceCall& EndSurveyCall() {
        for (std::size_t i = DeviceCalls().size(); i-- > 0;)
            if (DeviceCalls()[i].name == "IDirect3DDevice7::EndSurvey") return DeviceCalls()[i];
        ADD_FAILURE() << "no survey ended";
        return DeviceCalls().back();
    }
    // Whether the last frame repainted its whole target for a picture it could not use.
    static bool RepaintedWhole() { return EndSurveyCall().args.at(2) == 1; }

    // The rectangles each draw of the last frame's repaint was made in, in drawing order.
    static std::vector<std::vector<RECT>> RepaintedDraws() {
        std::vector<std::vector<RECT>> draws;
        for (const DeviceCall& call : DeviceCalls())
            if (call.name == "IDirect3DDevice7::DrawIndexedPrimitive" && !call.surveyed) draws.push_back(call.rects);
        return draws;
    }

    void RewriteTexture(DWORD colour) {
        DDSURFACEDESC2 locked{};
        locked.dwSize = sizeof(locked);
        ASSERT_EQ(texture_->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), DD_OK);
        for (DWORD row = 0; row < locked.dwHeight; ++row)
            for (DWORD column = 0; column < locked.dwWidth; ++column)
                std::memcpy(static_cast<BYTE*>(locked.lpSurface) + row * locked.lPitch + column * 4, &colour, 4);
        ASSERT_EQ(texture_->Unlock(nullptr), DD_OK);
    }

    static RECT Pixels(const Tiles& tiles) {
        return {tiles.left * 64, tiles.top * 64, std::min((tiles.right + 1) * 64, LONG(kWidth)),
                std::min((tiles.bottom + 1) * 64, LONG(kHeight))};
    }
    static std::vector<std::vector<LONG>> Listed(const std::vector<RECT>& rects) {
        std::vector<std::vector<LONG>> listed;
        for (const RECT& rect : rects) listed.push_back({rect.left, rect.top, rect.right, rect.bottom});
        return listed;
    }
    static std::vector<std::vector<LONG>> Listed(const std::vector<Tiles>& tiles) {
        std::vector<RECT> rects;
        for (const Tiles& each : tiles) rects.push_back(Pixels(each));
        return Listed(rects);
    }

    IDirectDrawSurface7* texture_ = nullptr;
};

// Two frames, and what happens between them.
struct FramePair {
    const char* name;
    Scene before, after;
    std::vector<Tiles> repainted;  // by rows, then columns
    std::function<void(SceneRepaintTest&)> between;
};

class FramePairTest : public SceneRepaintTest, public ::testing::WithParamInterface<FramePair> {
public:
    void Rewrite(DWORD colour) { RewriteTexture(colour); }
    IDirect3DDevice7& Device() { return *device_; }
};

TEST_P(FramePairTest, TheRepaintTakesInTheTilesOfWhatChangedAlone) {
    const FramePair& pair = GetParam();
    const std::vector<std::vector<LONG>> whole = Listed(std::vector<Tiles>{{0, 0, 4, 3}});
    EXPECT_EQ(Listed(Frame(pair.before)), whole) << "the first frame is drawn whole";
    EXPECT_EQ(Listed(Frame(pair.before)), whole) << "and made once more";
    EXPECT_FALSE(RepaintedWhole());
    if (pair.between) pair.between(*this);
    EXPECT_EQ(Listed(Frame(pair.after)), Listed(pair.repainted));
    EXPECT_FALSE(RepaintedWhole());
    // What changed is made once more in the next frame, which builds on the picture this
    // one left; the one after that repaints nothing.
    EXPECT_EQ(Listed(Frame(pair.after)), Listed(pair.repainted));
    EXPECT_EQ(Listed(Frame(pair.after)), Listed(std::vector<RECT>{}));
}

const Quad kWide{10, 70, 300, 180};  // across rows 1 and 2 of every column

INSTANTIATE_TEST_SUITE_P(
    Pairs, FramePairTest,
    ::testing::Values(
        FramePair{"NothingChanged", {InTile(1, 1), InTile(3, 2)}, {InTile(1, 1), InTile(3, 2)}, {}, nullptr},
        FramePair{"Moved", {InTile(1, 1), InTile(4, 3)}, {InTile(3, 2), InTile(4, 3)}, {{1, 1, 1, 1}, {3, 2, 3, 2}},
                  nullptr},
        FramePair{"Added", {InTile(1, 1)}, {InTile(1, 1), InTile(4, 0)}, {{4, 0, 4, 0}}, nullptr},
        FramePair{"Removed", {InTile(1, 1), InTile(4, 0)}, {InTile(1, 1)}, {{4, 0, 4, 0}}, nullptr},
        FramePair{"Reordered",
                  {InTile(0, 0), InTile(2, 2, 0xFFFF0000), InTile(2, 2, 0xFF00FF00)},
                  {InTile(0, 0), InTile(2, 2, 0xFF00FF00), InTile(2, 2, 0xFFFF0000)},
                  {{2, 2, 2, 2}},
                  nullptr},
        FramePair{"Recoloured", {kWide, InTile(1, 0)}, {kWide, InTile(1, 0, 0xFF102030)}, {{1, 0, 1, 0}}, nullptr},
        FramePair{"BlendingTurnedOn",
                  {InTile(2, 3), InTile(4, 1)},
                  {InTile(2, 3), Quad{InTile(4, 1).left, InTile(4, 1).top, InTile(4, 1).right, InTile(4, 1).bottom,
                                      0xFF808080, false, true}},
                  {{4, 1, 4, 1}},
                  nullptr},
        FramePair{"TextureContentChanged",
                  {Quad{70, 6, 120, 50, 0xFF808080, true}, InTile(3, 3)},
                  {Quad{70, 6, 120, 50, 0xFF808080, true}, InTile(3, 3)},
                  {{1, 0, 1, 0}},
                  [](SceneRepaintTest& test) { static_cast<FramePairTest&>(test).Rewrite(0xFF00FF00); }},
        FramePair{"StateChangedBetweenTheScenes",
                  {InTile(0, 3), InTile(2, 1)},
                  {InTile(0, 3), InTile(2, 1)},
                  {{2, 1, 2, 1}, {0, 3, 0, 3}},
                  [](SceneRepaintTest& test) {
                      static_cast<FramePairTest&>(test).Device().SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);
                  }},
        FramePair{"ScatteredAcrossTheTarget",
                  {InTile(0, 0), InTile(4, 3)},
                  {InTile(0, 0, 0xFF000001), InTile(4, 3, 0xFF000001)},
                  {{0, 0, 0, 0}, {4, 3, 4, 3}},
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneRepaintTest, EachDrawOfTheRepaintIsMadeInTheRectanglesItReachesAlone) {
    const Scene before{kWide, InTile(1, 1), InTile(3, 2), InTile(4, 0)};
    const Scene after{kWide, InTile(1, 1, 0xFF204060), InTile(3, 2, 0xFF204060), InTile(4, 0)};
    Frame(before);
    Frame(before);
    EXPECT_EQ(Listed(Frame(after)), Listed(std::vector<Tiles>{{1, 1, 1, 1}, {3, 2, 3, 2}}));
    const std::vector<std::vector<RECT>> draws = RepaintedDraws();
    ASSERT_EQ(draws.size(), 4u);
    // The wide quad in both, each quad that changed in its own, the one that did not in none.
    EXPECT_EQ(Listed(draws[0]).size(), 2u);
    EXPECT_EQ(Listed(draws[1]), Listed(std::vector<Tiles>{{1, 1, 1, 1}}));
    EXPECT_EQ(Listed(draws[2]), Listed(std::vector<Tiles>{{3, 2, 3, 2}}));
    EXPECT_EQ(Listed(draws[3]), Listed(std::vector<RECT>{}));

    // A draw's scissor rectangle clips it within the repaint's rectangles too.
    Frame(before);
    platform::seam::ClearDeviceCalls();
    ASSERT_EQ(device_->BeginSurvey(), D3D_OK);
    const RECT scissor{0, 0, 100, kHeight};
    device_->SetScissorRect(&scissor);
    device_->SetRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, TRUE);
    DrawScene(after);
    device_->SetRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, FALSE);
    DWORD count = 0;
    RECT rects[D3DREPAINT_MAXRECTS];
    ASSERT_EQ(device_->EndSurvey(&count, rects), D3D_OK);
    device_->SetRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, TRUE);
    DrawScene(after);
    device_->SetRenderState(D3DRENDERSTATE_SCISSORTESTENABLE, FALSE);
    // Clipped, the quads of tiles 3 and 4 reach nothing; the others were drawn unclipped
    // before, and are repainted wherever they now reach.
    const std::vector<std::vector<RECT>> clipped = RepaintedDraws();
    ASSERT_EQ(clipped.size(), 4u);
    EXPECT_TRUE(clipped[2].empty());
    EXPECT_TRUE(clipped[3].empty());
    for (const RECT& rect : clipped[0]) EXPECT_LE(rect.right, 100);
}

TEST_F(SceneRepaintTest, AnUnknownPictureIsRepaintedWhole) {
    const Scene scene{InTile(1, 1), InTile(3, 2)};
    const std::vector<std::vector<LONG>> whole = Listed(std::vector<Tiles>{{0, 0, 4, 3}});
    const std::vector<std::vector<LONG>> none;
    const auto wrote = [&](const std::function<void()>& write) {
        Frame(scene);
        Frame(scene);
        EXPECT_EQ(Listed(Frame(scene)), none);
        write();
        const std::vector<std::vector<LONG>> repainted = Listed(Frame(scene));
        return repainted == whole && RepaintedWhole();
    };
    EXPECT_EQ(Listed(Frame(scene)), whole) << "a new device knows no picture";
    EXPECT_TRUE(RepaintedWhole());
    EXPECT_TRUE(wrote([&] { DrawScene(scene); })) << "a scene drawn without a survey";
    EXPECT_TRUE(wrote([&] {
        EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0), D3D_OK);
    })) << "a clear outside a pass";
    EXPECT_TRUE(wrote([&] {
        IDirectDrawSurface7* source = CreateSurface(directDraw_, Desc(kWidth, kHeight, DDSCAPS_OFFSCREENPLAIN));
        EXPECT_EQ(back_->Blt(nullptr, source, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        source->Release();
    })) << "a blit into the render target";
    EXPECT_TRUE(wrote([&] {
        DDSURFACEDESC2 locked{};
        EXPECT_EQ(back_->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        back_->Unlock(nullptr);
    })) << "a lock for writing";
    EXPECT_FALSE(wrote([&] {
        DDSURFACEDESC2 locked{};
        EXPECT_EQ(back_->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
        back_->Unlock(nullptr);
    })) << "reading writes nothing";
    EXPECT_TRUE(wrote([&] { EXPECT_EQ(device_->SetRenderTarget(back_, 0), D3D_OK); })) << "a render target set";
    EXPECT_TRUE(wrote([&] {
        platform::seam::RepaintChangedOnly(false);
        platform::seam::ClearDeviceCalls();
        EXPECT_EQ(device_->BeginSurvey(), S_FALSE);
        DrawScene(scene);
        platform::seam::RepaintChangedOnly(true);
    })) << "a frame drawn whole by the switch";
    EXPECT_TRUE(wrote([&] {
        ASSERT_EQ(device_->BeginSurvey(), D3D_OK);
        DrawScene({InTile(2, 2)});
        DWORD count = 0;
        RECT rects[D3DREPAINT_MAXRECTS];
        ASSERT_EQ(device_->EndSurvey(&count, rects), D3D_OK);
        ASSERT_GT(count, 0u);
    })) << "a repaint given and never made";
}

TEST_F(SceneRepaintTest, ASceneThatOwesSomethingToThePictureBeforeIsRepaintedWhole) {
    const Scene scene{InTile(1, 1)};
    Frame(scene);
    // Not cleared first: each frame blends over the one before.
    EXPECT_EQ(Listed(Frame(scene, false)), Listed(std::vector<Tiles>{{0, 0, 4, 3}}));
    EXPECT_EQ(Listed(Frame(scene, false)), Listed(std::vector<Tiles>{{0, 0, 4, 3}}));

    // A texture a draw of the survey sampled, rewritten before a later draw samples it:
    // the first draw would be repainted with the new picture.
    const Scene textured{Quad{70, 70, 120, 120, 0xFF808080, true}, Quad{200, 70, 250, 120, 0xFF808080, true}};
    Frame(textured);
    Frame(textured);
    EXPECT_EQ(Listed(Frame(textured)), Listed(std::vector<RECT>{}));
    platform::seam::ClearDeviceCalls();
    ASSERT_EQ(device_->BeginSurvey(), D3D_OK);
    DrawScene({textured[0]});
    RewriteTexture(0xFF0000FF);
    DrawScene({textured[1]}, false);
    DWORD count = 0;
    RECT rects[D3DREPAINT_MAXRECTS];
    ASSERT_EQ(device_->EndSurvey(&count, rects), D3D_OK);
    EXPECT_TRUE(RepaintedWhole());
    EXPECT_EQ(Listed(std::vector<RECT>(rects, rects + count)), Listed(std::vector<Tiles>{{0, 0, 4, 3}}));
}

TEST_F(SceneRepaintTest, ASurveyIsCheckedAndRecordedAsTheSceneIsButChangesNoPixel) {
    platform::seam::ClearDeviceCalls();
    EXPECT_EQ(device_->EndSurvey(nullptr, nullptr), DDERR_INVALIDPARAMS);
    DWORD count = 0;
    RECT rects[D3DREPAINT_MAXRECTS];
    EXPECT_EQ(device_->EndSurvey(&count, rects), DDERR_NOTINITIALIZED) << "no survey begun";
    ASSERT_EQ(device_->BeginSurvey(), D3D_OK);
    EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1, 0), D3D_OK);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    EXPECT_EQ(device_->BeginSurvey(), D3DERR_SCENE_IN_SCENE);
    WORD indices[3] = {0, 1, 7};
    Vertex vertices[3]{};
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFormat, vertices, 3, indices, 3, 0),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(device_->EndSurvey(&count, rects), D3DERR_SCENE_IN_SCENE);
    ASSERT_EQ(device_->EndScene(), D3D_OK);
    EXPECT_EQ(device_->EndSurvey(&count, rects), D3D_OK);
    EXPECT_EQ(EndSurveyCall().args, (std::vector<DWORD>{1, 0, 1})) << "one clear, the picture unknown";
    // The clear changed no pixel of the new target.
    DDSURFACEDESC2 locked{};
    ASSERT_EQ(back_->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    DWORD pixel = 0;
    std::memcpy(&pixel, locked.lpSurface, 4);
    back_->Unlock(nullptr);
    EXPECT_EQ(pixel & 0xFFFFFF, 0u);
    for (const DeviceCall& call : DeviceCalls())
        EXPECT_EQ(call.surveyed, call.name == "IDirect3DDevice7::Clear" || call.name == "IDirect3DDevice7::BeginScene" ||
                                     call.name == "IDirect3DDevice7::DrawIndexedPrimitive" ||
                                     call.name == "IDirect3DDevice7::EndScene")
            << call.name;
}

}  // namespace
