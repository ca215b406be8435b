/*
 * Draws textured quads with fixed-function OpenGL in its own SDL window and 2.1 compatibility
 * context, uploading one picture as a mip-mapped texture and placing the one shared unit quad with
 * a matrix per quad. State owns every SDL and OpenGL object and releases them in reverse order of
 * making, with its context current for the deletes. With the offscreen target, a frame goes into a
 * framebuffer object holding a colour texture and a depth-stencil renderbuffer, and is then copied
 * flipped into the window. ContextGuard puts back whatever context was current, both around Create
 * and around a frame drawn outside a Current.
 */
#include "bench/support/PlainGLQuads.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <optional>

#include "platform/Backend.h"

namespace benchsupport {

namespace {

// One unit quad shared by every draw, its vertices laid out as the renderer's model
// vertices are (position, normal, texture coordinates); two triangles.
struct Vertex {
    GLfloat position[3];
    GLfloat normal[3];
    GLfloat uv[2];
};
// Positions span 0 to 1 in x and y, so scaling by a quad's size gives a square of that side with
// its corner at the origin; the texture coordinates match, so the whole picture covers it.
constexpr Vertex kVertices[] = {{{0, 0, 0}, {0, 0, 1}, {0, 0}},
                                {{1, 0, 0}, {0, 0, 1}, {1, 0}},
                                {{1, 1, 0}, {0, 0, 1}, {1, 1}},
                                {{0, 1, 0}, {0, 0, 1}, {0, 1}}};
// Triangles 0-1-2 and 2-3-0 share the diagonal from corner 0 to corner 2.
constexpr GLushort kIndices[] = {0, 1, 2, 2, 3, 0};

// Puts the context that was current at its making back when it goes.
class ContextGuard {
public:
    // Both the window and the context are kept, since SDL_GL_MakeCurrent takes the pair.
    ContextGuard() : previousWindow_(SDL_GL_GetCurrentWindow()), previousContext_(SDL_GL_GetCurrentContext()) {}
    ~ContextGuard() { SDL_GL_MakeCurrent(previousWindow_, previousContext_); }
    // Not copyable, so the restore runs exactly once.
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

private:
    SDL_Window* previousWindow_;
    SDL_GLContext previousContext_;
};

template <typename Function>
bool Load(Function& function, const char* name) {
    // The looked-up address is cast to the pointer's own type; the result is true only when the
    // name was found.
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

// The framebuffer entry points beyond OpenGL 1.1 that the offscreen target needs.
struct FramebufferCalls {
    bool Load() {
        // The && chain stops at the first missing entry point, and the caller then gives up on the
        // offscreen target.
        return benchsupport::Load(GenFramebuffers, "glGenFramebuffers") &&
               benchsupport::Load(DeleteFramebuffers, "glDeleteFramebuffers") &&
               benchsupport::Load(BindFramebuffer, "glBindFramebuffer") &&
               benchsupport::Load(FramebufferTexture2D, "glFramebufferTexture2D") &&
               benchsupport::Load(GenRenderbuffers, "glGenRenderbuffers") &&
               benchsupport::Load(DeleteRenderbuffers, "glDeleteRenderbuffers") &&
               benchsupport::Load(BindRenderbuffer, "glBindRenderbuffer") &&
               benchsupport::Load(RenderbufferStorage, "glRenderbufferStorage") &&
               benchsupport::Load(FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               benchsupport::Load(BlitFramebuffer, "glBlitFramebuffer");
    }
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
};

}  // namespace

struct PlainGLQuads::State {
    ~State() {
        // OpenGL objects can be deleted only while their context is current, so this makes it
        // current under a guard; the guard's scope closes before the context is deleted, so the
        // earlier context comes back first.
        if (context) {
            {
                ContextGuard guard;
                SDL_GL_MakeCurrent(window, context);
                glDeleteTextures(1, &texture);
                // framebuffer is nonzero only once MakeOffscreenTarget has loaded every entry
                // point and made all three objects.
                if (framebuffer) {
                    gl.DeleteFramebuffers(1, &framebuffer);
                    gl.DeleteRenderbuffers(1, &depthStencil);
                    glDeleteTextures(1, &offscreenPicture);
                }
            }
            SDL_GL_DeleteContext(context);
        }
        // The window goes after its context, and video is quit last, so an early return from
        // Create releases exactly what was made.
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The offscreen picture with its depth and stencil buffer; false when OpenGL lacks them.
    bool MakeOffscreenTarget() {
        // Loading fails before any object exists, so a failed target leaves nothing offscreen to
        // delete.
        if (!gl.Load()) return false;
        glGenTextures(1, &offscreenPicture);
        glBindTexture(GL_TEXTURE_2D, offscreenPicture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        gl.GenRenderbuffers(1, &depthStencil);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        // 24 depth and 8 stencil bits, the sizes the window itself asks for.
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.GenFramebuffers(1, &framebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreenPicture, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        // Unbound again; each frame binds it itself before drawing.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }

    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
    // Loaded only for the offscreen target.
    FramebufferCalls gl;
    GLuint framebuffer = 0;  // 0: the frame goes straight into the window
    GLuint offscreenPicture = 0;
    GLuint depthStencil = 0;
};

std::unique_ptr<PlainGLQuads> PlainGLQuads::Create(int width, int height, Target target,
                                                   const std::vector<std::uint8_t>& rgba, int pictureWidth,
                                                   int pictureHeight, std::string& failure) {
    // Checked before SDL video is started, so the headless case touches nothing.
    if (platform::IsHeadless()) {
        failure = "the headless backend has no OpenGL";
        return nullptr;
    }
    // From here state owns what is made, so each early return below releases it through State's
    // destructor.
    auto state = std::make_unique<State>();
    state->width = width;
    state->height = height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    state->videoStarted = true;
    // A 2.1 compatibility context keeps the fixed-function calls the frame uses.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // The window's own depth and stencil are those the renderer's back buffer gets; the
    // sizes asked for before go back for whoever makes a window next.
    int depthBits = 0, stencilBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    state->window = SDL_CreateWindow("plain OpenGL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // Made after the window but before the context, because creating the context makes it current;
    // when Create returns, the caller's context is current again.
    ContextGuard guard;
    if (state->window) state->context = SDL_GL_CreateContext(state->window);  // and makes it current
    // The earlier sizes go back whether or not the context was made.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
    if (!state->context) {
        failure = SDL_GetError();
        return nullptr;
    }
    // Interval 0: a swap does not wait for the vertical blank.
    SDL_GL_SetSwapInterval(0);
    // The renderer's textures carry their mip levels, filtered between levels too.
    glGenTextures(1, &state->texture);
    glBindTexture(GL_TEXTURE_2D, state->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Set before glTexImage2D so that the upload builds the mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pictureWidth, pictureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Runs while the new context is still current, before the guard puts the old one back.
    if (target == Target::kOffscreen && !state->MakeOffscreenTarget()) {
        failure = "OpenGL has no framebuffer objects";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<PlainGLQuads>(new PlainGLQuads(std::move(state)));
}

PlainGLQuads::PlainGLQuads(std::unique_ptr<State> state) : state_(std::move(state)) {}

PlainGLQuads::~PlainGLQuads() = default;

struct PlainGLQuads::Current::Previous {
    // Keeps the SDL-typed guard out of the header.
    ContextGuard guard;
};

// previous_ is built in the initializer list, before the body switches contexts, so it records the
// one current before.
PlainGLQuads::Current::Current(PlainGLQuads& quads) : previous_(std::make_unique<Previous>()) {
    SDL_GL_MakeCurrent(quads.state_->window, quads.state_->context);
}

PlainGLQuads::Current::~Current() = default;

void PlainGLQuads::DrawQuadsPlainGL(const std::vector<PlainQuad>& quads) {
    State& s = *state_;
    std::optional<Current> current;
    // The switch is skipped when the context is already current, as inside a Current; the optional
    // is destroyed at return and restores the earlier context.
    if (SDL_GL_GetCurrentContext() != s.context) current.emplace(*this);
    // A program in a window takes the window system's events every frame, as the
    // engine's frame start does; pumped, they stay queued for the engine's frame.
    SDL_PumpEvents();
    // Bound before the viewport and clear, so that both apply to the offscreen picture.
    if (s.framebuffer) s.gl.BindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, s.width, s.height);
    glClearColor(0, 0, 0, 1);
    // Depth and stencil are cleared although the depth test is off, as the renderer's frame clears
    // them.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The offscreen picture keeps its rows top first, as the sdl backend's back buffer.
    if (s.framebuffer)
        glOrtho(0, s.width, s.height, 0, -500, 500);
    else
        glOrtho(0, s.width, 0, s.height, -500, 500);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    // GL_MODULATE with a white colour leaves the texels as they are.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The arrays are interleaved, with a stride of one Vertex, and read from the constant table at
    // each draw.
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), kVertices[0].position);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), kVertices[0].normal);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), kVertices[0].uv);
    glMatrixMode(GL_MODELVIEW);
    for (const PlainQuad& quad : quads) {
        // Column-major: x and y are scaled by size, and the last column moves the quad to (x, y);
        // for {x 10, y 20, size 32}, corner (1,1) lands at (42,52).
        const GLfloat placement[16] = {quad.size, 0, 0, 0, 0, quad.size, 0, 0, 0, 0, 1, 0, quad.x, quad.y, 0, 1};
        glLoadMatrixf(placement);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (s.framebuffer) {
        // Top row to the window's top: rows are copied as they lie.
        s.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, s.framebuffer);
        s.gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The destination's y runs from height down to 0, so with height 600 source row 0 lands at
        // window row 599, the top in OpenGL's bottom-up window coordinates.
        s.gl.BlitFramebuffer(0, 0, s.width, s.height, 0, s.height, s.width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // GL_FRAMEBUFFER resets both the read and draw bindings to the window.
        s.gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // With interval 0 set in Create, this does not wait for the vertical blank.
    SDL_GL_SwapWindow(s.window);
}

}  // namespace benchsupport
