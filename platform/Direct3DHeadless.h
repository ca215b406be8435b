#pragma once
// Inside the platform layer: the Direct3D object and device of the system-memory
// implementation. The device keeps the state that decides whether a call is valid
// (scene bracket, render target, bound textures, viewport, scissor test), clears its
// render target and Z buffer, and records every call, a clipped draw with the
// rectangles it is clipped to; it rasterises nothing. It also keeps the bookkeeping of
// the extension's repaint (SceneRepaint): what decides each draw's pixels (DrawSignature)
// and the tiles it may reach (DrawReach), the surveys, and the areas each clear and draw
// of a repaint is clipped to. A backend that draws derives from HeadlessDevice, makes its
// devices through HeadlessDirect3D::NewDevice, and draws each draw in the areas
// ClippedTo gives.

#include <array>
#include <vector>

#include "platform/Direct3D.h"
#include "platform/DirectDrawHeadless.h"
#include "platform/DrawReach.h"
#include "platform/DrawSignature.h"
#include "platform/SceneRepaint.h"

namespace platform::ddraw {

class HeadlessDevice;

class HeadlessDirect3D : public IDirect3D7 {
public:
    explicit HeadlessDirect3D(HeadlessDirectDraw& owner);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumDevices(LPD3DENUMDEVICESCALLBACK7 callback, LPVOID context) override;
    HRESULT CreateDevice(REFGUID deviceGuid, IDirectDrawSurface7* renderTarget, IDirect3DDevice7** device) override;
    HRESULT EnumZBufferFormats(REFGUID deviceGuid, LPD3DENUMPIXELFORMATSCALLBACK callback, LPVOID context) override;

    HeadlessDirectDraw& Owner() const { return owner_; }

protected:
    ~HeadlessDirect3D() override;
    virtual HeadlessDevice* NewDevice(const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget);

private:
    const Direct3DDeviceCaps* FindDevice(REFGUID guid) const;

    HeadlessDirectDraw& owner_;
    ULONG refs_ = 1;
};

class HeadlessDevice : public IDirect3DDevice7 {
public:
    HeadlessDevice(HeadlessDirect3D& owner, const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, LPVOID context) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) override;
    HRESULT Clear(DWORD rectCount, LPD3DRECT rects, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) override;
    HRESULT SetViewport(LPD3DVIEWPORT7 viewport) override;
    HRESULT SetMaterial(LPD3DMATERIAL7 material) override;
    HRESULT SetLight(DWORD index, LPD3DLIGHT7 light) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, LPVOID vertices, DWORD vertexCount,
                                 WORD* indices, DWORD indexCount, DWORD flags) override;
    HRESULT SetTexture(DWORD stage, IDirectDrawSurface7* texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetScissorRect(const RECT* rect) override;
    HRESULT BeginSurvey() override;
    HRESULT EndSurvey(DWORD* rectCount, RECT* rects) override;

protected:
    ~HeadlessDevice() override;
    HeadlessSurface& RenderTarget() const { return *renderTarget_; }
    HeadlessSurface* StageTexture(DWORD stage) const { return stage < textures_.size() ? textures_[stage] : nullptr; }
    const D3DVIEWPORT7& Viewport() const { return viewport_; }
    // After a valid DrawIndexedPrimitive: null when the draw changes every pixel it
    // covers, else the rectangles it changes pixels in, each a draw of its own: its scissor
    // rectangle, within each repainted rectangle it reaches while repainting; none while
    // surveying, or when it reaches no repainted rectangle.
    const std::vector<RECT>* ClippedTo() const { return clipped_ ? &drawAreas_ : nullptr; }
    // A draw the backend could not make (or made otherwise than the device's states say):
    // the render target's picture is not the one the repaint's survey describes.
    void PictureUnknown() { repaint_.PictureUnknown(); }
    // The clearing step of a valid Clear (areas already inside the viewport, and within
    // the repainted rectangles while repainting): fills the render target's and Z
    // buffer's memory here; a backend that draws elsewhere replaces it. `wholeTarget`:
    // the clear as asked reaches the target's every pixel (a repaint leaves out only
    // pixels no draw of its scene changes).
    virtual void ClearAreas(const std::vector<RECT>& areas, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil,
                            bool wholeTarget);
    // Whether the backend can draw a vertex format that is valid in itself.
    virtual bool DrawsVertexFormat(DWORD) const { return true; }
    // A switch of the backend's own that changes how draws come out (0 when it has none),
    // which a repaint must tell apart like any state.
    virtual DWORD DrawingWay() const { return 0; }
    // Whether the backend draws what it is given now. While it does not, a survey ends
    // without a repaint, and the render target keeps the picture last drawn for the
    // next repaint to build on.
    virtual bool DrawsNow() const { return true; }

private:
    // A render target this device can draw into, or the reason it cannot.
    HRESULT CheckRenderTarget(IDirectDrawSurface7* surface) const;
    RECT WholeTarget() const;
    // Whether the areas take in every pixel of the target.
    bool CoversTarget(const std::vector<RECT>& areas) const;
    // The pixels draws may change now: the target's, within the scissor rectangle while
    // the scissor test is on.
    RECT DrawBounds() const;
    // The survey's record of a valid draw.
    void SurveyDraw(D3DPRIMITIVETYPE type, DWORD vertexFormat, const BYTE* vertices, DWORD vertexSize,
                    DWORD vertexCount, const WORD* indices, DWORD indexCount, DWORD flags);

    HeadlessDirect3D& owner_;
    Direct3DDeviceCaps caps_;
    ULONG refs_ = 1;
    HeadlessSurface* renderTarget_;                               // one reference held
    std::array<HeadlessSurface*, D3DDP_MAXTEXCOORD> textures_{};  // one reference each
    D3DVIEWPORT7 viewport_;
    RECT scissor_;
    bool scissorTest_ = false;
    bool inScene_ = false;
    std::vector<RECT> clearAreas_;  // kept, so that a clear allocates nothing
    std::vector<RECT> repaintedAreas_, repaintedClearAreas_;
    bool clipped_ = false;
    std::vector<RECT> drawAreas_;
    DrawSignature signature_;
    DrawReach reach_;
    SceneRepaint repaint_;
};

}  // namespace platform::ddraw
