// The renderer-neutral render system: the state cache and its tolerance, the default
// states, the per-frame pass and the video-mode check, over a fake device that records
// which Update operations were called.

#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/kernel/Config.h"
#include "engine/kernel/Window.h"
#include "engine/render/Texture2D.h"
#include "platform/WinPaths.h"
#include "tests/engine/render/DevicelessRenderSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using Vantor::BlendFactor;
using Vantor::Color;
using Vantor::CullMode;
using Vantor::Matrix4;
using Vantor::RenderSystem;
using Vantor::TextureFilter;

class FakeWindow : public Vantor::Window {
public:
    // The 800 by 600 size matches the single mode MakeDevice records and the "800x600x32" mode the
    // fixture configures.
    FakeWindow() : Window(L"Test", 800, 600, false, true, {0, 0}) {}
    void SetCursor(int) override {}
    // Restore only counts its calls; the lost-device test reads restores to see how often Update
    // brought the window back.
    void Restore() override { ++restores; }
    // Sets the base window's suspended flag directly, so a test can make Update see a minimised
    // window without any real window messages.
    void Suspend(bool suspended) { suspended_ = suspended; }

    int restores = 0;
};

// A texture with no files behind it, used only as a non-null pointer that differs from the cached
// nullptr, so SetTexture counts as a change.
class NoTexture : public Vantor::Texture2D {
public:
    NoTexture() : Texture2D("none", L"", L"", false, false) {}
    void ReleaseSurface() override {}
};

// Records each Update operation by name in calls, with the stage number appended for per-stage
// ones, instead of talking to a device; the tests compare these records.
class FakeRenderSystem : public rendertest::DevicelessRenderSystem {
public:
    // A device of that many stages and that anisotropy, with one mode.
    void MakeDevice(std::uint32_t stages, std::uint32_t maxAnisotropy) {
        textureStageCount_ = stages;
        maxAnisotropy_ = maxAnisotropy;
        // The adapter, device and mode are linked into the base's adapter list, and each chosen
        // pointer points at the one entry, so GetChosenMode finds the 800 by 600 by 32 mode.
        auto* adapter = new Vantor::AdapterInfo;
        auto* device = new Vantor::DeviceInfo;
        auto* mode = new Vantor::ModeInfo;
        mode->width = 800;
        mode->height = 600;
        mode->bitsPerPixel = 32;
        device->modes.push_back(mode);
        device->chosenMode = mode;
        adapter->devices.push_back(device);
        adapter->chosenDevice = device;
        adapters_.push_back(adapter);
        chosenAdapter_ = adapter;
        // Non-zero, so the video-mode test can see FreeDeviceLists bring it back to 0.
        supportedTextureFormats_ = 8;
        // ResizeStageStates sends every default state through the Update overrides, as the
        // defaults test shows; clearing calls afterwards starts each test with an empty record.
        ResizeStageStates();
        calls.clear();
    }
    // Leaves the device not ready with a reset pending; recoverPending true lets the next Update
    // reset it, false leaves the reset for later.
    void Lose(bool recoverPending) {
        ready_ = false;
        resetPending_ = true;
        recoverPending_ = recoverPending;
    }
    // While force_ is set, a setter calls its Update operation even when the value equals the
    // cached one.
    void SetForce(bool force) { force_ = force; }

    // With resetSucceeds false the base reset is skipped, so the call is still recorded but the
    // device stays lost and the reset pending.
    void ResetDevice(std::int32_t flags) override {
        calls.push_back("ResetDevice " + std::to_string(flags));
        if (resetSucceeds) RenderSystem::ResetDevice(flags);
    }

    void SetMaterial(const Color&, const Color&, const Color&, const Color&, float) override {
        calls.push_back("SetMaterial");
    }
    void UpdateProjectionMatrix() override { calls.push_back("UpdateProjectionMatrix"); }
    void UpdateViewMatrix() override { calls.push_back("UpdateViewMatrix"); }
    void UpdateWorldMatrix() override { calls.push_back("UpdateWorldMatrix"); }
    void UpdateAmbientColor() override { calls.push_back("UpdateAmbientColor"); }
    void UpdateAlphaBlend() override { calls.push_back("UpdateAlphaBlend"); }
    void UpdateBlend() override { calls.push_back("UpdateBlend"); }
    void UpdateTexture(std::int32_t stage) override { Stage("UpdateTexture", stage); }
    void UpdateMaxTextureAnisotropy(std::int32_t stage) override { Stage("UpdateMaxTextureAnisotropy", stage); }
    void UpdateTextureFilter(std::int32_t stage) override { Stage("UpdateTextureFilter", stage); }
    void UpdateTextureAdressU(std::int32_t stage) override { Stage("UpdateTextureAdressU", stage); }
    void UpdateTextureAdressV(std::int32_t stage) override { Stage("UpdateTextureAdressV", stage); }
    void UpdateTextureMatrix(std::int32_t stage) override { Stage("UpdateTextureMatrix", stage); }
    void UpdateCullMode() override { calls.push_back("UpdateCullMode"); }
    void UpdateLighting() override { calls.push_back("UpdateLighting"); }
    void UpdateNormalizeNormals() override { calls.push_back("UpdateNormalizeNormals"); }
    void UpdateZ() override { calls.push_back("UpdateZ"); }
    void UpdateZWrite() override { calls.push_back("UpdateZWrite"); }
    void UpdateStencil() override { calls.push_back("UpdateStencil"); }
    void UpdateClip() override { calls.push_back("UpdateClip"); }

    std::vector<std::string> calls;
    bool resetSucceeds = true;

private:
    // Produces names such as "UpdateTexture 1", the form the expected lists use.
    void Stage(const char* name, std::int32_t stage) { calls.push_back(name + (" " + std::to_string(stage))); }
};

// A configuration, a window and a two-stage render system, registered for the test
// and the previous instances registered again afterwards.
class RenderSystemTest : public testing::Test {
protected:
    // The current instances are saved before being replaced, so TearDown can register them again
    // whatever the test did.
    void SetUp() override {
        previousConfig_ = Vantor::Config::Instance();
        previousWindow_ = Vantor::Window::Instance();
        // The mode string equals the one mode MakeDevice records, so CheckVideoMode initially
        // finds nothing to reset.
        config_ = std::make_unique<Vantor::Config>(platform::ToWindowsPath(folder_.Path().string()), L"game", false, "800x600x32", false,
                                                   false);
        Vantor::Config::Instance(config_.get());
        Vantor::Window::Instance(&window_);
        renderSystem_ = std::make_unique<FakeRenderSystem>();
        // Two stages with a maximum anisotropy of 16; the defaults test expects exactly two sets
        // of stage calls.
        renderSystem_->MakeDevice(2, 16);
    }
    void TearDown() override {
        Vantor::Config::Instance(previousConfig_);
        Vantor::Window::Instance(previousWindow_);
    }

    // Returns the calls recorded so far and empties the list, so each check sees only what
    // happened since the previous take.
    std::vector<std::string> TakeCalls() { return std::exchange(renderSystem_->calls, {}); }

    testsupport::TempFolder folder_;
    Vantor::Config* previousConfig_ = nullptr;
    Vantor::Window* previousWindow_ = nullptr;
    std::unique_ptr<Vantor::Config> config_;
    FakeWindow window_;
    std::unique_ptr<FakeRenderSystem> renderSystem_;
};

// setDefault passes the value the render system starts with, setOther a different one; call is the
// single record the change must produce.
struct SetterCase {
    const char* call;
    std::function<void(RenderSystem&)> setDefault;
    std::function<void(RenderSystem&)> setOther;
};

// For each setter, repeating the cached value sends nothing, the first change sends one call, an
// identical repeat none, and a forced repeat one more.
TEST_F(RenderSystemTest, ASetterReachesTheDeviceOnlyOnAChangeOrWhileForced) {
    Matrix4 moved = Matrix4::Translation({1, 0, 0});
    NoTexture texture;
    const SetterCase cases[] = {
        {"UpdateWorldMatrix", [](RenderSystem& r) { r.SetWorldMatrix(Matrix4()); },
         [&](RenderSystem& r) { r.SetWorldMatrix(moved); }},
        {"UpdateViewMatrix", [](RenderSystem& r) { r.SetViewMatrix(Matrix4()); },
         [&](RenderSystem& r) { r.SetViewMatrix(moved); }},
        {"UpdateAmbientColor", [](RenderSystem& r) { r.SetAmbientColor({0, 0, 0, 1}); },
         [](RenderSystem& r) { r.SetAmbientColor({0, 0, 1, 1}); }},
        {"UpdateAlphaBlend", [](RenderSystem& r) { r.SetAlphaBlend(false); },
         [](RenderSystem& r) { r.SetAlphaBlend(true); }},
        {"UpdateBlend", [](RenderSystem& r) { r.SetBlend(BlendFactor::Zero, BlendFactor::Zero); },
         [](RenderSystem& r) { r.SetBlend(BlendFactor::Zero, BlendFactor::One); }},
        {"UpdateTexture 1", [](RenderSystem& r) { r.SetTexture(1, nullptr); },
         [&](RenderSystem& r) { r.SetTexture(1, &texture); }},
        {"UpdateMaxTextureAnisotropy 0", [](RenderSystem& r) { r.SetMaxTextureAnisotropy(0, 1); },
         [](RenderSystem& r) { r.SetMaxTextureAnisotropy(0, 8); }},
        {"UpdateTextureFilter 1", [](RenderSystem& r) { r.SetTextureFilter(1, TextureFilter::Linear); },
         [](RenderSystem& r) { r.SetTextureFilter(1, TextureFilter::Point); }},
        {"UpdateTextureAdressU 0", [](RenderSystem& r) { r.SetTextureAdressU(0, 1); },
         [](RenderSystem& r) { r.SetTextureAdressU(0, 0); }},
        {"UpdateTextureAdressV 1", [](RenderSystem& r) { r.SetTextureAdressV(1, 1); },
         [](RenderSystem& r) { r.SetTextureAdressV(1, 2); }},
        {"UpdateTextureMatrix 0", [](RenderSystem& r) { r.SetTextureMatrix(0, 1, 1, 0, 0); },
         [](RenderSystem& r) { r.SetTextureMatrix(0, 1, 1, 0.5f, 0); }},
        {"UpdateCullMode", [](RenderSystem& r) { r.SetCullMode(CullMode::None); },
         [](RenderSystem& r) { r.SetCullMode(CullMode::CounterClockwise); }},
        {"UpdateLighting", [](RenderSystem& r) { r.SetLighting(false); }, [](RenderSystem& r) { r.SetLighting(true); }},
        {"UpdateNormalizeNormals", [](RenderSystem& r) { r.SetNormalizeNormals(false); },
         [](RenderSystem& r) { r.SetNormalizeNormals(true); }},
        {"UpdateZ", [](RenderSystem& r) { r.SetZ(false); }, [](RenderSystem& r) { r.SetZ(true); }},
        {"UpdateZWrite", [](RenderSystem& r) { r.SetZWrite(true); }, [](RenderSystem& r) { r.SetZWrite(false); }},
        {"UpdateStencil", [](RenderSystem& r) { r.SetStencil(false); }, [](RenderSystem& r) { r.SetStencil(true); }},
        {"UpdateClip", [](RenderSystem& r) { r.SetClip(std::nullopt); },
         [](RenderSystem& r) { r.SetClip(Vantor::PixelRect{1, 2, 30, 40}); }},
    };
    // Cases run on one render system, so each must leave its state at the default for the next.
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.call);
        c.setDefault(*renderSystem_);
        // The default is already cached, so nothing reaches the device.
        EXPECT_TRUE(TakeCalls().empty());
        c.setOther(*renderSystem_);
        // The second identical set is absorbed by the cache, so only one call is expected.
        c.setOther(*renderSystem_);
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.call});
        renderSystem_->SetForce(true);
        c.setOther(*renderSystem_);
        renderSystem_->SetForce(false);
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.call});
        c.setDefault(*renderSystem_);
        // Going back to the default is itself a change; its call is dropped so the next case
        // starts empty.
        TakeCalls();
    }
}

// World and texture matrices tolerate differences up to and including 0.0001, the ambient colour
// only differences below it.
TEST_F(RenderSystemTest, MatricesToleranceIsInclusiveAndColoursIsStrict) {
    auto worldWith = [](float value) {
        Matrix4 matrix;
        matrix.m[7] = value;
        return matrix;
    };
    // 0.00005 and then 0.0001 lie within 0.0001 of the default 0, so neither reaches the device.
    renderSystem_->SetWorldMatrix(worldWith(0.00005f));
    renderSystem_->SetWorldMatrix(worldWith(0.0001f));
    renderSystem_->SetTextureMatrix(0, 1, 1, 0.0001f, 0);
    EXPECT_TRUE(TakeCalls().empty());
    // 0.0002 is beyond the tolerance, so the call is made and the cache takes the new value, as
    // the next check shows.
    renderSystem_->SetWorldMatrix(worldWith(0.0002f));
    renderSystem_->SetTextureMatrix(0, 1, 1, 0.0002f, 0);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"UpdateWorldMatrix", "UpdateTextureMatrix 0"}));
    EXPECT_EQ(renderSystem_->GetWorldMatrix().m[7], 0.0002f);

    // A difference of 0.00005 is absorbed, while 0.0001 below counts as a change for colours,
    // unlike for matrices.
    renderSystem_->SetAmbientColor({0.00005f, 0, 0, 1});
    EXPECT_TRUE(TakeCalls().empty());
    renderSystem_->SetAmbientColor({0.0001f, 0, 0, 1});
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"UpdateAmbientColor"});
}

// ResizeStageStates sends every default once per stage, in a fixed order, whether or not the cache
// already holds it.
TEST_F(RenderSystemTest, TheDefaultsReachEveryStageOnceEvenWhenCached) {
    // Both values differ from the defaults, so the first pass also has to bring the cache back.
    renderSystem_->SetZ(true);
    renderSystem_->SetTextureFilter(1, TextureFilter::MipMapped);
    TakeCalls();
    // The expected order: material, matrices and blending, then the six stage states for stage 0
    // and then stage 1, then the remaining global states.
    std::vector<std::string> expected = {"SetMaterial", "UpdateViewMatrix", "UpdateWorldMatrix", "UpdateAmbientColor",
                                         "UpdateAlphaBlend", "UpdateBlend"};
    for (const char* stage : {" 0", " 1"}) {
        for (const char* name : {"UpdateTexture", "UpdateMaxTextureAnisotropy", "UpdateTextureFilter",
                                 "UpdateTextureAdressU", "UpdateTextureAdressV", "UpdateTextureMatrix"})
            expected.push_back(std::string(name) + stage);
    }
    for (const char* name :
         {"UpdateCullMode", "UpdateLighting", "UpdateNormalizeNormals", "UpdateZ", "UpdateZWrite", "UpdateStencil",
          "UpdateClip"})
        expected.push_back(name);

    // The second pass sends the same list even though the cache already holds every default.
    for (int pass = 0; pass < 2; ++pass) {
        renderSystem_->ResizeStageStates();
        EXPECT_EQ(TakeCalls(), expected);
    }
    EXPECT_TRUE(renderSystem_->IsReady());
    EXPECT_FALSE(renderSystem_->GetZ());
    EXPECT_TRUE(renderSystem_->GetZWrite());
    // The filter set to MipMapped on stage 1 is back to Linear.
    EXPECT_EQ(renderSystem_->GetTextureFilter(1), TextureFilter::Linear);
    EXPECT_EQ(renderSystem_->GetTextureAdressV(1), 1);
    EXPECT_EQ(renderSystem_->GetMaxTextureAnisotropy(0), 1);
    EXPECT_EQ(renderSystem_->GetTextureMatrix(1), (RenderSystem::TextureMatrix{1, 1, 0, 0}));
    EXPECT_EQ(renderSystem_->GetSourceBlend(), BlendFactor::Zero);
    renderSystem_->SetTextureFilter(0, TextureFilter::Linear);
    // After the defaults the cache holds Linear for stage 0, so setting it again sends nothing.
    EXPECT_TRUE(TakeCalls().empty());
}

// configured goes into the configuration, deviceMaximum into the fake device; result is what both
// configuration and stage state must hold after Update.
struct AnisotropyCase {
    std::int32_t configured;
    std::uint32_t deviceMaximum;
    std::int32_t result;
};

// Update clamps the configured anisotropy to between 1 and the device's maximum: 16 on 4 gives 4,
// 3 on 16 stays 3, 0 and -3 rise to 1, and a device maximum of 0 still gives 1.
TEST_F(RenderSystemTest, TheFrameUpdateFitsTheAnisotropyToTheDevice) {
    const AnisotropyCase cases[] = {{16, 4, 4}, {3, 16, 3}, {0, 4, 1}, {-3, 4, 1}, {16, 0, 1}};
    for (const AnisotropyCase& c : cases) {
        // A fresh render system per case, so a clamp from an earlier case cannot carry over.
        FakeRenderSystem renderSystem;
        renderSystem.MakeDevice(2, c.deviceMaximum);
        config_->values.textureAnisotropy = c.configured;
        renderSystem.Update();
        EXPECT_EQ(config_->values.textureAnisotropy, c.result) << c.configured << " on " << c.deviceMaximum;
        // The clamped value is also the stage state; stage 1 is the last of the two stages.
        EXPECT_EQ(renderSystem.GetMaxTextureAnisotropy(1), c.result);
    }
}

// A pending reset with recovery allowed is handled by Update itself: one reset call, two window
// restores, and afterwards the device is ready with nothing pending.
TEST_F(RenderSystemTest, TheFrameUpdateRecoversALostDeviceWhenAllowed) {
    config_->values.textureAnisotropy = 1;
    renderSystem_->Lose(true);
    renderSystem_->Update();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"ResetDevice 1"});
    EXPECT_EQ(window_.restores, 2);
    EXPECT_TRUE(renderSystem_->IsReady());
    EXPECT_FALSE(renderSystem_->IsResetPending());

    // A failed reset restores the window once and leaves the device lost.
    renderSystem_->Lose(true);
    // The base reset is skipped, so the device stays lost and only one restore happens.
    renderSystem_->resetSucceeds = false;
    window_.restores = 0;
    renderSystem_->Update();
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"ResetDevice 1"});
    EXPECT_EQ(window_.restores, 1);

    // The first Update runs while suspended; the second comes after the device is lost without
    // recovery allowed, and neither may reset or restore.
    window_.restores = 0;
    window_.Suspend(true);
    renderSystem_->Update();
    window_.Suspend(false);
    renderSystem_->Lose(false);  // lost while minimised: the framework resets later
    renderSystem_->Update();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(window_.restores, 0);
}

// CheckVideoMode marks a reset pending whenever the chosen mode no longer matches the
// configuration, or when there is no chosen mode at all.
TEST_F(RenderSystemTest, CheckVideoModeComparesTheChosenModeWithTheConfiguration) {
    renderSystem_->CheckVideoMode();
    EXPECT_FALSE(renderSystem_->IsResetPending());

    config_->values.fullscreen = true;
    // Only the fullscreen flag differs, which is enough for a reset.
    renderSystem_->CheckVideoMode();
    EXPECT_TRUE(renderSystem_->IsResetPending());

    config_->values.fullscreen = false;
    // A successful reset clears the pending flag, so the next check starts clear.
    renderSystem_->ResetDevice(RenderSystem::kResetDevice);
    config_->values.mode = "800x600x16";
    renderSystem_->CheckVideoMode();
    EXPECT_TRUE(renderSystem_->IsResetPending());

    // Without device records (a failed reset freed them) the choice must run again.
    renderSystem_->ResetDevice(RenderSystem::kResetDevice);
    config_->values.mode = "800x600x32";
    // Freeing the lists leaves no chosen mode and no supported formats, which the next two checks
    // confirm.
    renderSystem_->FreeDeviceLists();
    EXPECT_EQ(renderSystem_->GetChosenMode(), nullptr);
    EXPECT_EQ(renderSystem_->GetSupportedTextureFormats(), 0u);
    renderSystem_->CheckVideoMode();
    EXPECT_TRUE(renderSystem_->IsResetPending());
}

}  // namespace
