/*
 * Rasterises an SVG text into a Picture. Sizes and text elements are checked first, then librsvg
 * parses the text and renders it through cairo into an ARGB32 surface of the full picture size,
 * with the viewport confined to the art area at the bottom left. The surface's premultiplied words
 * are then turned into the picture's straight RGBA bytes, and the area outside the art is filled
 * from the art's edges. The unique_ptr wrappers release the handle, surface and context on every
 * exit, throws included.
 */
#include "content/SvgRasteriser.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "engine/kernel/Error.h"

namespace Content {

namespace {

// GLib's message without the line end it may carry.
std::string MessageOf(GError* error) {
    // Takes ownership of the error: it is freed here, so the caller must not use it afterwards. A
    // null error gives a fixed message.
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    // On an all-blank message find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // message is erased instead of throwing.
    message.erase(message.find_last_not_of(" \n") + 1);
    return message;
}

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
void UnrefHandle(RsvgHandle* handle) { g_object_unref(handle); }
using HandlePtr = std::unique_ptr<RsvgHandle, Deleter<RsvgHandle, UnrefHandle>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// Cairo's pixels are native-endian 32-bit ARGB words with premultiplied colour.
void Unpremultiply(const cairo_surface_t* surface, Picture& picture) {
    auto* mutableSurface = const_cast<cairo_surface_t*>(surface);
    const unsigned char* data = cairo_image_surface_get_data(mutableSurface);
    const int stride = cairo_image_surface_get_stride(mutableSurface);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            std::uint8_t* out = picture.Pixel(x, y);
            out[3] = static_cast<std::uint8_t>(alpha);
            for (int c = 0; c < 3; ++c) {
                // c = 0, 1, 2 takes the byte at shift 16, 8, 0 of the word, so out[0..2] receive
                // red, green and blue.
                const unsigned premultiplied = (argb >> (16 - 8 * c)) & 0xFF;
                // Rounded division back to straight colour, capped at 255. For example,
                // premultiplied 64 at alpha 128 gives (16320 + 64) / 128 = 128. Fully transparent
                // pixels become black.
                out[c] = alpha ? static_cast<std::uint8_t>(std::min(255u, (premultiplied * 255 + alpha / 2) / alpha)) : 0;
            }
        }
    }
}

// The art lies at the bottom left; the rest repeats its right column and its top row, as
// a clamped texture shows past its edge, so its edges are sampled as they would be alone.
void RepeatEdges(Picture& picture, int artWidth, int artHeight) {
    const int top = picture.height - artHeight;
    for (int y = top; y < picture.height; ++y)
        for (int x = artWidth; x < picture.width; ++x) std::copy_n(picture.Pixel(artWidth - 1, y), 4, picture.Pixel(x, y));
    // Copies the whole first art row into every row above it, after that row has been extended to
    // the right. The top-right area therefore repeats the art's corner pixel.
    for (int y = 0; y < top; ++y) std::copy_n(picture.Pixel(0, top), 4 * picture.width, picture.Pixel(0, y));
}

}  // namespace

Picture SvgRasteriser::Render(const std::string& svg, const std::string& sourceName, int width, int height) {
    return RenderPart(svg, sourceName, width, height, width, height);
}

Picture SvgRasteriser::RenderPart(const std::string& svg, const std::string& sourceName, int width, int height,
                                  int artWidth, int artHeight) {
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height))
        throw Vantor::Error(sourceName + ": picture size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is not a power of two up to 1024");
    if (artWidth < 1 || artWidth > width || artHeight < 1 || artHeight > height)
        throw Vantor::Error(sourceName + ": art of " + std::to_string(artWidth) + "x" + std::to_string(artHeight) +
                            " pixels does not fit its picture");
    static const std::regex textElement("<\\s*(svg:)?(text|tspan|textPath)[\\s>/]");
    if (std::regex_search(svg, textElement))
        throw Vantor::Error(sourceName + ": holds a text element; draw lettering as paths");

    GError* error = nullptr;
    HandlePtr handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) throw Vantor::Error(sourceName + ": not a valid SVG document: " + MessageOf(error));

    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    CairoPtr cairo(cairo_create(surface.get()));
    // The viewport's top edge lies at height - artHeight, so the art's last row falls on the
    // surface's bottom row. For example, a 256-high picture with 200-high art starts the art at
    // row 56.
    const RsvgRectangle viewport{0.0, static_cast<double>(height - artHeight), static_cast<double>(artWidth),
                                 static_cast<double>(artHeight)};
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &error))
        throw Vantor::Error(sourceName + ": cannot be rendered: " + MessageOf(error));
    cairo_surface_flush(surface.get());

    Picture picture(width, height);
    Unpremultiply(surface.get(), picture);
    RepeatEdges(picture, artWidth, artHeight);
    return picture;
}

}  // namespace Content
