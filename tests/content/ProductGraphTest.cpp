/*
 * Tests of the product graph. The fixture writes SVG, template and score sources into a temporary
 * source folder, and each test declares products over them through the recipes. It builds them
 * into a data folder beside the sources, then checks the written files, the run's summary and the
 * progress text. The tests cover byte-identical output for any job count, rebuilding only what
 * changed, removing files of products no longer declared, refusing paths outside the data folder,
 * and failures named by their source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "content/FontGenerator.h"
#include "content/MaterialPresets.h"
#include "content/ModelShapes.h"
#include "content/PictureEncoder.h"
#include "content/ProductGraph.h"
#include "content/ProductRecipes.h"
#include "content/SheetBuilder.h"
#include "content/SvgRasteriser.h"
#include "content/SvgTemplate.h"
#include "engine/kernel/Error.h"
#include "tests/content/ContentTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using Content::ProductGraph;
using Content::ProductRecipes;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

// Turns encoder bytes into a string so they compare directly with file contents, which ReadFile
// returns as strings.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A source folder and a data folder beside it, and a small data set of every kind of
// product over the sources.
class ProductGraphTest : public testing::Test {
protected:
    // spin.svg holds a ${t} parameter that only the sheet recipe fills, so building it as a plain
    // picture would fail; beep.score is a one-tone sound description.
    ProductGraphTest() {
        folder_.WriteFile("src/art/dot.svg", contenttest::Svg(16, 16, "<circle cx='8' cy='8' r='6' fill='#c04020'/>"));
        folder_.WriteFile("src/art/bar.svg", contenttest::Svg(32, 8, "<rect width='32' height='8' fill='#2040c0'/>"));
        folder_.WriteFile("src/art/spin.svg",
                          contenttest::Svg(16, 16, "<rect x='4' y='4' width='8' height='8' fill='#208040' "
                                                   "transform='rotate(${t} 8 8)'/>"));
        folder_.WriteFile("src/sounds/beep.score", "sound length=0.2\ntone for=0.1 from=660 to=880\n");
    }

    // Five products, the count the progress and summary tests expect; without the bar the same
    // data set loses exactly the two bar files, which the removal test relies on.
    ProductGraph Graph(bool withBar = true) const {
        ProductGraph graph(folder_.Path() / "src");
        graph.Add(ProductRecipes::SvgPicture("art\\dot", "art/dot.svg", 16, 16));
        if (withBar) graph.Add(ProductRecipes::SvgPicture("art\\bar", "art/bar.svg", 32, 8, ProductRecipes::Format::JpegWithAlpha));
        graph.Add(ProductRecipes::SvgSheet("art\\spin", "art/spin.svg", 16, 16, {"t", 0, 90, 6, 12.0f}));
        graph.Add(ProductRecipes::Sound("audio\\beep.ogg", "sounds/beep.score"));
        graph.Add(ProductRecipes::Model("models\\quad", Content::ModelShapes::UnitQuad(),
                                        Content::MaterialPresets::Single("art\\dot")));
        return graph;
    }

    // Builds a copy so the const graph handed in can be built again. lines_ keeps only this run's
    // progress text. A separate data name gives each build its own output folder and manifest.
    ProductGraph::Summary Build(const ProductGraph& graph, unsigned jobs = 2, const std::string& data = "data") {
        ProductGraph copy = graph;
        std::ostringstream out;
        ProductGraph::Options options;
        options.jobs = jobs;
        options.out = &out;
        ProductGraph::Summary summary = copy.Build(folder_.Path() / data, options);
        lines_ = out.str();
        return summary;
    }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> Files(const std::string& data = "data") const {
        // Keys are paths relative to the data folder, values are read through the temporary folder
        // by a path relative to its root.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path() / data))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder_.Path() / data).string()] =
                    folder_.ReadFile(fs::relative(entry.path(), folder_.Path()).string());
        return files;
    }

    std::map<std::string, fs::file_time_type> Times() const {
        // Directories are included as well as files, so a rebuilt or recreated folder also shows
        // as a changed time.
        std::map<std::string, fs::file_time_type> times;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path() / "data"))
            times[entry.path().string()] = fs::last_write_time(entry.path());
        return times;
    }

    testsupport::TempFolder folder_;
    std::string lines_;
};

// The five products write eight files, since some recipes write more than one. A single job and
// four jobs must give identical names and bytes.
TEST_F(ProductGraphTest, OneJobAndFourJobsWriteTheSameBytes) {
    EXPECT_TRUE(Build(Graph(), 1, "one").Succeeded());
    EXPECT_TRUE(Build(Graph(), 4, "four").Succeeded());
    const auto one = Files("one");
    EXPECT_EQ(8u, one.size());
    EXPECT_EQ(one, Files("four"));
    EXPECT_TRUE(one.count("art/bar_alpha.jpg"));
    EXPECT_TRUE(one.count("art/spin.srf"));
    EXPECT_TRUE(one.count("models/quad.srf"));
}

// Only products that are built print a line, so an empty lines_ together with unchanged times
// means nothing was written or touched.
TEST_F(ProductGraphTest, ASecondRunRebuildsNothingAndTouchesNoFile) {
    ASSERT_EQ(5u, Build(Graph()).built);
    EXPECT_THAT(lines_, HasSubstr("] audio\\beep.ogg "));
    const auto times = Times();
    const ProductGraph::Summary again = Build(Graph());
    EXPECT_EQ(0u, again.built);
    EXPECT_EQ(5u, again.reused);
    EXPECT_EQ("", lines_);
    EXPECT_EQ(times, Times());
    // The manifest lies beside the data folder, never in it.
    EXPECT_TRUE(fs::exists(folder_.Path() / "data.manifest"));
    EXPECT_FALSE(Files().count("data.manifest"));
}

// Only the sheet reads spin.svg. Its timing entry carries the output name "art\spin.png", not the
// declared name.
TEST_F(ProductGraphTest, EditingASourceRebuildsExactlyItsProducts) {
    Build(Graph());
    folder_.WriteFile("src/art/spin.svg", contenttest::Svg(16, 16, "<rect x='2' y='2' width='12' height='12' "
                                                                   "fill='#208040' transform='rotate(${t} 8 8)'/>"));
    const ProductGraph::Summary summary = Build(Graph());
    EXPECT_EQ(1u, summary.built);
    ASSERT_EQ(1u, summary.timings.size());
    EXPECT_EQ("art\\spin.png", summary.timings[0].product);
}

// A missing output makes its product stale even though its source and parameters did not change.
TEST_F(ProductGraphTest, AFileDeletedByHandIsMadeAgain) {
    Build(Graph());
    fs::remove(folder_.Path() / "data/art/bar_alpha.jpg");
    EXPECT_EQ(1u, Build(Graph()).built);
    EXPECT_TRUE(fs::exists(folder_.Path() / "data/art/bar_alpha.jpg"));
}

// removed counts files: the bar's two outputs. mine.txt was never recorded in the manifest, so it
// stays.
TEST_F(ProductGraphTest, AProductNoLongerDeclaredHasItsFilesRemovedButNoOtherFile) {
    Build(Graph());
    folder_.WriteFile("data/art/mine.txt", "not the builder's");
    const ProductGraph::Summary summary = Build(Graph(false));
    EXPECT_EQ(2u, summary.removed);
    EXPECT_FALSE(fs::exists(folder_.Path() / "data/art/bar.jpg"));
    EXPECT_FALSE(fs::exists(folder_.Path() / "data/art/bar_alpha.jpg"));
    EXPECT_TRUE(fs::exists(folder_.Path() / "data/art/mine.txt"));
    EXPECT_TRUE(fs::exists(folder_.Path() / "data/art/dot.png"));
}

// The hand-written manifest lists outputs reaching out of the data folder through "..". Neither
// the undeclared "old" record nor the current product's record may delete that file. The second
// build finding nothing to do shows the first run replaced the bad record.
TEST_F(ProductGraphTest, AManifestLineOutsideTheDataFolderIsNotFollowed) {
    folder_.WriteFile("precious.txt", "keep");
    // An old product, and a current one whose record was tampered with.
    folder_.WriteFile("data.manifest", "make_data manifest 1\nproduct 0 old\noutput 4 0 ..\\precious.txt\n"
                                       "product 0 art\\dot.png\noutput 4 0 ..\\precious.txt\n");
    EXPECT_TRUE(Build(Graph()).Succeeded());
    EXPECT_EQ("keep", folder_.ReadFile("precious.txt"));
    EXPECT_EQ(0u, Build(Graph()).built);
}

// Only the dot remains declared, so the audio and models folders lose their last file and are
// removed, while the data folder itself is kept.
TEST_F(ProductGraphTest, EmptiedFoldersGoWithTheirLastFile) {
    Build(Graph());
    ProductGraph graph(folder_.Path() / "src");
    graph.Add(ProductRecipes::SvgPicture("art\\dot", "art/dot.svg", 16, 16));
    Build(graph);
    EXPECT_FALSE(fs::exists(folder_.Path() / "data/audio"));
    EXPECT_FALSE(fs::exists(folder_.Path() / "data/models"));
    EXPECT_TRUE(fs::exists(folder_.Path() / "data"));
}

// A product is built again when its parameters change, so every option that changes a
// font's files has to show in them.
TEST(ProductRecipesTest, EveryFontOptionShowsInTheProductsParameters) {
    using Options = Content::FontGenerator::Options;
    // Each entry changes one option away from the defaults. Any option missing from the parameters
    // string would leave a changed font unbuilt.
    const std::vector<std::pair<const char*, void (*)(Options&)>> changes = {
        {"pixel size", [](Options& o) { o.pixelSize = 20; }},
        {"monospace", [](Options& o) { o.monospace = true; }},
        {"mip maps", [](Options& o) { o.mipMaps = true; }},
        {"fill", [](Options& o) { o.fill = 0x102030; }},
        {"outline", [](Options& o) { o.outline = 2; }},
        {"outline colour", [](Options& o) { o.outlineColour = 0x405060; }},
        {"temporary textures", [](Options& o) { o.temporaryTextures = true; }},
    };
    const std::string plain = ProductRecipes::Font("fonts\\f", Options{}).parameters;
    for (const auto& [name, change] : changes) {
        Options options;
        change(options);
        EXPECT_NE(ProductRecipes::Font("fonts\\f", options).parameters, plain) << name;
    }
}

// Each case breaks one source, builds, then restores the source and builds again into the same
// "broken" folder. Later cases therefore reuse the outputs of earlier ones.
TEST_F(ProductGraphTest, ABrokenSourceFailsNamingItAndTheOthersAreStillBuilt) {
    struct Case {
        std::string file, text, expected;
    };
    for (const Case& c : std::vector<Case>{
             {"src/art/dot.svg", "<svg><rect", "art/dot.svg: not a valid SVG document"},
             {"src/art/dot.svg", contenttest::Svg(16, 16, "<text>A</text>"), "art/dot.svg: holds a text element"},
             {"src/sounds/beep.score", "sound length=0.2\ntone for=x\n", "sounds/beep.score:2: \"for\" is not a number"},
             {"src/art/spin.svg", contenttest::Svg(16, 16, "${u}"), "art/spin.svg: no value for parameter \"u\""},
         }) {
        SCOPED_TRACE(c.expected);
        const std::string saved = folder_.ReadFile(c.file);
        folder_.WriteFile(c.file, c.text);
        // Exactly one product fails, and the four others are either built or, after the first
        // case, reused.
        const ProductGraph::Summary summary = Build(Graph(), 2, "broken");
        ASSERT_EQ(1u, summary.failures.size());
        EXPECT_THAT(summary.failures[0], HasSubstr(c.expected));
        EXPECT_THAT(lines_, HasSubstr("error: "));
        EXPECT_EQ(4u, summary.built + summary.reused);
        folder_.WriteFile(c.file, saved);
        // Mended, the product is built on the next run.
        const ProductGraph::Summary mended = Build(Graph(), 2, "broken");
        EXPECT_TRUE(mended.Succeeded());
        // The restored source makes only the failed product stale, so the mended run builds
        // exactly one.
        EXPECT_EQ(1u, mended.built);
    }
}

TEST_F(ProductGraphTest, AMissingSourceFailsNamingIt) {
    fs::remove(folder_.Path() / "src/art/bar.svg");
    const ProductGraph::Summary summary = Build(Graph());
    // The failure reads product output name, then source path, then the reason.
    EXPECT_THAT(summary.failures, ElementsAre("art\\bar.jpg: art/bar.svg: cannot be read"));
}

// A duplicate name is refused at Add by an exception. An escaping output path is only found while
// building and is reported as a failure, with nothing written outside.
TEST_F(ProductGraphTest, TwoProductsOfOneNameOrOutputsOutsideTheDataFolderAreRefused) {
    ProductGraph graph(folder_.Path() / "src");
    graph.Add(ProductRecipes::SvgPicture("art\\dot", "art/dot.svg", 16, 16));
    EXPECT_THROW(graph.Add(ProductRecipes::SvgPicture("art\\dot", "art/bar.svg", 16, 16)), Vantor::Error);
    graph.Add(ProductRecipes::SvgPicture("..\\escape", "art/dot.svg", 16, 16));
    const ProductGraph::Summary summary = Build(graph);
    EXPECT_THAT(summary.failures, ElementsAre(HasSubstr("output path outside the data folder")));
    EXPECT_FALSE(fs::exists(folder_.Path() / "escape.png"));
}

// Each state's cell carries the state's shade, in the order the "net" shader of a GUI
// resource list counts them; the list describes the grid, so no material is written.
TEST_F(ProductGraphTest, ButtonsAndCheckBoxesLayTheirStatesOutInGrids) {
    // The state index becomes the red channel, so every cell of the sheet differs and a wrong
    // order shows as different bytes.
    const std::string state = contenttest::Svg(8, 8, "<rect width='8' height='8' fill='rgb(${state},0,0)'/>");
    folder_.WriteFile("src/art/state.svg", state);
    ProductGraph graph(folder_.Path() / "src");
    graph.Add(ProductRecipes::SvgButton("ui\\button", "art/state.svg", 8, 8));
    graph.Add(ProductRecipes::SvgCheckBox("ui\\check", "art/state.svg", 8, 8));
    ASSERT_TRUE(Build(graph).Succeeded());
    const auto files = Files();
    struct Case {
        std::string name;
        int states;
        Content::SheetBuilder::Grid grid;
    };
    // The expected sheet is made by rendering each state frame and packing it with the same grid.
    // Button sheets have four states and check box sheets eight.
    for (const Case& c : {Case{"button", 4, Content::SheetBuilder::kButton}, Case{"check", 8, Content::SheetBuilder::kCheckBox}}) {
        std::vector<Content::Picture> frames;
        for (int s = 0; s < c.states; ++s)
            frames.push_back(Content::SvgRasteriser::Render(Content::SvgTemplate::Fill(state, "state", {{"state", s}}),
                                                            "state", 8, 8));
        EXPECT_EQ(files.at("ui/" + c.name + ".png"), Text(Content::PictureEncoder::Png(Content::SheetBuilder::Pack(frames, c.grid))));
        EXPECT_FALSE(files.count("ui/" + c.name + ".srf"));
    }
}

// XML goes through the game's parser before it is copied; the text table's areas may
// not define one key twice.
TEST_F(ProductGraphTest, XmlTheGameWouldRefuseFailsNamingItsSource) {
    struct Case {
        std::string levels, texts, problem;
    };
    // a.xml defines common/back. The cases break levels.xml, break b.xml, define the same key
    // again in b.xml, and finally add a new key that merges cleanly.
    const std::string levels = "<levels><stage><level/></stage></levels>";
    const std::string texts = "<texts language='english'><common><back text='Back'/></common></texts>";
    for (const Case& c : std::vector<Case>{
             {"<levels><stage></level></levels>", "<texts><other text='x'/></texts>", "levels\\levels.xml: xml/levels.xml: XML format error at line 1"},
             {levels, "<texts><common><back text='x'/></texts>", "texts\\texts.xml: texts/b.xml: XML format error"},
             {levels, "<texts><common><back text='Again'/></common></texts>",
              "texts\\texts.xml: texts/b.xml: text key \"common/back\" is also defined in texts/a.xml"},
             {levels, "<texts><common><back_to_menu text='Menu'/></common></texts>", ""},
         }) {
        SCOPED_TRACE(c.problem);
        folder_.WriteFile("src/xml/levels.xml", c.levels);
        folder_.WriteFile("src/texts/a.xml", texts);
        folder_.WriteFile("src/texts/b.xml", c.texts);
        ProductGraph graph(folder_.Path() / "src");
        graph.Add(ProductRecipes::XmlCopy("levels\\levels.xml", "xml/levels.xml"));
        graph.Add(ProductRecipes::MergedTexts("texts\\texts.xml", {"texts/a.xml", "texts/b.xml"}));
        const ProductGraph::Summary summary = Build(graph);
        if (c.problem.empty()) {
            // The merged file keeps the root of the first file, with its attribute rewritten in
            // double quotes, and appends each file's areas in order. Two common elements therefore
            // appear side by side.
            EXPECT_TRUE(summary.Succeeded());
            // The byte-order mark makes the game read the texts as UTF-8.
            EXPECT_EQ("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<texts language=\"english\"><common><back text='Back'/>"
                      "</common><common><back_to_menu text='Menu'/></common></texts>\n",
                      folder_.ReadFile("data/texts/texts.xml"));
        } else {
            // Only the first failure's prefix is checked: product name, then source, then the
            // parser's or merger's message.
            EXPECT_THAT(summary.failures, ElementsAre(StartsWith(c.problem)));
        }
    }
}

// With one job the lines come in counter order. The counter is the text up to and including the
// first ']'.
TEST_F(ProductGraphTest, ProgressLinesCountEveryProduct) {
    Build(Graph(), 1);
    std::istringstream lines(lines_);
    std::vector<std::string> counters;
    for (std::string line; std::getline(lines, line);) counters.push_back(line.substr(0, line.find(']') + 1));
    EXPECT_THAT(counters, ElementsAre("[1/5]", "[2/5]", "[3/5]", "[4/5]", "[5/5]"));
}

}  // namespace
