/*
 * Recipes that turn build settings into Product records. Each record gets a name (its main output
 * path), the sources it reads, a parameters text spelling out its settings and a build lambda. The
 * lambda captures those settings by value and runs later against a ProductContext, which reads
 * sources and writes outputs. Picture recipes go from the template text through SvgTemplate::Fill,
 * SvgRasteriser and PictureEncoder to context.Write. Prebuilt recipes make their bytes at once and
 * put the bytes' hashes into the parameters text instead.
 */
#include "content/ProductRecipes.h"

#include <algorithm>
#include <bit>
#include <map>


#include "content/ContentHash.h"
#include "content/MaterialPresets.h"
#include "content/OggVorbisWriter.h"
#include "content/PictureEncoder.h"
#include "content/ProductContext.h"
#include "content/SoundScore.h"
#include "content/SvgRasteriser.h"
#include "content/SvgTemplate.h"
#include "content/XmlSource.h"
#include "engine/kernel/Error.h"
#include "tools/XMLNode.h"

namespace Content {

namespace {

// Used both as the encoder setting and in Sound's parameters text, so the two always match.
constexpr float kVorbisQuality = 0.4f;

// Each entry is written as " name=value" with a leading space, so the result can be appended
// straight after other text.
std::string Describe(const SvgTemplate::Parameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) text += " " + name + "=" + SvgTemplate::Format(value);
    return text;
}

// The swept parameter, its range, the frame count and the speed, followed by the fixed values, all
// separated by spaces.
std::string Describe(const ProductRecipes::Animation& a) {
    return a.parameter + " " + SvgTemplate::Format(a.from) + " " + SvgTemplate::Format(a.to) + " " +
           std::to_string(a.frames) + " " + SvgTemplate::Format(a.speed) + Describe(a.fixed);
}

// Written as "WxH", for example "256x128".
std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// The frames of a template, each rendered at width x height.
std::vector<Picture> RenderFrames(ProductContext& context, const std::string& source, int width, int height,
                                  const ProductRecipes::Animation& animation) {
    // A frame count below 1 is rejected before the source is read.
    if (animation.frames < 1) throw Vantor::Error(source + ": an animation needs at least one frame");
    const std::string svg = context.ReadSource(source);
    std::vector<Picture> frames;
    for (int f = 0; f < animation.frames; ++f) {
        // With a single frame the share is 0, so only `from` is used. For example, from 0 to 3
        // over 4 frames gives the values 0, 1, 2, 3.
        const double share = animation.frames > 1 ? static_cast<double>(f) / (animation.frames - 1) : 0.0;
        // The fixed values are copied fresh for each frame. The swept parameter is written last,
        // so it overrides a fixed value with the same name.
        SvgTemplate::Parameters parameters = animation.fixed;
        parameters[animation.parameter] = animation.from + (animation.to - animation.from) * share;
        frames.push_back(SvgRasteriser::Render(SvgTemplate::Fill(svg, source, parameters), source, width, height));
    }
    return frames;
}

// The texture name a material gives for a picture beside it: its data path.
void WriteMaterial(ProductContext& context, const std::string& path, const ShaderFileWriter::Shader& material) {
    context.Write(path + ".srf", ShaderFileWriter::Build(material));
}

// The hex digest of the bytes. Any change to the bytes changes the text that goes into a product's
// parameters.
std::string HashOf(const std::vector<std::uint8_t>& bytes) {
    return ContentHash().Add(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())).Hex();
}

// The product whose one builder writes ready bytes: models and particle systems, built
// when the catalogue is made, so their bytes are their parameters.
Product Prebuilt(const std::string& name, std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files) {
    // The parameters text gets one line of "path hash" for each file. This loop has to read
    // `files` before the lambda below moves it away.
    Product product;
    product.name = name;
    for (const auto& [path, bytes] : files) product.parameters += path + " " + HashOf(bytes) + "\n";
    product.build = [files = std::move(files)](ProductContext& context) {
        for (const auto& [path, bytes] : files) context.Write(path, bytes);
    };
    return product;
}

// The elements inside a document element, as text.
std::string DocumentContent(const std::string& text, const std::string& source) {
    // Skips "<?" declarations and "<!--" comments to reach the document element's start tag. It
    // takes the first '>' after that tag and the last "</" in the text. For example,
    // "<?xml?><root><a/></root>" gives "<a/>".
    std::size_t start = text.find('<');
    while (start != std::string::npos && (text.compare(start, 2, "<?") == 0 || text.compare(start, 4, "<!--") == 0))
        start = text.find('<', text.find('>', start) + 1);
    const std::size_t open = start == std::string::npos ? start : text.find('>', start);
    const std::size_t close = text.rfind("</");
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw Vantor::Error(source + ": no document element");
    return text.substr(open + 1, close - open - 1);
}

// The frames of a template in a grid picture "<path>.png", with its material "<path>.srf"
// when asked for.
Product Sheet(const std::string& path, const std::string& source, int cellWidth, int cellHeight,
              const ProductRecipes::Animation& animation, SheetBuilder::Grid grid, bool withMaterial) {
    // A grid with zero columns or zero rows is replaced by the smallest grid GridFor finds for the
    // frame count.
    if (grid.columns == 0 || grid.rows == 0) grid = SheetBuilder::GridFor(animation.frames);
    Product product;
    product.name = path + ".png";
    product.sources = {source};
    product.parameters = Size(cellWidth, cellHeight) + " " + Size(grid.columns, grid.rows) + " " + Describe(animation) +
                         (withMaterial ? "" : " picture only");
    // The output name is captured by value here, because `product` itself is not available when
    // the lambda runs.
    product.build = [=, name = product.name](ProductContext& context) {
        const Picture sheet = SheetBuilder::Pack(RenderFrames(context, source, cellWidth, cellHeight, animation), grid);
        // The size is checked after packing, because only the packed sheet's sides are known to be
        // power-of-two or not.
        if (!SvgRasteriser::IsPowerOfTwoSide(sheet.width) || !SvgRasteriser::IsPowerOfTwoSide(sheet.height))
            throw Vantor::Error(source + ": sheet of " + Size(sheet.width, sheet.height) + " pixels is too large");
        context.Write(name, PictureEncoder::Png(sheet));
        if (withMaterial)
            WriteMaterial(context, path, MaterialPresets::Grid(path, grid.columns, grid.rows, animation.frames, animation.speed));
    };
    return product;
}

}  // namespace

Product ProductRecipes::SvgPicture(const std::string& path, const std::string& source, int width, int height,
                                   Format format, const SvgTemplate::Parameters& parameters) {
    // Passes the picture's own size as the art size, so the art fills the whole picture.
    return SvgPicturePart(path, source, width, height, {width, height}, format, parameters);
}

Product ProductRecipes::SvgPicturePart(const std::string& path, const std::string& source, int width, int height,
                                       const ArtSize& art, Format format, const SvgTemplate::Parameters& parameters) {
    // Indexed by the Format enum's order: Png, Jpeg, JpegWithAlpha, Tga. Both JPEG formats share
    // the ".jpg" name.
    static const char* const kExtensions[] = {".png", ".jpg", ".jpg", ".tga"};
    Product product;
    product.name = path + kExtensions[static_cast<int>(format)];
    product.sources = {source};
    // The parameters text gains " art WxH" only when the art is smaller than the picture.
    const bool whole = art.width == width && art.height == height;
    product.parameters = Size(width, height) + " " + std::to_string(static_cast<int>(format)) + Describe(parameters) +
                         (whole ? "" : " art " + Size(art.width, art.height));
    product.build = [=, name = product.name](ProductContext& context) {
        const std::string svg = context.ReadSource(source);
        // An empty parameter set skips SvgTemplate::Fill and renders the source text as read.
        const Picture picture =
            SvgRasteriser::RenderPart(parameters.empty() ? svg : SvgTemplate::Fill(svg, source, parameters), source,
                                      width, height, art.width, art.height);
        switch (format) {
            case Format::Png: return context.Write(name, PictureEncoder::Png(picture));
            case Format::Tga: return context.Write(name, PictureEncoder::Tga(picture));
            // The alpha file is written first. Control then falls through to the Jpeg case, which
            // writes the colour picture under the product's name.
            case Format::JpegWithAlpha: context.Write(path + "_alpha.jpg", PictureEncoder::JpegAlpha(picture)); [[fallthrough]];
            case Format::Jpeg: return context.Write(name, PictureEncoder::Jpeg(picture));
        }
    };
    return product;
}

// The art is units × 1.28, clamped to between 1 and maxSide, and each side is rounded up to a
// power of two. For example, 200 × 150 units with maxSide 512 give art 256 × 192 in a 256 × 256
// picture, so u = 1 and v = 0.75.
ProductRecipes::WindowArt ProductRecipes::ArtAtWindowSize(float width, float height, int maxSide) {
    const auto pixels = [maxSide](float units) {
        return std::clamp(static_cast<int>(units * kWindowPixelsPerUnit), 1, maxSide);
    };
    const auto side = [](int pixels) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(pixels))); };
    WindowArt window;
    window.art = {pixels(width), pixels(height)};
    window.picture = {side(window.art.width), side(window.art.height)};
    window.u = float(window.art.width) / float(window.picture.width);
    window.v = float(window.art.height) / float(window.picture.height);
    return window;
}

Product ProductRecipes::SvgScreenPicture(const std::string& path, const std::string& source, Format format) {
    return SvgPicture(path, source, 1024, 512, format);
}

Product ProductRecipes::SvgSheet(const std::string& path, const std::string& source, int cellWidth, int cellHeight,
                                 const Animation& animation, SheetBuilder::Grid grid) {
    // The same as SvgListSheet except that it also writes the grid material.
    return Sheet(path, source, cellWidth, cellHeight, animation, grid, true);
}

Product ProductRecipes::SvgListSheet(const std::string& path, const std::string& source, int cellWidth,
                                     int cellHeight, const Animation& animation, SheetBuilder::Grid grid) {
    return Sheet(path, source, cellWidth, cellHeight, animation, grid, false);
}

Product ProductRecipes::SvgSheetModel(const std::string& path, const std::string& source, int cellWidth,
                                      int cellHeight, const Animation& animation, const ModelFileWriter::Model& model) {
    // The model's bytes are built now, and their hash joins the sheet's parameters. The new build
    // runs the sheet's own build first and then writes "<path>.mdl".
    Product product = SvgSheet(path, source, cellWidth, cellHeight, animation);
    std::vector<std::uint8_t> bytes = ModelFileWriter::Build(model);
    product.parameters += " model " + HashOf(bytes);
    product.build = [sheet = std::move(product.build), path, bytes = std::move(bytes)](ProductContext& context) {
        sheet(context);
        context.Write(path + ".mdl", bytes);
    };
    return product;
}

Product ProductRecipes::SvgButton(const std::string& path, const std::string& source, int cellWidth, int cellHeight) {
    // "state" sweeps from 0 to 3 over 4 frames, giving one whole state per frame. The speed is 0.
    return SvgListSheet(path, source, cellWidth, cellHeight, {"state", 0, 3, 4, 0.0f}, SheetBuilder::kButton);
}

Product ProductRecipes::SvgCheckBox(const std::string& path, const std::string& source, int cellWidth,
                                    int cellHeight) {
    // The same as SvgButton with 8 frames, so "state" takes the values 0 to 7.
    return SvgListSheet(path, source, cellWidth, cellHeight, {"state", 0, 7, 8, 0.0f}, SheetBuilder::kCheckBox);
}

Product ProductRecipes::SvgNumbered(const std::string& path, const std::string& source, int width, int height,
                                    const Animation& animation) {
    Product product;
    // The product is named after its material, while the frames themselves go to numbered PNG
    // files.
    product.name = path + ".srf";
    product.sources = {source};
    product.parameters = Size(width, height) + " " + Describe(animation);
    product.build = [=](ProductContext& context) {
        const std::vector<Picture> frames = RenderFrames(context, source, width, height, animation);
        for (int f = 0; f < animation.frames; ++f)
            context.Write(SheetBuilder::NumberedName(path, f, animation.frames) + ".png", PictureEncoder::Png(frames[f]));
        // The material is given the name of frame 0 along with the frame count and the speed.
        WriteMaterial(context, path,
                      MaterialPresets::Numbered(SheetBuilder::NumberedName(path, 0, animation.frames), animation.frames,
                                                animation.speed));
    };
    return product;
}

Product ProductRecipes::Model(const std::string& path, const ModelFileWriter::Model& model,
                              const ShaderFileWriter::Shader& material) {
    // The product is named after the model, but both the model and its material are written as
    // prebuilt files.
    return Prebuilt(path + ".mdl",
                    {{path + ".mdl", ModelFileWriter::Build(model)}, {path + ".srf", ShaderFileWriter::Build(material)}});
}

Product ProductRecipes::Particles(const std::string& path, const ParticleFileWriter::ParticleSystem& system,
                                  const ShaderFileWriter::Shader& material) {
    return Prebuilt(path + ".psf", {{path + ".psf", ParticleFileWriter::Build(system)},
                                    {path + ".srf", ShaderFileWriter::Build(material)}});
}

Product ProductRecipes::Sound(const std::string& path, const std::string& score) {
    Product product;
    product.name = path;
    product.sources = {score};
    product.parameters = "vorbis " + SvgTemplate::Format(kVorbisQuality);
    product.build = [path, score](ProductContext& context) {
        const AudioMix mix = SoundScore::Render(context.ReadSource(score), score, context.Seed());
        // The seed is masked to its low 31 bits, so the serial is a non-negative int. The render
        // call uses the same seed.
        const int serial = static_cast<int>(context.Seed() & 0x7FFFFFFF);
        context.Write(path, OggVorbisWriter::Encode(mix.Pcm16(), mix.Channels(), SoundScore::kSampleRate,
                                                    kVorbisQuality, serial));
    };
    return product;
}

Product ProductRecipes::Font(const std::string& folder, const FontGenerator::Options& options) {
    Product product;
    product.name = folder + "\\font.fnt";
    product.sources = {options.typeface};
    product.parameters = std::to_string(options.pixelSize) + (options.monospace ? " monospace" : "") + " fill " +
                         std::to_string(options.fill) + " outline " + std::to_string(options.outline) + " " +
                         std::to_string(options.outlineColour) + (options.mipMaps ? " mip_maps" : "") +
                         (options.temporaryTextures ? " temporary" : "");
    // Before generation, the typeface is swapped for its host path through context.SourcePath.
    // Each generated file is then written into the folder under its own name.
    product.build = [folder, options](ProductContext& context) {
        FontGenerator::Options hostOptions = options;
        hostOptions.typeface = context.SourcePath(options.typeface).string();
        for (FontGenerator::File& file : FontGenerator::Build(hostOptions))
            context.Write(folder + "\\" + file.name, std::move(file.bytes));
    };
    return product;
}

Product ProductRecipes::Written(const std::string& path, const std::string& text) {
    // The text's bytes go through Prebuilt, so its hash stands in for the text in the parameters.
    return Prebuilt(path, {{path, std::vector<std::uint8_t>(text.begin(), text.end())}});
}

Product ProductRecipes::Copy(const std::string& path, const std::string& source) {
    Product product;
    product.name = path;
    product.sources = {source};
    // No parameters are set, so the product is described only by its name and its source.
    product.build = [path, source](ProductContext& context) { context.Write(path, context.ReadSource(source)); };
    return product;
}

Product ProductRecipes::XmlCopy(const std::string& path, const std::string& source) {
    Product product = Copy(path, source);
    // The parse's result is unused. The text is written exactly as read, and only after the parse
    // has run.
    product.build = [path, source](ProductContext& context) {
        const std::string text = context.ReadSource(source);
        XmlSource::Parse(text, source);
        context.Write(path, text);
    };
    return product;
}

Product ProductRecipes::MergedTexts(const std::string& path, const std::vector<std::string>& sources) {
    Product product;
    product.name = path;
    product.sources = sources;
    product.builderVersion = 2;
    product.build = [path, sources](ProductContext& context) {
        // The byte-order mark is what makes the XML reader take the text as UTF-8.
        std::string merged = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts language=\"english\">";
        // Shared across all sources, so each source's keys are collected alongside those of the
        // sources before it.
        std::map<std::string, std::string> keySources;
        for (const std::string& source : sources) {
            const std::string text = context.ReadSource(source);
            XmlSource::CollectTextKeys(*XmlSource::Parse(text, source), source, keySources);
            // Only the elements inside each source's document element are appended, so the
            // sources' own declarations and root tags are left out.
            merged += DocumentContent(text, source);
        }
        merged += "</texts>\n";
        // The merged text is parsed as a whole before it is written.
        XmlSource::Parse(merged, path);
        context.Write(path, merged);
    };
    return product;
}

}  // namespace Content
