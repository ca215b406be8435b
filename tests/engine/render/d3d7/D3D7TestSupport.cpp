/*
 * Builds the Direct3D 7 render system's test fixtures over the kernel managers' fixture: a
 * configuration, one window sized from its mode, and a render system made over that window, each
 * registered as the engine's instance. Calls and StateCalls read the seam's record of device
 * calls, which tests clear before the part they check. ModelManagersTest adds the camera, light,
 * shader and model managers over the render system. TearDown deletes things in the reverse of the
 * order they were made, and puts the seams back to their defaults before the base fixture tears
 * down.
 */
#include "tests/engine/render/d3d7/D3D7TestSupport.h"

#include "engine/kernel/FatalError.h"
#include "engine/render/d3d7/ModeInfo_D3D7.h"
#include "platform/WinDisplay.h"

namespace d3d7test {

// The render system goes before the window it was made over. The seams are reset only after both
// are gone, and the base fixture tears down last.
void RenderSystemTest::TearDown() {
    renderSystem_.reset();
    window_.reset();
    platform::seam::ResetGraphicsCaps();
    platform::seam::ResetDisplayModes();
    platform::seam::ClearDeviceCalls();
    platform::seam::RepaintChangedOnly(true);
    KernelManagersTest::TearDown();
}

void RenderSystemTest::MakeConfig(const std::string& defaultMode) {
    config_ = std::make_unique<Vantor::Config>(home_.root, L"game", false, defaultMode, false, false);
    Vantor::Config::Instance(config_.get());
}

Vantor::Window_WinOS& RenderSystemTest::Window() {
    // The window is made only on the first call, so later changes to the mode do not resize it. A
    // test that wants a new window resets window_ first.
    if (!window_) {
        std::uint32_t width = 0, height = 0;
        Vantor::ParseDisplayMode(config_->values.mode, &width, &height, nullptr);
        window_ = std::make_unique<Vantor::Window_WinOS>(L"Test", nullptr, 0, width, height,
                                                         config_->values.fullscreen, true, Vantor::Vector2i{0, 0}, 0);
        Vantor::Window::Instance(window_.get());
    }
    return *window_;
}

Vantor::RenderSystem_D3D7& RenderSystemTest::Make(bool stencilBufferWanted, bool exactVideoMode) {
    Window();
    // The old render system is reset before the new one is constructed, so two render systems
    // never exist at once.
    renderSystem_.reset();
    renderSystem_ = std::make_unique<Vantor::RenderSystem_D3D7>(stencilBufferWanted, exactVideoMode);
    Vantor::RenderSystem::Instance(renderSystem_.get());
    return *renderSystem_;
}

std::string RenderSystemTest::ChosenMode() const {
    const Vantor::ModeInfo* mode = renderSystem_->GetChosenMode();
    // Gives "none" when no mode was chosen.
    if (!mode) return "none";
    return std::to_string(mode->width) + "x" + std::to_string(mode->height) + "x" +
           std::to_string(mode->bitsPerPixel);
}

std::vector<platform::seam::DeviceCall> RenderSystemTest::Calls(const std::string& name) const {
    std::vector<platform::seam::DeviceCall> calls;
    for (const platform::seam::DeviceCall& call : platform::seam::DeviceCalls())
        if (call.name == name && !call.surveyed) calls.push_back(call);
    return calls;
}

std::vector<platform::seam::DeviceCall> RenderSystemTest::StateCalls() const {
    std::vector<platform::seam::DeviceCall> calls;
    for (const platform::seam::DeviceCall& call : platform::seam::DeviceCalls()) {
        // Unlike Calls, this keeps surveyed calls. It keeps the record's order, so a test can
        // check the sequence of state changes.
        for (const char* name : {"IDirect3DDevice7::SetRenderState", "IDirect3DDevice7::SetTextureStageState",
                                 "IDirect3DDevice7::SetTransform", "IDirect3DDevice7::SetTexture",
                                 "IDirect3DDevice7::SetMaterial"}) {
            if (call.name == name) calls.push_back(call);
        }
    }
    return calls;
}

void ModelManagersTest::TearDown() {
    DestroyModelManagers();
    // The managers made over the render system are deleted before the render system's own
    // teardown.
    RenderSystemTest::TearDown();
}

void ModelManagersTest::MakeModelManagers() {
    cameras_ = std::make_unique<Vantor::CameraManager>();
    Vantor::CameraManager::Instance(cameras_.get());
    lights_ = std::make_unique<Vantor::LightManager>();
    Vantor::LightManager::Instance(lights_.get());
    shaders_ = std::make_unique<Vantor::ShaderManager>();
    Vantor::ShaderManager::Instance(shaders_.get());
    models_ = std::make_unique<Vantor::ModelManager>();
    Vantor::ModelManager::Instance(models_.get());
}

void ModelManagersTest::DestroyModelManagers() {
    // Models go first and cameras last, the reverse of MakeModelManagers.
    models_.reset();
    shaders_.reset();
    lights_.reset();
    cameras_.reset();
}

platform::GraphicsCaps DefaultCaps() { return platform::seam::DefaultGraphicsCaps(); }

// Assumes the caps hold at least one driver with at least one device.
platform::Direct3DDeviceCaps& TheDevice(platform::GraphicsCaps& caps) { return caps.drivers.front().devices.front(); }

}  // namespace d3d7test
