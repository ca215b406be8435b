/*
 * Runs DataLint over the built data set and over copies of it with one fault planted. The
 * PlantedFault fixture copies the set into a temporary folder, Plant overwrites one file there,
 * and Lint runs the whole lint with an optional byte limit. Parameterised suites cover single-file
 * faults and unresolved GUI names. They also cover resource-list entries, layouts missing
 * controls, and hint boxes reaching beside their art. GuiData first adds a small GUI whose names
 * all resolve, so each fault test sees only its own problem. Most expectations match by prefix or
 * substring, so the lint's message tails can change freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/FontFileWriter.h"
#include "content/MaterialPresets.h"
#include "content/ModelShapes.h"
#include "content/OggVorbisWriter.h"
#include "content/ParticleFileWriter.h"
#include "content/ParticlePresets.h"
#include "content/PictureEncoder.h"
#include "tests/content/lint/DataLint.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using contentlint::DataLint;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
namespace fs = std::filesystem;

// The data set the test run built once (make_data's CTest fixture).
fs::path BuiltDataSet() { return MORVANE_DATA_SET_FOLDER; }

// Copies the writers' bytes one for one into a string so they can be planted as file content.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The assertion stops early with a clear message when the data set was never built, instead of
// reporting lint failures.
TEST(DataLint, TheBuiltDataSetPasses) {
    ASSERT_TRUE(fs::is_directory(BuiltDataSet())) << "make_data has not built " << BuiltDataSet();
    EXPECT_THAT(DataLint(BuiltDataSet()).Run(), IsEmpty());
}

// A copy of the built data set with one fault planted: the lint names the file.
class PlantedFault : public testing::Test {
protected:
    // Each test gets its own copy, so faults planted by one test never reach another.
    PlantedFault() {
        fs::copy(BuiltDataSet(), Data(), fs::copy_options::recursive);
    }
    fs::path Data() const { return folder_.Path() / "data"; }
    // Paths are written with forward slashes, while the lint names files with backslashes, as the
    // expectations show.
    void Plant(const std::string& file, const std::string& bytes) const { folder_.WriteFile("data/" + file, bytes); }
    // Defaults to the real limit; only the size test passes a smaller one.
    std::vector<std::string> Lint(std::uint64_t maxBytes = DataLint::kMaxBytes) const {
        return DataLint(Data(), maxBytes).Run();
    }

    testsupport::TempFolder folder_;
};

// Every byte is 255, so all four channels, alpha included, are full.
Content::Picture Opaque(int width, int height) {
    Content::Picture picture(width, height);
    std::fill(picture.rgba.begin(), picture.rgba.end(), 255);
    return picture;
}

// A kind of fault planted in files of the copy, or by removing files from it.
struct FileFault {
    // Pairs of a data-relative path and the bytes to write there.
    std::vector<std::pair<std::string, std::string>> files;
    // The expected start of one reported line.
    std::string problem;
    // Files deleted from the copy after the planting, for faults that are an absence.
    std::vector<std::string> removed = {};
};

// A function rather than a constant array because the bytes come from writers. It is called once
// for the suite's size and again in each test, rebuilding the whole list every time.
std::vector<FileFault> FileFaults() {
    using Content::ShaderFileWriter;
    // A sound model and material, reused whole or cut short. The cut copies (first 20 or 30 bytes)
    // are unreadable, so only the file prefix of their problem is pinned.
    const std::string quad = Text(Content::ModelFileWriter::Build(Content::ModelShapes::UnitQuad()));
    const std::string srf = Text(ShaderFileWriter::Build(Content::MaterialPresets::Single("common\\empty")));
    // An entry with no files and one removal checks that a font without its picture is named.
    return {
        {{{"common/empty.png", "not a picture"}}, "common\\empty.png: "},
        {{{"common/empty.png", Text(Content::PictureEncoder::Png(Opaque(12, 8)))}},
         "common\\empty.png: picture of 12x8: sides must be powers of two"},
        {{{"console/console.png", Text(Content::PictureEncoder::Png(Opaque(2048, 1)))}},
         "console\\console.png: picture of 2048x1"},
        {{{"fx/quad.mdl", quad}, {"fx/quad.srf", Text(ShaderFileWriter::Build(Content::MaterialPresets::Single("fx\\none")))}},
         "fx\\quad.srf: stage 0 texture \"fx\\none\" not found"},
        {{{"fx/quad.mdl", quad}}, "fx\\quad.mdl: no material fx\\quad.srf"},
        {{{"fx/screen.mdl", Text(Content::ModelFileWriter::Build(Content::ModelShapes::Quad({0, 0, 800, 600})))},
          {"fx/screen.srf", Text(ShaderFileWriter::Build(Content::MaterialPresets::Single("fx\\screen")))},
          {"fx/screen.png", Text(Content::PictureEncoder::Png(Opaque(1024, 1024)))}},
         "fx\\screen.mdl: draws the 1024x1024 picture fx\\screen.png over 800x600 units at 1.33 texels a pixel"},
        // A window's body narrower than its picture, and a frame growing to rest at that size.
        {{{"fx/body.mdl", Text(Content::ModelFileWriter::Build(Content::ModelShapes::Quad({224, 40, 352, 448})))},
          {"fx/body.srf", Text(ShaderFileWriter::Build(Content::MaterialPresets::Single("fx\\body")))},
          {"fx/body.png", Text(Content::PictureEncoder::Png(Opaque(512, 512)))}},
         "fx\\body.mdl: draws the 512x512 picture fx\\body.png over 352x448 units at 1.14 texels a pixel"},
        {{{"fx/frame.mdl", Text(Content::ModelFileWriter::Build(Content::ModelShapes::Path(
                               480, 280, {{0, 400, 300, 0.2f}, {10, 400, 300, 1.0f}}, 24.0f)))},
          {"fx/frame.srf", Text(ShaderFileWriter::Build(Content::MaterialPresets::Single("fx\\frame")))},
          {"fx/frame.png", Text(Content::PictureEncoder::Png(Opaque(512, 512)))}},
         "fx\\frame.mdl: draws the 512x512 picture fx\\frame.png over 480x280 units at 1.43 texels a pixel"},
        {{{"fx/quad.mdl", quad.substr(0, 20)}, {"fx/quad.srf", srf}}, "fx\\quad.mdl: "},
        {{{"fx/quad.mdl", quad}, {"fx/quad.srf", srf.substr(0, 30)}}, "fx\\quad.srf: "},
        {{{"fx/burst.psf", "VTPSF"}, {"fx/burst.srf", srf}}, "fx\\burst.psf: "},
        {{{"audio/beep.ogg",
           Text(Content::OggVorbisWriter::Encode(std::vector<std::int16_t>(4410, 0), 1, 44100))}},
         "audio\\beep.ogg: sound at 44100 Hz, not 22050 Hz"},
        {{{"audio/beep.ogg", "OggS broken"}}, "audio\\beep.ogg: "},
        {{{"ui/stray.png", Text(Content::PictureEncoder::Png(Opaque(4, 4)))}}, "ui\\stray.png: nothing refers to this file"},
        {{{"notes.txt", "hello"}}, "notes.txt: no reader for files of this kind"},
        {{{"fonts/common/font.fnt", "VTFNT"}}, "fonts\\common\\font.fnt: "},
        {{{"levels/levels.xml", "<levels><stage></levels>"}}, "levels\\levels.xml: XML format error"},
        {{{"texts/texts.xml", "<texts><a text='1'/><b><c text='2'/></b><a text='3'/></texts>"}},
         "texts\\texts.xml: text key \"a\" is also defined in texts\\texts.xml"},
        {{}, "fonts\\console\\font.fnt: no fonts\\console\\font picture beside it", {"fonts/console/font.tga"}},
    };
}

// Each kind of fault runs the whole lint over a copy of its own: one test each.
class PlantedFileFault : public PlantedFault, public testing::WithParamInterface<std::size_t> {};

TEST_P(PlantedFileFault, IsNamedWithItsFile) {
    // Taken by value, since the list returned by the call is a temporary.
    const FileFault fault = FileFaults().at(GetParam());
    SCOPED_TRACE(fault.problem);
    for (const auto& [file, bytes] : fault.files) Plant(file, bytes);
    // Removal comes after planting, so an entry can remove a file without planting any.
    for (const std::string& file : fault.removed) fs::remove(Data() / file);
    EXPECT_THAT(Lint(), Contains(StartsWith(fault.problem)));
}

// One test per index, so adding an entry to FileFaults adds a test with no change here.
INSTANTIATE_TEST_SUITE_P(EachKind, PlantedFileFault, testing::Range<std::size_t>(0, FileFaults().size()),
                         testsupport::CaseName<std::size_t>);

TEST_F(PlantedFault, AFontWithACharacterTwiceIsNamed) {
    // Two identical records with code 'A' make the font hold the same character twice. The
    // expected line is exactly the text the font loader reports.
    Content::FontFileWriter::Record glyph;
    glyph.code = u'A';
    glyph.w = glyph.h = glyph.width = 1.0f;
    Plant("fonts/console/font.fnt", Text(Content::FontFileWriter::Build({glyph, glyph})));
    EXPECT_THAT(Lint(), Contains("fonts\\console\\font.fnt: Error: (GUIFont::GUIFont): Dublicated character!"));
}

// A small GUI on top of the built data set whose every name resolves: a resource list
// with a model and a shader below "ui/", a fader list, a template lent to a window, and
// a text label naming a font and text keys.
class GuiData : public PlantedFault {
protected:
    // The picture, material and model are planted before the list entry that names them, and the
    // fader list and template before the window that uses them, so every name resolves.
    GuiData() {
        Plant("ui/frame.mdl", Text(Content::ModelFileWriter::Build(Content::ModelShapes::UnitQuad())));
        Plant("ui/frame.srf", Text(Content::ShaderFileWriter::Build(Content::MaterialPresets::Single("ui\\frame_picture"))));
        Plant("ui/frame_picture.png", Text(Content::PictureEncoder::Png(Opaque(4, 4))));
        // The ui element goes inside the existing list, next to its current entries.
        AddToList("ui/resources_basic.xml", "<ui><model name='frame' file_name='frame.mdl'/>"
                  "<shader name='frame_look' texture_name='frame_picture' alpha_blend='1'/></ui>");
        Plant("ui/windows/test_faders.xml", "<faders><fader name='fade_in' show_speed='2'/></faders>");
        Plant("ui/windows/look.xml", "<window name='look' shader='frame_look'/>");
        // The text mixes a "[u]" prefix, a quoted literal and a key twice. The baseline test
        // expects it to resolve without a problem.
        PlantWindow("<window name='window_test' model='frame' fader='fade_in' template='look'>"
                    "<text_label name='title' font='common' text=\"[u]game_title+' - '+game_title\"/></window>");
    }
    // Overwrites the whole template, so each name fault's bytes replace this baseline window.
    void PlantWindow(const std::string& layout) const { Plant("ui/windows/window_test.xml", layout); }
    // The entries go into one of the data set's own lists, beside what it holds.
    void AddToList(const std::string& path, const std::string& entries) const {
        // The list must contain "</resources>": rfind finds its last occurrence, and inserting at
        // npos would make std::string::insert throw. For example, "<resources>…</resources>"
        // becomes "<resources>…<ui>…</ui></resources>".
        std::ifstream file(Data() / path);
        std::string list((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        list.insert(list.rfind("</resources>"), entries);
        Plant(path, list);
    }
};

// The baseline: the GUI additions alone produce nothing, so the name and list faults below isolate
// one problem each.
TEST_F(GuiData, LoadsWithoutAProblemWhenEveryNameResolves) { EXPECT_THAT(Lint(), IsEmpty()); }

// A layout planted in the window's template and the problem the lint names for it.
struct Planted {
    std::string bytes;
    std::string problem;
};

// Lets gtest print a parameter by the problem it expects.
void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.problem; }

// A name of the window's template that does not resolve, one test each.
class GuiNameFault : public GuiData, public testing::WithParamInterface<Planted> {};

// Models and shaders resolve under "ui/" ("frame_" is reported as "ui/frame_"), while faders and
// templates resolve by bare name. In the last entry the text is split on every '+', quotes
// included. That gives game_title, "'a", "b'" and "[fu]common/none", and the three unresolved keys
// are reported without their prefix.
const Planted kUnresolvedNames[] = {
    {"<window name='window_test' model='frame_'/>", "window_test: model \"ui/frame_\" is in no resource list"},
    {"<window name='window_test'><button name='b' animator_model='look'/></window>",
     "window_test/b: model \"ui/look\" is in no resource list"},
    {"<window name='window_test'><scroll name='s' toddler_shader='frame'/></window>",
     "window_test/s: shader \"ui/frame\" is in no resource list"},
    {"<window name='window_test' fader='fade_out'/>", "window_test: fader \"fade_out\" is in no fader list"},
    {"<window name='window_test' template='looks'/>", "window_test: template \"looks\" is no top element"},
    {"<window name='window_test'><edit_box name='e' font='commons'/></window>",
     "window_test/e: font \"commons\" did not load"},
    {"<window name='window_test'><text_label name='t' text=\"game_title+'a+b'+[fu]common/none\"/></window>",
     "window_test/t: text key \"'a\", \"b'\", \"common/none\" not in the text table"},
};

TEST_P(GuiNameFault, IsNamedWithItsTemplate) {
    SCOPED_TRACE(GetParam().bytes);
    PlantWindow(GetParam().bytes);
    // Each problem is prefixed with the template's own file, written with backslashes.
    EXPECT_THAT(Lint(), Contains("ui\\windows\\window_test.xml: " + GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(EachName, GuiNameFault, testing::ValuesIn(kUnresolvedNames),
                         testsupport::CaseName<Planted>);

// An entry added to a resource list: the lists name files that are present and define
// each key once, one test each.
class GuiListFault : public GuiData, public testing::WithParamInterface<Planted> {};

// In the last entry "frame" is already defined in resources_basic. Because resources_additional
// sorts first, it is read first, so basic's definition is the one reported.
const Planted kListFaults[] = {
    {"<model name='cursor' file_name='cursor.mdl'/>",
     "ui\\resources_additional.xml: model \"cursor\": file \"ui\\cursor.mdl\" not found"},
    {"<particles name='trail' file_name='trail.psf'/>",
     "ui\\resources_additional.xml: particle system \"trail\": file \"ui\\trail.psf\" not found"},
    {"<shader name='glow' texture_name='glow'/>",
     "ui\\resources_additional.xml: shader \"glow\": texture \"ui\\glow\" not found"},
    // The lists are read in the order of their paths.
    {"<ui><model name='frame' file_name='frame.mdl'/></ui>",
     "ui\\resources_basic.xml: model \"ui/frame\" is also defined in ui\\resources_additional.xml"},
};

TEST_P(GuiListFault, IsNamedWithItsList) {
    SCOPED_TRACE(GetParam().bytes);
    // The entry goes into resources_additional, so that list must hold "</resources>".
    AddToList("ui/resources_additional.xml", GetParam().bytes);
    EXPECT_THAT(Lint(), Contains(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(EachEntry, GuiListFault, testing::ValuesIn(kListFaults),
                         testsupport::CaseName<Planted>);

TEST_F(GuiData, WhatTheKeepersLoadLogsIsAProblemNamingTheResource) {
    // Every file is sound on its own, but a particle system is no model.
    Plant("ui/burst.psf", Text(Content::ParticleFileWriter::Build({})));
    Plant("ui/burst.srf", Text(Content::ShaderFileWriter::Build(Content::MaterialPresets::Single("ui\\frame_picture"))));
    AddToList("ui/resources_additional.xml", "<model name='burst' file_name='burst.psf'/>");
    EXPECT_THAT(Lint(), Contains(AllOf(StartsWith("resource lists: "), HasSubstr("ui\\burst.psf"))));
}

TEST_F(GuiData, TexturePackFilesAreReadAsTexturePacks) {
    // Broken bytes in a ".tpf" file must fail through the texture-pack reader. Because a list
    // names the file, it must not also count as unreferenced.
    Plant("ui/pack.tpf", "GFTPF broken");
    Plant("ui/pack.srf", Text(Content::ShaderFileWriter::Build(Content::MaterialPresets::Single("ui\\frame_picture"))));
    AddToList("ui/resources_additional.xml", "<texture_pack name='pack' file_name='pack.tpf'/>");
    const std::vector<std::string> problems = Lint();
    EXPECT_THAT(problems, Contains(StartsWith("ui\\pack.tpf: Failed to read")));
    EXPECT_THAT(problems, Not(Contains(HasSubstr("nothing refers"))));
}

// The layouts the code opens are built over the loaded data set: a control the code
// looks up must be there with its kind, and no text may compose to the missing-key mark.
class UnusableLayout : public PlantedFault, public testing::WithParamInterface<Planted> {};

// Leaves both windows open; each entry adds its own controls and then closes them.
const std::string kExitWindow = "<window name='window_exit'><window name='window'><button name='button_0'/>";
// The fader case pins only the layout prefix, since its line comes from the engine's error or log.
const Planted kUnusableLayouts[] = {
    {kExitWindow + "</window></window>", "window_exit: button \"/window/button_1\" is missing"},
    {kExitWindow + "<text_label name='button_1'/></window></window>", "window_exit: \"/window/button_1\" is no button"},
    {kExitWindow + "<button name='button_1'/><text_label name='text' font='common' text='exit/none'/></window></window>",
     "window_exit: \"window_exit/window/text\" composes \"exit/none\" to ***"},
    {kExitWindow + "<button name='button_1' fader='nowhere'/></window></window>", "window_exit: "},
};

TEST_P(UnusableLayout, IsNamed) {
    SCOPED_TRACE(GetParam().bytes);
    // Overwriting window_exit.xml replaces the template that LayoutLint builds for "window_exit".
    Plant("ui/windows/window_exit.xml", GetParam().bytes);
    EXPECT_THAT(Lint(), Contains(StartsWith(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(EachLayout, UnusableLayout, testing::ValuesIn(kUnusableLayouts),
                         testsupport::CaseName<Planted>);

// The hints' box picture holds its art in part of it: a box whose "uv" reaches elsewhere
// than the art the data builder made is named.
class HintBoxBesideItsArt : public PlantedFault, public testing::WithParamInterface<Planted> {};

// Without a uv the window reaches the whole picture, so "(1, 1)" is reported. The second entry
// prints 0.849609375 as 0.849609. Neither entry pins the art's numbers.
const Planted kHintBoxesBesideTheirArt[] = {
    {"<window name='window_tutorial'><window name='window' shader='skin/hint_box' size='340 140'/></window>",
     "window_tutorial: \"window_tutorial/window\" reaches (1, 1) into ui\\skin\\hint_box, whose art reaches ("},
    {"<window name='window_tutorial'><window name='window' shader='skin/hint_box' uv='0.849609375 0.9' "
     "size='340 140'/></window>",
     "window_tutorial: \"window_tutorial/window\" reaches (0.849609, 0.9) into ui\\skin\\hint_box, whose art "
     "reaches ("},
};

TEST_P(HintBoxBesideItsArt, IsNamed) {
    SCOPED_TRACE(GetParam().bytes);
    Plant("ui/windows/window_tutorial.xml", GetParam().bytes);
    EXPECT_THAT(Lint(), Contains(StartsWith(GetParam().problem)));
}

INSTANTIATE_TEST_SUITE_P(EachReach, HintBoxBesideItsArt, testing::ValuesIn(kHintBoxesBesideTheirArt),
                         testsupport::CaseName<Planted>);

TEST_F(PlantedFault, ATextKeyTheCodeNamesMustBeInTheTable) {
    // The table now holds only game_title, so every other key the code names is missing. The test
    // checks the line for "common/back".
    Plant("texts/texts.xml", "<texts language='english'><game_title text='Cafe'/></texts>");
    EXPECT_THAT(Lint(), Contains("texts\\texts.xml: text key \"common/back\" that the code names is missing"));
}

// A background answers a missing layer resource with an empty default: the lint names it.
TEST_F(PlantedFault, ABackgroundLayerWhoseResourceIsInNoListIsNamed) {
    // The layer names join resources_prefix: "nothing" becomes "ui/background/nothing", and the
    // particles' animator_model "nowhere" is checked as the model "ui/background/nowhere".
    // sky_layer is expected to raise nothing.
    Plant("ui/background/background.xml", "<background resources_prefix='ui/background'><model name='sky_layer'/>"
                                          "<model name='nothing'/><particles name='steam' animator_model='nowhere'/>"
                                          "</background>");
    const std::string file = "ui\\background\\background.xml: ";
    EXPECT_THAT(Lint(), AllOf(Contains(file + "layer \"nothing\": model \"ui/background/nothing\" is in no resource list"),
                              Contains(file + "layer \"steam\": model \"ui/background/nowhere\" is in no resource list"),
                              Not(Contains(HasSubstr("sky_layer")))));
}

TEST_F(PlantedFault, LicenceNoticesNeedNoReferenceAndNoReader) {
    // Unlike "notes.txt", which has no reader, a licence notice is accepted with no reference to
    // it.
    Plant("fonts/common/licence.txt", "Free to use.");
    EXPECT_THAT(Lint(), IsEmpty());
}

TEST_F(PlantedFault, AFolderOverTheLimitIsNamed) {
    // The built set is far larger than 100 bytes, so the limit line must appear, naming the limit.
    EXPECT_THAT(Lint(100), Contains(AllOf(StartsWith("data folder: "), HasSubstr("more than 100"))));
}

}  // namespace
