#include "content/ComicCatalogue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/CharacterPoses.h"
#include "content/ModelShapes.h"
#include "content/PictureEncoder.h"
#include "content/ProductContext.h"
#include "content/ProductRecipes.h"
#include "content/ResourceListText.h"
#include "content/StoryCatalogue.h"
#include "content/SvgComposer.h"
#include "content/SvgRasteriser.h"
#include "content/SvgTemplate.h"

namespace Content {

namespace {

using Rect = ModelShapes::Rect;

constexpr const char* kFolder = "ui\\comics\\introduction\\";
constexpr const char* kKeys = "ui/comics/introduction/";
constexpr const char* kArt = "art/ui/comics/";
constexpr const char* kCharacterSources[] = {"art/ui/characters/girl.svg", "art/ui/characters/owner.svg",
                                             "art/ui/characters/mechanic.svg", "art/ui/characters/worker.svg"};

// Screen rectangles of the comic's tiers (GUI units): a page fills the screen, or its
// top or its bottom half; later pages lie over earlier ones.
constexpr float kMargin = 20;
constexpr float kTopY = 310, kTierHeight = 270, kBottomY = 20;
constexpr float kScreenWidth = 800, kScreenHeight = 600;

// A tier panel's picture covers its cell: the panel with the paper around it out to half
// the gutter to its neighbours, to the middle between the tiers and to the page's border,
// so that a later row hides every bit of the rows under it. The paper and its border are
// those of the page (art/ui/comics/page.svg).
constexpr float kHalfGutter = 5, kTierSplit = 300, kPageBorder = 16;
constexpr const char* kPaper = "#F6E7C8";
constexpr const char* kPageArt = "art/ui/comics/page.svg";

// Free: a picture of the panel's own size (the last page's harbour and its inset).
// Page: a panel alone on its page, whose picture is the whole page with its border, so
// that nothing the page comes over shows round the panel.
// RowGround, SheetGround: the first panel of a page laid over an earlier one, whose
// picture is the page's ground, its top row or both rows, with the panel in its place:
// where the page's other panels are not shown yet (or are changing phase) its paper hides
// the page before. It changes phase at once, so that the page before never shows between
// two phases.
enum class Tier { Top, Bottom, Free, Page, RowGround, SheetGround };

// A panel and the phases it is drawn in (bit n: phase n), from the scene template
// "<art>page<page>_<panel>.svg", which takes the phase as "phase" and "is0" .. "is3".
struct Panel {
    int page, panel;
    Rect rect;
    unsigned phases;
    int height;  // stacking in the layout
    Tier tier;
};

const std::vector<Panel>& Panels() {
    static const std::vector<Panel> panels{
        // Page 0: the journey, four panels over the whole page.
        {0, 0, {kMargin, kTopY, 375, kTierHeight}, 0b11, 5, Tier::Top},
        {0, 1, {405, kTopY, 375, kTierHeight}, 0b11, 5, Tier::Top},
        {0, 2, {kMargin, kBottomY, 375, 280}, 0b11, 5, Tier::Bottom},
        {0, 3, {405, kBottomY, 375, 280}, 0b11, 5, Tier::Bottom},
        // Page 1, top tier, on a ground over both rows that waits for page 2: the
        // arrival; the wide coast panel fades over the others.
        {1, 0, {kMargin, kTopY, 240, kTierHeight}, 0b1111, 6, Tier::SheetGround},
        {1, 1, {kMargin, kTopY, 760, kTierHeight}, 0b0001, 8, Tier::Top},
        {1, 2, {270, kTopY, 260, kTierHeight}, 0b1111, 7, Tier::Top},
        {1, 3, {540, kTopY, 240, kTierHeight}, 0b1111, 7, Tier::Top},
        // Page 2, bottom tier on page 1's ground: inside the café.
        {2, 0, {kMargin, kBottomY, 240, kTierHeight}, 0b111, 7, Tier::Bottom},
        {2, 1, {270, kBottomY, 260, kTierHeight}, 0b111, 7, Tier::Bottom},
        {2, 2, {540, kBottomY, 240, kTierHeight}, 0b111, 7, Tier::Bottom},
        // Page 3, top tier again over page 2's last panels: the evening in the attic.
        {3, 0, {kMargin, kTopY, 180, kTierHeight}, 0b11, 9, Tier::RowGround},
        {3, 1, {210, kTopY, 180, kTierHeight}, 0b11, 10, Tier::Top},
        {3, 2, {400, kTopY, 180, kTierHeight}, 0b10, 10, Tier::Top},
        {3, 3, {590, kTopY, 190, kTierHeight}, 0b11, 10, Tier::Top},
        // Page 4: the first morning, over the whole page.
        {4, 0, {kMargin, kTopY, 375, kTierHeight}, 0b11, 11, Tier::SheetGround},
        {4, 1, {405, kTopY, 375, kTierHeight}, 0b11, 12, Tier::Top},
        {4, 2, {kMargin, kBottomY, 375, 280}, 0b11, 12, Tier::Bottom},
        {4, 3, {405, kBottomY, 375, 280}, 0b11, 12, Tier::Bottom},
        // Page 5: the café opens; the big panel fades away and leaves the harbour.
        {5, 0, {0, 0, 800, 600}, 0b1, 13, Tier::Free},
        {5, 1, {560, 40, 200, 160}, 0b1, 14, Tier::Free},
        {5, 2, {kMargin, kBottomY, 760, 560}, 0b1, 15, Tier::Page},
    };
    return panels;
}

// A comic balloon: the text place of the script and where its tail points (units from
// the picture's left edge), towards a speaker on the left or on the right.
struct ComicBalloon {
    const char* name;
    Rect text;
    double tip;
    bool towardsLeft;
};

constexpr float kBalloonMargin = 16, kBalloonTail = 30;

const ComicBalloon kBalloons[] = {
    {"comics_balloon_160", {209, 401, 207, 85}, 40, true},
    {"comics_balloon_175_0", {161, 243, 206, 86}, 40, true},
    {"comics_balloon_175_1", {335, 394, 252, 105}, 90, true},
    {"comics_balloon_250_0", {219, 423, 254, 105}, 250, false},
    {"comics_balloon_250_1", {539, 235, 206, 85}, 150, false},
    {"comics_balloon_300", {356, 469, 208, 85}, 40, true},
    {"comics_balloon_382", {268, 392, 215, 94}, 40, true},
};

// The desk fills the screen at the size the usual window shows it, in part of its
// picture (its window's "uv" keeps to that part): squeezed into the window, a whole
// picture would make a software renderer blend two mip levels for every pixel of it.
ProductRecipes::WindowArt DeskArt() {
    return ProductRecipes::ArtAtWindowSize(kScreenWidth, kScreenHeight, SvgRasteriser::kMaxSide);
}

int PowerOfTwo(double units) {
    int side = 1;
    while (side < units * 1.28) side *= 2;
    return std::min(side, SvgRasteriser::kMaxSide);
}

std::string Number(double value) { return SvgTemplate::Format(value); }

std::string Place(const Rect& rect) {
    return "position=\"" + Number(rect.x) + " " + Number(rect.y) + "\" size=\"" + Number(rect.width) + " " +
           Number(rect.height) + "\"";
}

bool IsGround(Tier tier) { return tier == Tier::RowGround || tier == Tier::SheetGround; }

Rect Cell(const Panel& panel) {
    if (panel.tier == Tier::Free) return panel.rect;
    if (panel.tier == Tier::Page) return {0, 0, kScreenWidth, kScreenHeight};
    const float inside = kScreenWidth - 2 * kPageBorder;
    if (panel.tier == Tier::RowGround) return {kPageBorder, kTierSplit, inside, kScreenHeight - kPageBorder - kTierSplit};
    if (panel.tier == Tier::SheetGround) return {kPageBorder, kPageBorder, inside, kScreenHeight - 2 * kPageBorder};
    const float left = std::max(panel.rect.x - kHalfGutter, kPageBorder);
    const float right = std::min(panel.rect.x + panel.rect.width + kHalfGutter, kScreenWidth - kPageBorder);
    const float bottom = panel.tier == Tier::Top ? kTierSplit : kPageBorder;
    const float top = panel.tier == Tier::Top ? kScreenHeight - kPageBorder : kTierSplit;
    return {left, bottom, right - left, top - bottom};
}

// The composed scene at the panel's place in its cell, over the backdrop (a drawing of
// the cell's size); the scene keeps its own viewport, so that nothing of it reaches past
// the panel.
std::string OnBackdrop(const std::string& backdrop, const std::string& scene, const std::string& sceneName,
                       const Rect& panel, const Rect& cell) {
    const std::string width = Number(cell.width), height = Number(cell.height);
    const std::string panelWidth = Number(panel.width), panelHeight = Number(panel.height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\" preserveAspectRatio=\"none\">" + backdrop +
           "<svg x=\"" + Number(panel.x - cell.x) + "\" y=\"" +
           Number(cell.y + cell.height - panel.y - panel.height) + "\" width=\"" + panelWidth + "\" height=\"" +
           panelHeight + "\" viewBox=\"0 0 " + panelWidth + " " + panelHeight + "\" preserveAspectRatio=\"none\">" +
           SvgComposer::Drawing(scene, sceneName) + "</svg></svg>";
}

std::string PanelName(const Panel& panel, int phase) {
    return "comics_frame_" + std::to_string(panel.page) + "_" + std::to_string(panel.panel) + "_anim_" +
           std::to_string(phase);
}

// What lies round the panel in its picture: the page's own art on a page of its own
// (whose viewport is the screen's, as the cell's is), else the paper.
std::string Backdrop(Tier tier, const Rect& cell, const ProductContext& context) {
    if (tier == Tier::Page) return SvgComposer::Drawing(context.ReadSource(kPageArt), kPageArt);
    return "<rect width=\"" + Number(cell.width) + "\" height=\"" + Number(cell.height) + "\" fill=\"" + kPaper +
           "\"/>";
}

// One panel's picture: the scene filled for the phase, with the characters placed, on
// the backdrop of its cell.
Product PanelPicture(const Panel& panel, int phase) {
    const std::string name = PanelName(panel, phase);
    const std::string scene = kArt + std::string("page") + std::to_string(panel.page) + "_" + std::to_string(panel.panel) +
                              ".svg";
    const Rect cell = Cell(panel);
    const int width = PowerOfTwo(cell.width), height = PowerOfTwo(cell.height);
    const SvgTemplate::Parameters parameters{
        {"phase", phase},          {"is0", phase == 0},        {"is1", phase == 1},
        {"is2", phase == 2},       {"is3", phase == 3},        {"w", panel.rect.width},
        {"h", panel.rect.height},  {"w3", panel.rect.width - 3}, {"h3", panel.rect.height - 3}};
    Product product;
    product.name = kFolder + name + ".jpg";
    product.sources = {scene};
    for (const char* source : kCharacterSources) product.sources.push_back(source);
    if (panel.tier == Tier::Page) product.sources.push_back(kPageArt);
    product.parameters = "panel " + std::to_string(width) + "x" + std::to_string(height) + " " + Place(panel.rect) +
                         " cell " + Place(cell);
    for (const auto& [key, value] : parameters) product.parameters += " " + key + "=" + Number(value);
    // The poses' values come from the code, not from a source.
    for (const CharacterPoses::Pose& pose : CharacterPoses::All()) {
        product.parameters += " " + pose.name;
        for (const auto& [key, value] : pose.parameters) product.parameters += " " + key + "=" + Number(value);
    }
    product.build = [name, scene, tier = panel.tier, rect = panel.rect, cell, width, height,
                     parameters](ProductContext& context) {
        const std::string filled = SvgTemplate::Fill(context.ReadSource(scene), scene, parameters);
        const std::string composed =
            SvgComposer::Compose(filled, scene, [&](const std::string& source) { return context.ReadSource(source); });
        const std::string picture = OnBackdrop(Backdrop(tier, cell, context), composed, scene, rect, cell);
        context.Write(kFolder + name + ".jpg",
                      PictureEncoder::Jpeg(SvgRasteriser::Render(picture, scene, width, height)));
    };
    return product;
}

void AddPictures(ProductGraph& graph, ResourceListText& list) {
    using Format = ProductRecipes::Format;
    const struct {
        const char* name;
        int width, height;
        Format format;
    } still[] = {{"page", 1024, 1024, Format::Jpeg}, {"paper", 512, 512, Format::Png},
                 {"photo", 512, 256, Format::Png},  {"clip", 64, 128, Format::Png}};
    const ProductRecipes::WindowArt desk = DeskArt();
    graph.Add(ProductRecipes::SvgPicturePart(kFolder + std::string("desk"), kArt + std::string("desk.svg"),
                                             desk.picture.width, desk.picture.height, desk.art, Format::Jpeg));
    list.Shader(kKeys + std::string("desk"), "comics\\introduction\\desk");
    for (const auto& picture : still) {
        graph.Add(ProductRecipes::SvgPicture(kFolder + std::string(picture.name), kArt + std::string(picture.name) + ".svg",
                                             picture.width, picture.height, picture.format));
        list.Shader(kKeys + std::string(picture.name), "comics\\introduction\\" + std::string(picture.name));
    }
    for (const Panel& panel : Panels())
        for (int phase = 0; phase < 4; ++phase)
            if (panel.phases & (1u << phase)) {
                graph.Add(PanelPicture(panel, phase));
                list.Shader(kKeys + PanelName(panel, phase), "comics\\introduction\\" + PanelName(panel, phase));
            }
    for (const ComicBalloon& balloon : kBalloons) {
        const double width = balloon.text.width + 2 * kBalloonMargin;
        const double height = balloon.text.height + 2 * kBalloonMargin + kBalloonTail;
        graph.Add(ProductRecipes::SvgPicture(kFolder + std::string(balloon.name), StoryCatalogue::kBalloonArt, 512, 256,
                                             Format::Png,
                                             StoryCatalogue::BalloonShape(width, height, kBalloonTail, balloon.tip,
                                                                          balloon.towardsLeft)));
        list.Shader(kKeys + std::string(balloon.name), "comics\\introduction\\" + std::string(balloon.name));
    }
}

// Controls the script only shows, hides and removes fade in and out by their faders.
std::string Layout() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<window name=\"window_introduction\" position=\"0 0\" size=\"800 600\">\n"
                      "  <window name=\"stage\" position=\"0 0\" size=\"800 600\" />\n";
    // A window without a fader shows at once.
    const auto window = [&](const std::string& name, const std::string& shader, const Rect& rect, int height,
                            const std::string& fader, const std::string& extra = "") {
        xml += "  <window name=\"" + name + "\" shader=\"" + shader + "\" " + Place(rect) + " height=\"" +
               std::to_string(height) + "\" " + (fader.empty() ? "" : "fader=\"" + fader + "\" ") + extra + "/>\n";
    };
    const auto text = [&](const std::string& name, const std::string& key, const Rect& rect, const std::string& font,
                          const std::string& extra) {
        xml += "  <text_label name=\"" + name + "\" text=\"" + key + "\" " + Place(rect) + " height=\"4\" font=\"" +
               font + "\" alignment_h=\"center\" alignment_v=\"center\" multiline=\"1\" auto_font_size=\"1\" " +
               "fader=\"comic\" " + extra + "/>\n";
    };
    const std::string comics = "comics/introduction/";
    const ProductRecipes::WindowArt desk = DeskArt();
    window("comics_background_0", comics + "desk", {0, 0, kScreenWidth, kScreenHeight}, 1, "comic",
           "uv=\"" + Number(desk.u) + " " + Number(desk.v) + "\" ");
    // The letter lies over the photo's corner, and the clip holds both.
    window("comics_photo", comics + "photo", {60, 300, 280, 180}, 2, "comic");
    window("comics_paper", comics + "paper", {330, 60, 400, 480}, 3, "comic");
    window("comics_clip", comics + "clip", {360, 470, 40, 80}, 4, "comic");
    text("comics_text_0", "introduction/letter_heading", {370, 430, 320, 60}, "common_2", "");
    text("comics_text_1", "introduction/letter_body", {370, 220, 320, 200}, "common_2", "");
    text("comics_text_2", "introduction/letter_signature", {370, 160, 320, 50}, "common_2", "");
    text("comics_accepted", "introduction/accepted", {440, 70, 260, 80}, "tip",
         "font_color=\"0.65 0.24 0.25 1\" angle=\"0.2\" ");
    window("comics_background_1", comics + "page", {0, 0, 800, 600}, 5, "comic");
    for (const Panel& panel : Panels())
        for (int phase = 0; phase < 4; ++phase)
            if (panel.phases & (1u << phase))
                // A page's ground fades in with the page, then changes phase at once.
                window(PanelName(panel, phase), comics + PanelName(panel, phase), Cell(panel), panel.height + 1,
                       IsGround(panel.tier) && phase > 0 ? "" : "comic");
    for (const ComicBalloon& balloon : kBalloons)
        window(balloon.name, comics + balloon.name,
               {balloon.text.x - kBalloonMargin, balloon.text.y - kBalloonMargin - kBalloonTail,
                balloon.text.width + 2 * kBalloonMargin, balloon.text.height + 2 * kBalloonMargin + kBalloonTail},
               20, "comic_quick");
    xml += "  <text_label name=\"comics_balloon_text\" position=\"0 0\" size=\"200 80\" height=\"21\" font=\"common_2\" "
           "alignment_h=\"center\" alignment_v=\"center\" multiline=\"1\" auto_font_size=\"1\" fader=\"comic_quick\" />\n";
    window("comics_mouse", "skin/mouse_left", {0, 0, 32, 32}, 21, "comic_quick");
    return xml + "</window>\n";
}

}  // namespace

void ComicCatalogue::AddTo(ProductGraph& graph) {
    // The comic is read once, at the first start: its pictures need not stay.
    ResourceListText list(true);
    AddPictures(graph, list);
    graph.Add(ProductRecipes::Written("ui\\resources_introduction_comics.xml", list.Text()));
    graph.Add(ProductRecipes::Written("ui\\windows\\window_introduction.xml", Layout()));
    graph.Add(ProductRecipes::Written("ui\\windows\\faders_introduction.xml",
                                      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<faders>\n"
                                      "  <fader name=\"comic\" show_speed=\"2\" hide_speed=\"2\" />\n"
                                      "  <fader name=\"comic_quick\" show_speed=\"4\" hide_speed=\"4\" />\n"
                                      "</faders>\n"));
}

}  // namespace Content
