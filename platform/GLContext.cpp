/*
 * Owns one OpenGL context on an SDL window. Create asks for a 2.1 compatibility context, loads the
 * entry points it needs and builds two fragment programs. MakeCurrent, Alive and the bind methods
 * keep it current and remember bindings, so repeated calls skip GL work. Present copies a
 * framebuffer into a window, scaled and turned over, and swaps; when tests ask, it keeps what was
 * shown.
 */
#include "platform/GLContext.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/DirectDrawGLSeams.h"
#include "platform/WinUser.h"
#include "platform/WinWindowSdl.h"

namespace platform::ddraw {

namespace {

// The context current on this thread, as far as this layer made it so.
GLContext* current = nullptr;

// The last picture presented, while tests ask for it.
struct PresentedRecord {
    bool keep = false;
    HWND window = nullptr;
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0xAARRGGBB, top row first
};

PresentedRecord& Presented() {
    static PresentedRecord record;
    return record;
}

// Reads the picture about to be swapped in (with the window's framebuffer bound for reading).
void KeepPicture(HWND window, int width, int height) {
    PresentedRecord& record = Presented();
    // GL hands rows back bottom first; they are turned over in the copy, so pixels[0] is the top
    // left.
    std::vector<DWORD> bottomUp(size_t(width) * height);
    glReadBuffer(GL_BACK);
    // BGRA bytes read into DWORDs give 0xAARRGGBB on a little-endian machine; rows arrive packed
    // because Create set GL_PACK_ALIGNMENT to 1.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bottomUp.data());
    record.window = window;
    record.width = width;
    record.height = height;
    record.pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[size_t(height - 1 - y) * width], width, &record.pixels[size_t(y) * width]);
}

// Whether OpenGL is at least the given version or offers the extension.
bool Supports(const char* extension, int major, int minor) {
    int haveMajor = 0, haveMinor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // A version string beginning "4.6" parses to 4 and 6; the extension is asked for only when the
    // version is older or doesn't parse.
    if (version && std::sscanf(version, "%d.%d", &haveMajor, &haveMinor) == 2 &&
        (haveMajor > major || (haveMajor == major && haveMinor >= minor)))
        return true;
    return SDL_GL_ExtensionSupported(extension) == SDL_TRUE;
}

template <typename Function>
bool Load(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

}  // namespace

std::unique_ptr<GLContext> GLContext::Create(HWND window) {
    SDL_Window* sdlWindow = SdlWindowOf(window);
    if (!sdlWindow) {
        std::fprintf(stderr, "OpenGL: the window has no SDL window to draw in\n");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        std::fprintf(stderr, "OpenGL: no context: %s\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLContext> made(new GLContext(window, sdlWindow, context));
    // SDL makes a new context current on this thread, so the record follows at once. If loading
    // fails below, the unique_ptr destroys the context with both program names still 0, so no
    // program is deleted.
    current = made.get();
    if (!made->LoadEntryPoints()) {
        std::fprintf(stderr, "OpenGL: needs framebuffer objects, sampler objects and BGRA vertex colours (%s)\n",
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        return nullptr;
    }
    made->s3tc_ = SDL_GL_ExtensionSupported("GL_EXT_texture_compression_s3tc") == SDL_TRUE;
    if (Supports("GL_EXT_texture_filter_anisotropic", 4, 6))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &made->maxAnisotropy_);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Clamped to the units this class tracks, so any unit below textureUnits_ fits unitTextures_.
    made->textureUnits_ = static_cast<unsigned>(std::clamp<GLint>(units, 1, GLint(made->unitTextures_.size())));
    // Rows of every picture handed over or read back are packed tightly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    made->MakeTexturePrograms();
    return made;
}

GLContext::GLContext(HWND window, SDL_Window* sdlWindow, SDL_GLContext context)
    : window_(window), sdlWindow_(sdlWindow), context_(context) {}

GLContext::~GLContext() {
    // Programs are deleted only when this context can be made current, as GL names belong to it;
    // the context itself is deleted either way.
    if (MakeCurrent())
        for (const GLuint program : {textureProgram_, tintedTextureProgram_})
            if (program) gl_.DeleteProgram(program);
    if (current == this) {
        if (Alive()) SDL_GL_MakeCurrent(sdlWindow_, nullptr);
        current = nullptr;
    }
    SDL_GL_DeleteContext(context_);
}

bool GLContext::LoadEntryPoints() {
    // A version that includes a feature in core passes; otherwise its extension must be offered.
    // One missing feature fails Create.
    if (!Supports("GL_ARB_framebuffer_object", 3, 0) || !Supports("GL_ARB_sampler_objects", 3, 3) ||
        !Supports("GL_ARB_vertex_array_bgra", 3, 2))
        return false;
    return Load(gl_.ActiveTexture, "glActiveTexture") && Load(gl_.ClientActiveTexture, "glClientActiveTexture") &&
           Load(gl_.CompressedTexImage2D, "glCompressedTexImage2D") &&
           Load(gl_.GenFramebuffers, "glGenFramebuffers") && Load(gl_.DeleteFramebuffers, "glDeleteFramebuffers") &&
           Load(gl_.BindFramebuffer, "glBindFramebuffer") &&
           Load(gl_.FramebufferTexture2D, "glFramebufferTexture2D") &&
           Load(gl_.FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
           Load(gl_.BlitFramebuffer, "glBlitFramebuffer") && Load(gl_.GenRenderbuffers, "glGenRenderbuffers") &&
           Load(gl_.DeleteRenderbuffers, "glDeleteRenderbuffers") &&
           Load(gl_.BindRenderbuffer, "glBindRenderbuffer") &&
           Load(gl_.RenderbufferStorage, "glRenderbufferStorage") && Load(gl_.GenSamplers, "glGenSamplers") &&
           Load(gl_.DeleteSamplers, "glDeleteSamplers") && Load(gl_.BindSampler, "glBindSampler") &&
           Load(gl_.SamplerParameteri, "glSamplerParameteri") && Load(gl_.SamplerParameterf, "glSamplerParameterf") &&
           Load(gl_.SamplerParameterfv, "glSamplerParameterfv") && Load(gl_.CreateShader, "glCreateShader") &&
           Load(gl_.ShaderSource, "glShaderSource") && Load(gl_.CompileShader, "glCompileShader") &&
           Load(gl_.DeleteShader, "glDeleteShader") && Load(gl_.CreateProgram, "glCreateProgram") &&
           Load(gl_.AttachShader, "glAttachShader") && Load(gl_.LinkProgram, "glLinkProgram") &&
           Load(gl_.GetProgramiv, "glGetProgramiv") && Load(gl_.UseProgram, "glUseProgram") &&
           Load(gl_.DeleteProgram, "glDeleteProgram") && Load(gl_.GetUniformLocation, "glGetUniformLocation") &&
           Load(gl_.Uniform4f, "glUniform4f");
}

void GLContext::MakeTexturePrograms() {
    // The sampler left at its default, unit 0; the coordinates as the fixed-function
    // stage transformed them (their q stays 1, so no divide is needed).
    textureProgram_ = MakeFragmentProgram(
        "#version 110\n"
        "uniform sampler2D picture;\n"
        "void main() { gl_FragColor = texture2D(picture, gl_TexCoord[0].xy); }\n");
    tintedTextureProgram_ = MakeFragmentProgram(
        "#version 110\n"
        "uniform sampler2D picture;\n"
        "uniform vec4 tint;\n"
        "void main() { gl_FragColor = texture2D(picture, gl_TexCoord[0].xy) * tint; }\n");
    if (tintedTextureProgram_) tintLocation_ = gl_.GetUniformLocation(tintedTextureProgram_, "tint");
    if (!textureProgram_ || !tintedTextureProgram_)
        std::fprintf(stderr, "OpenGL: a texture program did not build; its draws keep to the fixed function\n");
}

// Compiles and links one fragment shader, leaving the vertex stage to the fixed function. It
// returns 0 when linking fails, which includes a failed compile.
GLuint GLContext::MakeFragmentProgram(const char* source) {
    const GLuint shader = gl_.CreateShader(GL_FRAGMENT_SHADER);
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLuint program = gl_.CreateProgram();
    gl_.AttachShader(program, shader);
    gl_.LinkProgram(program);
    gl_.DeleteShader(shader);  // goes with the program
    GLint linked = GL_FALSE;
    gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        gl_.DeleteProgram(program);
        program = 0;
    }
    return program;
}

bool GLContext::Alive() const {
    // Looking the window up takes the window registry's lock: once found, it is taken
    // for there until some SDL window goes, which every draw would otherwise pay for.
    const std::uint64_t destroyed = DestroyedSdlWindows();
    // No SDL window destroyed since this one was last found means it still stands; any later loss
    // costs one more lookup.
    if (foundAliveAt_ == destroyed) return true;
    // A missing or different SDL window for the handle means the window has gone, even if the
    // handle came back.
    if (SdlWindowOf(window_) != sdlWindow_) return false;
    foundAliveAt_ = destroyed;
    return true;
}

bool GLContext::MakeCurrent() {
    if (!Alive()) return false;
    if (current != this) {
        if (SDL_GL_MakeCurrent(sdlWindow_, context_) != 0) return false;
        current = this;
    }
    return true;
}

void GLContext::BindDrawFramebuffer(GLuint framebuffer) {
    // The caches hold only while every bind goes through these methods.
    if (framebuffer == drawFramebuffer_) return;
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    drawFramebuffer_ = framebuffer;
}

void GLContext::ActiveUnit(unsigned unit) {
    if (unit == activeUnit_) return;
    gl_.ActiveTexture(GL_TEXTURE0 + unit);
    activeUnit_ = unit;
}

void GLContext::BindTexture(unsigned unit, GLuint texture) {
    if (unitTextures_[unit] == texture) return;
    ActiveUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    unitTextures_[unit] = texture;
}

void GLContext::DeleteTexture(GLuint texture) {
    glDeleteTextures(1, &texture);
    // GL resets any binding of a deleted texture in the current context to 0, and the cache is
    // made to match.
    std::replace(unitTextures_.begin(), unitTextures_.end(), texture, GLuint{0});
}

void GLContext::DeleteFramebuffer(GLuint framebuffer) {
    gl_.DeleteFramebuffers(1, &framebuffer);
    if (drawFramebuffer_ == framebuffer) drawFramebuffer_ = 0;
}

bool GLContext::Present(HWND window, GLuint framebuffer, const RECT& source, const RECT* screenArea,
                        bool verticalSync) {
    SDL_Window* target = SdlWindowOf(window);
    // The context is made current on the target window, which need not be its own.
    if (!target || SDL_GL_MakeCurrent(target, context_) != 0) return false;
    current = this;

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(target, &width, &height);
    RECT area{0, 0, width, height};  // in the drawable's pixels, top-down
    if (screenArea) {
        POINT origin{0, 0};
        RECT client{};
        ClientToScreen(window, &origin);
        GetClientRect(window, &client);
        // At least 1, so an empty client area can't divide by zero.
        LONG clientWidth = std::max<LONG>(1, client.right), clientHeight = std::max<LONG>(1, client.bottom);
        // Screen coordinates to drawable pixels. With a client 800 wide, a drawable 1600 wide and
        // x 100 right of the client's origin, the area starts at 200. The 64-bit product keeps
        // large values from overflowing.
        auto scaleX = [&](LONG x) { return LONG(int64_t(x - origin.x) * width / clientWidth); };
        auto scaleY = [&](LONG y) { return LONG(int64_t(y - origin.y) * height / clientHeight); };
        area = RECT{scaleX(screenArea->left), scaleY(screenArea->top), scaleX(screenArea->right),
                    scaleY(screenArea->bottom)};
    }

    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // When the area leaves part of the window uncovered, the back buffer is first cleared to
    // black, so no earlier frame shows around it.
    bool whole = area.left <= 0 && area.top <= 0 && area.right >= width && area.bottom >= height;
    if (!whole) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    bool sameSize =
        source.right - source.left == area.right - area.left && source.bottom - source.top == area.bottom - area.top;
    // The picture's rows run top first, the window's bottom first: the source's top row
    // goes to the area's top.
    gl_.BlitFramebuffer(source.left, source.top, source.right, source.bottom, area.left, height - area.top,
                        area.right, height - area.bottom, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    if (Presented().keep) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        KeepPicture(window, width, height);
    }
    // Present bound framebuffers without the cache, so the draw binding goes back to what the
    // cache holds.
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);

    int interval = verticalSync ? 1 : 0;
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(target);
    // Clearing current makes MakeCurrent call SDL, which puts the context back on its own window.
    if (target != sdlWindow_) {
        current = nullptr;
        MakeCurrent();
    }
    return true;
}

}  // namespace platform::ddraw

namespace platform::seam {

void KeepPresentedPictures(bool keep) {
    ddraw::Presented() = {};
    ddraw::Presented().keep = keep;
}

std::vector<DWORD> PresentedPicture(HWND window, int& width, int& height) {
    const ddraw::PresentedRecord& record = ddraw::Presented();
    // Only the window last presented has a picture; any other gets sizes of 0 and no pixels.
    bool known = record.window == window;
    width = known ? record.width : 0;
    height = known ? record.height : 0;
    return known ? record.pixels : std::vector<DWORD>{};
}

}  // namespace platform::seam
