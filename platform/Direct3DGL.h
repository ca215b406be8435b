#pragma once
// Inside the platform layer, sdl backend: the Direct3D 7 device over OpenGL's
// fixed-function pipeline. Every call first runs the headless device's validation; what
// the device accepted then reaches OpenGL:
//   - D3D matrices (row vectors, row-major) load unchanged; the projection gets the
//     depth range 0..1 moved to -1..1 and D3D's pixel centres (half a pixel off
//     OpenGL's). Pictures are kept top row first, as in surface memory (see GLSurface),
//     so the projection also turns y over and the viewport is placed as it is given;
//   - render states, lights and the material are kept as Direct3D states and applied
//     before the next draw or clear (ambient black, lighting on, as a new D3D device);
//   - texture stages become texture units combining as their stage states say, with one
//     sampler object per stage for filtering and addressing; a stage without texture
//     passes its input on. A draw that lays at most one texel on a pixel (TexelScale)
//     samples through a second one that magnifies alone: OpenGL would not minify it
//     anyway, and a software renderer then spares choosing a mip level per pixel;
//   - indexed primitives are drawn from the caller's memory (a small draw from the
//     device's copy of it): position, normal, packed colour (read as blue, green, red,
//     alpha bytes) and texture coordinates; a quad given as a strip goes as a list;
//   - the scissor test (the extension of Direct3D.h) is OpenGL's, in the render target's
//     pixels, on only while a clipped draw is made: clears and the presentation after
//     the scene are never clipped. A draw of a repaint is made once in each of its
//     rectangles (HeadlessDevice::ClippedTo); a surveyed one reaches no pixel, nor does a
//     draw that reaches no rectangle of the repaint. A draw that cannot be made leaves
//     the kept picture unknown.
// Where a software renderer (Mesa's llvmpipe) has fast paths, draws are shaped to take
// them wherever the picture stays the same: a draw whose fragments are stage 0's
// texture alone, or times one colour, goes through a program that does that and
// nothing else (the fixed-function shading never takes those paths), and the render
// target's Z buffer joins its framebuffer only from the first draw that tests depth or
// stencil to its next whole clear (a framebuffer with one takes none of them); a depth
// test every fragment passes against a buffer holding one depth does not count.
// OpenGL state is set only where it differs from what this device last set. A driver
// revalidates its transform state at every new matrix, so a small unlit draw whose
// clip-space w stays 1 comes with its vertices placed in clip space by the device, by the
// same arithmetic as OpenGL's transform, under identity matrices: a run of such draws
// that changes only the world matrix costs one draw call each.
// Blending by source alpha costs a software renderer a read of every pixel drawn; a
// draw whose every fragment is known to come out opaque (opaque vertex colours and
// textures, the stages' alpha operations keeping it so) is drawn without it, which
// gives the same picture, and one whose every fragment comes out fully transparent is
// not drawn at all when it would leave no depth or stencil behind.

#include <array>
#include <optional>

#include "platform/Direct3DHeadless.h"
#include "platform/DirectDrawGL.h"
#include "platform/FragmentAlpha.h"

namespace platform::ddraw {

class GLDirect3D : public HeadlessDirect3D {
public:
    explicit GLDirect3D(GLDirectDraw& owner);

    // Refused with DDERR_NO3D while no OpenGL context can be had (no window yet).
    HRESULT CreateDevice(REFGUID deviceGuid, IDirectDrawSurface7* renderTarget, IDirect3DDevice7** device) override;

protected:
    HeadlessDevice* NewDevice(const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget) override;

private:
    GLDirectDraw& glOwner_;
};

class GLDevice : public HeadlessDevice {
public:
    GLDevice(GLDirect3D& owner, const Direct3DDeviceCaps& caps, HeadlessSurface& renderTarget, GLContext& context);

    HRESULT SetRenderTarget(IDirectDrawSurface7* surface, DWORD flags) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, LPD3DMATRIX matrix) override;
    HRESULT SetViewport(LPD3DVIEWPORT7 viewport) override;
    HRESULT SetMaterial(LPD3DMATERIAL7 material) override;
    HRESULT SetLight(DWORD index, LPD3DLIGHT7 light) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, DWORD vertexFormat, LPVOID vertices, DWORD vertexCount,
                                 WORD* indices, DWORD indexCount, DWORD flags) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT EndScene() override;

protected:
    ~GLDevice() override;
    void ClearAreas(const std::vector<RECT>& areas, DWORD flags, D3DCOLOR color, D3DVALUE z, DWORD stencil,
                    bool wholeTarget) override;
    // Transformed (screen-space) vertices are not drawn.
    bool DrawsVertexFormat(DWORD format) const override;
    // Whether single-texture draws go through the fragment programs (1) or the stages (0).
    DWORD DrawingWay() const override;
    // Not while drawing is skipped (platform::seam::SkipDrawing).
    bool DrawsNow() const override;

private:
    static constexpr unsigned kStages = D3DDP_MAXTEXCOORD;
    static constexpr unsigned kLights = 8;  // what the fixed-function pipeline offers

    // State groups that are applied together.
    enum Group : unsigned {
        kViewport = 1,
        kProjection = 2,
        kModelView = 4,
        kLightSources = 8,
        kLighting = 16,
        kBlend = 32,
        kDepth = 64,
        kStencil = 128,
        kCull = 256,
        kAll = 511,
    };

    struct Light {
        D3DLIGHT7 light{};
        bool set = false;
        bool enabled = false;
    };

    // Where a client array was last pointed.
    struct ArrayPointer {
        const void* data = nullptr;
        GLsizei stride = 0;
        bool operator==(const ArrayPointer&) const = default;
    };

    // OpenGL state outside the groups as this device last set it; empty where unknown
    // (before the first draw, and whenever another device used the context meanwhile).
    struct AppliedState {
        std::optional<GLenum> matrixMode;
        // OpenGL's projection and modelview are both the identity: the draws' vertices
        // come placed in clip space (see PlacingMatrix).
        std::optional<bool> placedHere;
        std::optional<unsigned> clientUnit;
        std::optional<bool> normalArray, colourArray;
        std::array<std::optional<bool>, kStages> coordinateArrays;
        std::array<std::optional<bool>, kStages> unitSampling;
        std::array<std::optional<GLuint>, kStages> boundSamplers;
        std::optional<bool> blending;
        std::optional<GLuint> program;  // 0 for the fixed function
        std::optional<D3DCOLOR> tint;     // of the tinted texture program
        // OpenGL's scissor test clips the draws, to that box (x, y from the top, width,
        // height). Clears set a scissor of their own and leave the test off.
        std::optional<bool> scissorTest;
        std::optional<std::array<GLint, 4>> scissorBox;
        ArrayPointer vertexPointer, normalPointer, colourPointer;
        std::array<ArrayPointer, kStages> coordinatePointers;
        // The current colour is opaque white, the current normal zero: set by this device
        // and not undone since by a draw from an array of them.
        bool whiteColour = false;
        bool zeroNormal = false;
    };

    // Makes the context current, binds the render target (with its Z buffer when asked)
    // and applies the changed state groups; false when nothing can be drawn now.
    bool Prepare(bool withDepth);
    // Attaches the render target's Z buffer, making the clear it has waiting.
    void AttachDepth();
    bool TestsDepthOrStencil() const;
    // Whether the draw tests depth alone, writes none, and every fragment passes the test
    // against what the Z buffer holds: it then needs no Z buffer.
    bool DepthTestSurelyPasses(DWORD vertexFormat, const void* vertices, DWORD vertexCount) const;
    // Sets the clear values and opens the write masks for what a clear of the Z buffer
    // clears; the buffers to clear.
    GLbitfield ClearDepthValues(const GLSurface::DepthClear& clear);
    void ApplyViewport();
    // The projection as OpenGL gets it (column-major).
    const std::array<GLfloat, 16>& OpenGLProjection();
    // Loads the projection and the world and view matrices, or the identity for both
    // when the vertices come placed.
    void ApplyTransforms(bool placedHere);
    void ApplyLightSources();
    void ApplyLighting();
    void ApplyColourMaterial(bool vertexColours);
    void ApplyBlend();
    // Whether blending is on with the factors by source alpha (so that an opaque
    // fragment replaces what lies below, and a transparent one keeps it).
    bool BlendsBySourceAlpha() const;
    // The alpha the stages make of the draw's diffuse alpha (textures already bound).
    KnownAlpha FragmentAlpha(KnownAlpha diffuse) const;
    // Whether a draw changes nothing but colours: no depth or stencil is written.
    bool WritesOnlyColour() const;
    void ApplyDepth();
    void ApplyStencil();
    void ApplyCull();
    // Clips the draw to the rectangle, or not at all.
    void ApplyScissor(const RECT* scissor);
    // Leaves OpenGL's scissor test off, for what clips nothing: clears, and the copy of
    // the picture into the window after the scene.
    void StopClipping();
    // When the draw's every fragment is stage 0's texture sampled times one colour and
    // nothing else, that colour (textures already bound).
    std::optional<D3DCOLOR> TextureTint(DWORD vertexFormat, const void* vertices, DWORD vertexCount) const;
    // Draws through the context's texture programs with that tint, or the fixed function.
    void UseTexturing(std::optional<D3DCOLOR> tint);
    void UseProgram(GLuint program);
    // When the draw's vertices are placed in clip space here, in the device's copy of
    // them, rather than by OpenGL's matrices: the matrix that places them (column-major).
    // A driver revalidates its transform state for every new modelview; placed here, a
    // run of draws that changes only the world matrix leaves OpenGL's state as it is.
    // Small unlit draws whose clip-space w stays 1 (orthographic) are placed.
    std::optional<std::array<GLfloat, 16>> PlacingMatrix(DWORD vertexFormat, DWORD vertexCount);
    // Points the client arrays at the vertices (placed by toClip unless null) and enables
    // those the draw reads.
    void ApplyArrays(DWORD vertexFormat, const void* vertices, DWORD vertexCount, const GLfloat* toClip);
    void PlaceStagedVertices(DWORD vertexCount, size_t stride, const GLfloat* toClip);
    void SwitchArray(GLenum array, std::optional<bool>& applied, bool on);
    void ClientUnit(unsigned unit);
    void MatrixMode(GLenum mode);
    // Binds, enables and configures a texture unit; true when it samples a texture,
    // which it does when its stage is reached and has one.
    bool ApplyStage(unsigned stage, bool reached);
    void ApplyCombiner(unsigned stage);
    void ApplyTextureMatrix(unsigned stage);
    void ApplySampler(unsigned stage);
    // Binds to each sampling stage its magnifying sampler when the draw never minifies
    // the stage's texture, its own one otherwise.
    void ChooseSamplers(D3DPRIMITIVETYPE type, DWORD vertexFormat, const void* vertices, const WORD* indices,
                        DWORD indexCount);
    bool NeverMinifies(unsigned stage, D3DPRIMITIVETYPE type, DWORD vertexFormat, const void* vertices,
                       const WORD* indices, DWORD indexCount) const;
    void BindSampler(unsigned stage, GLuint sampler);
    DWORD State(D3DRENDERSTATETYPE state) const { return renderStates_[state]; }
    DWORD StageState(unsigned stage, D3DTEXTURESTAGESTATETYPE state) const { return stageStates_[stage][state]; }

    GLContext& context_;
    std::array<DWORD, 256> renderStates_{};
    std::array<std::array<DWORD, D3DTSS_TEXTURETRANSFORMFLAGS + 1>, kStages> stageStates_{};
    D3DMATRIX world_{}, view_{}, projection_{};
    D3DMATRIX worldView_{};  // their product, placing the vertices in the view
    D3DMATRIX viewProjection_{};  // their product, for the draws' texel scale
    std::optional<std::array<GLfloat, 16>> openGLProjection_;  // see OpenGLProjection; empty when stale
    std::array<D3DMATRIX, kStages> textureMatrices_{};
    D3DMATERIAL7 material_{};
    std::array<Light, kLights> lights_{};
    std::array<GLuint, kStages> samplers_{};
    // The same filtering and addressing, the minifying filter set to the magnifying one.
    std::array<GLuint, kStages> magnifyingSamplers_{};
    unsigned dirty_ = kAll;
    std::array<bool, kStages> stageDirty_{};
    AppliedState applied_;
    alignas(16) std::array<BYTE, 2048> stagedVertices_{};  // see ApplyArrays
    GLenum colourMaterial_ = 0;  // the colour-material mode on, 0 when off
};

}  // namespace platform::ddraw
