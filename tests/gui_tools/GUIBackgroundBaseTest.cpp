// Reading a background file and making its layers: the orders of the layers by their
// elements' positions (additional ones later), the resource keys from the prefix and
// the names, the elements that make no layer, the animation settings of the attributes,
// and files that cannot be read leaving an empty background that still works.

#include "gui_tools/GUIBackgroundBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/ModelShapes.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/Model.h"
#include "engine/render/ShaderUser.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "tests/gui_tools/BackgroundTestSupport.h"

namespace {

using Content::ModelShapes;
using GUITools::GUIBackgroundBase;
using GUITools::GUIBackgroundLayer;
using Strings = std::vector<std::string>;

// Builds backgrounds from files the base fixture writes, with models registered in keeper_ under
// the keys the file names. The helpers here add quads and paths, list layer names and reach a
// layer's animation control.
class BackgroundFileTest : public backgroundtest::BackgroundTest {
protected:
    // The frames of the path model and its speed in frames per second.
    static constexpr int kPathFrames = 5;
    // At 2 frames a second the path's 5 frames take 2.5 to play once, the unit the looping test
    // waits in.
    static constexpr float kPathSpeed = 2.0f;

    void AddQuad(const std::string& key) { AddModel(key, ModelShapes::Quad({100, 100, 200, 150})); }
    void AddPath(const std::string& key) {
        // The speed passed here is the one a layer keeps when its element gives no
        // animation_speed.
        AddModel(key, ModelShapes::Path(40, 40, {{0, 100, 100}, {kPathFrames - 1, 500, 300}}, kPathSpeed));
    }

    // Keeps the order of the layers vector, so a comparison shows basic layers first and
    // additional ones appended after them.
    static Strings Names(const GUIBackgroundBase& background) {
        Strings names;
        for (const GUIBackgroundLayer* layer : background.layers) names.push_back(layer->GetName());
        return names;
    }
    // Follows window, model and animation control without checks, so it is called only on layers
    // of a path model the keeper holds.
    static Vantor::AnimationControl& Animation(const GUIBackgroundLayer& layer) {
        return *layer.GetWindow()->GetModel()->GetAnimationControl();
    }
};

// --- orders -----------------------------------------------------------------------------

TEST_F(BackgroundFileTest, LayersTakeTheOrdersOfTheirElementsAndAdditionalOnesComeLater) {
    // All three names resolve, so no lookup error is logged.
    for (const char* key : {"back", "middle", "front"}) AddQuad(key);
    // Orders come from element positions 1 to 3. Middle is marked additional and is left for the
    // second pass.
    WriteBackground("", R"(<model name="back"/><model name="middle" additional="1"/><model name="front"/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    EXPECT_TRUE(background.layers.empty()) << "the base makes no layer itself";
    // The front window's order is the element count plus 3: three elements give 6 here, and four
    // give 7 in the next test.
    EXPECT_EQ(background.GetFrontWindow()->GetOrder(), 3 + 3);

    // Basic creation skips the additional element, but its position still counts, so front gets
    // order 3, not 2.
    background.CreateBasicLayers();
    ASSERT_EQ(Names(background), (Strings{"back", "front"}));
    EXPECT_EQ(Layer(background, "back").GetWindow()->GetOrder(), 1);
    EXPECT_EQ(Layer(background, "front").GetWindow()->GetOrder(), 3);

    background.CreateAdditionalLayers();
    // Additional layers are appended, so the vector is not in order of depth.
    ASSERT_EQ(Names(background), (Strings{"back", "front", "middle"}));
    EXPECT_EQ(Layer(background, "middle").GetWindow()->GetOrder(), 2);

    // Later elements lie in front (more negative depths), the front window before all.
    const float back = Layer(background, "back").GetWindow()->GetDepth();
    const float middle = Layer(background, "middle").GetWindow()->GetDepth();
    const float front = Layer(background, "front").GetWindow()->GetDepth();
    EXPECT_LT(middle, back);
    EXPECT_LT(front, middle);
    EXPECT_LT(background.GetFrontWindow()->GetDepth(), front);
    // Every layer hangs under the layers window, whichever pass made it.
    for (const GUIBackgroundLayer* layer : background.layers)
        EXPECT_EQ(layer->GetWindow()->GetParent(), background.GetLayersWindow());
    EXPECT_EQ(TakeErrors(), Strings{});
}

TEST_F(BackgroundFileTest, ElementsWithoutANameOrOfAnotherKindMakeNoLayerButKeepTheirPlaces) {
    AddQuad("quad");
    // Only the last element makes a layer: the first model has no name attribute, sprite is not a
    // layer kind, and particles has no name. An empty name, unlike a missing one, still makes a
    // layer, as the key test shows.
    WriteBackground("", R"(<model shader="glow"/><sprite name="quad"/><particles/><model name="quad"/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    background.CreateBasicLayers();
    background.CreateAdditionalLayers();
    ASSERT_EQ(Names(background), Strings{"quad"});
    // Skipped elements keep their places, so the quad, being fourth, gets order 4.
    EXPECT_EQ(background.layers[0]->GetWindow()->GetOrder(), 4);
    EXPECT_EQ(background.GetFrontWindow()->GetOrder(), 4 + 3);
    EXPECT_EQ(TakeErrors(), Strings{});
}

// --- resource keys ----------------------------------------------------------------------

TEST_F(BackgroundFileTest, ResourcesAreLookedUpUnderThePrefixAndTheName) {
    // The keeper holds none of them: each lookup logs the key it asked for.
    const auto missing = [](const std::string& kind, const std::string& key) {
        // The DataKeeper error line for a missing key of the given resource kind.
        return "(DataKeeper::Get" + kind + "): There is no \"" + key + "\" resource";
    };
    // Attributes of the background element, one layer element, and the error lines its lookups
    // should log, in order.
    struct Case {
        std::string attributes;
        std::string layer;
        Strings lookups;
    };
    // The prefix is joined to each name with a slash, and no prefix leaves the bare name. A
    // particles element looks up a ParticleSystem before its shader, and an empty name looks up
    // nothing.
    const std::vector<Case> cases = {
        {R"(resources_prefix="room")", R"(<model name="quad" shader="glow" animator_model="path"/>)",
         {missing("Model", "room/quad"), missing("ShaderUser", "room/glow"), missing("Model", "room/path")}},
        {"", R"(<model name="quad" shader="glow" animator_model="path"/>)",
         {missing("Model", "quad"), missing("ShaderUser", "glow"), missing("Model", "path")}},
        {R"(resources_prefix="room")", R"(<particles name="sparks" shader="glow"/>)",
         {missing("ParticleSystem", "room/sparks"), missing("ShaderUser", "room/glow")}},
        {R"(resources_prefix="room")", R"(<model name=""/>)", {}},
    };
    // Each case rewrites the file, builds a fresh background and takes its own errors, so no case
    // sees another's lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes + " " + c.layer);
        WriteBackground(c.attributes, c.layer);
        GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
        background.CreateBasicLayers();
        // A layer is made even when every lookup fails.
        EXPECT_EQ(background.layers.size(), 1u);
        // Lookups run model, then shader, then animator model.
        EXPECT_EQ(TakeErrors(), c.lookups);
    }
}

TEST_F(BackgroundFileTest, AModelLayerShowsACopyOfTheNamedModelInItsMaterialWithBlending) {
    AddQuad("room/quad");
    AddShader("room/glow");
    // The second element, with an empty name, gives a layer whose window has no model.
    WriteBackground(R"(resources_prefix="room")", R"(<model name="quad" shader="glow"/><model name=""/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    background.CreateBasicLayers();
    EXPECT_EQ(TakeErrors(), Strings{});

    const Vantor::Model& model = *Layer(background, "quad").GetWindow()->GetModel();
    // The address differs but the name matches: the layer holds its own copy, not the keeper's
    // model.
    EXPECT_NE(&model, keeper_->GetModel("room/quad")) << "a copy";
    EXPECT_EQ(model.GetName(), keeper_->GetModel("room/quad")->GetName());
    const Vantor::ShaderUser& material = *model.GetShaderUser();
    EXPECT_EQ(material.GetShader(), keeper_->GetShaderUser("room/glow")->GetShader());
    // The layer's material turns blending on, with factor 0 set to SrcAlpha and factor 1 to
    // InvSrcAlpha.
    EXPECT_TRUE(material.GetFlags() & Vantor::ShaderDescriptor::kBlending);
    EXPECT_EQ(material.GetBlendFactor(0), static_cast<int>(Vantor::BlendFactor::SrcAlpha));
    EXPECT_EQ(material.GetBlendFactor(1), static_cast<int>(Vantor::BlendFactor::InvSrcAlpha));
    // Stage 0's frames already play after creation, before any Show.
    EXPECT_TRUE(material.GetAnimationControl(0)->IsPlaying()) << "the stage's frames run";

    EXPECT_EQ(Layer(background, "").GetWindow()->GetModel(), nullptr);
}

// --- animation settings -----------------------------------------------------------------

TEST_F(BackgroundFileTest, TheAnimationSpeedIsTheModelsOwnUnlessGivenAndZeroStopsIt) {
    AddPath("path");
    // Three layers of one path: no speed given, speed 0 and speed 3.5.
    WriteBackground("", R"(<model name="path"/><model name="path" animation_speed="0"/>)"
                        R"(<model name="path" animation_speed="3.5"/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    background.CreateBasicLayers();
    ASSERT_EQ(background.layers.size(), 3u);
    // Without the attribute the layer keeps the model's own kPathSpeed, 2.
    EXPECT_FLOAT_EQ(Animation(*background.layers[0]).GetSpeed(), kPathSpeed);
    EXPECT_FLOAT_EQ(Animation(*background.layers[1]).GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(Animation(*background.layers[2]).GetSpeed(), 3.5f);

    // Positions are read after showing and again after 0.3 of running; only the layer of speed 0
    // stays put.
    background.Show(true, false, 1.0f);
    const float stopped = Animation(*background.layers[1]).GetPosition();
    const float running = Animation(*background.layers[0]).GetPosition();
    Run(background, 0.3f);
    EXPECT_FLOAT_EQ(Animation(*background.layers[1]).GetPosition(), stopped);
    EXPECT_NE(Animation(*background.layers[0]).GetPosition(), running);
}

TEST_F(BackgroundFileTest, AnimationsLoopAndStartAtRandomUnlessTheFileSaysNo) {
    AddPath("path");
    // The second layer turns off both looping and the random start frame, while the first keeps
    // both defaults.
    WriteBackground("", R"(<model name="path"/><model name="path" animation_loop="0" random_start_frame="0"/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    background.CreateBasicLayers();
    background.Show(true, false, 1.0f);
    Vantor::AnimationControl& looping = Animation(*background.layers[0]);
    Vantor::AnimationControl& once = Animation(*background.layers[1]);
    // A random start puts the looping layer past frame 0, while the other starts at 0.
    EXPECT_GT(looping.GetPosition(), 0.0f);
    EXPECT_EQ(once.GetPosition(), 0.0f);

    // Both have played their frames through several times over.
    Run(background, 3.0f * kPathFrames / kPathSpeed);
    EXPECT_TRUE(looping.IsPlaying());
    // The one-shot animation stops after its single pass, while the looping one keeps playing.
    EXPECT_FALSE(once.IsPlaying());

    // Showing again restarts them.
    background.Show(true, false, 1.0f);
    // Show rewinds a stopped one-shot animation to 0 and plays it again.
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(once.GetPosition(), 0.0f);
}

TEST_F(BackgroundFileTest, AttributesThatAreNotNumbersReadAsZero) {
    AddPath("path");
    // Text where a number is expected reads as 0 and logs nothing: speed "fast" is 0,
    // random_start_frame "yes" is 0, and color "red" gives alpha 0.
    WriteBackground("", R"(<model name="path" animation_speed="fast" color="red" random_start_frame="yes"/>)");
    GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
    background.CreateBasicLayers();
    background.Show(true, false, 1.0f);
    Run(background, 0.2f);
    const GUIBackgroundLayer& layer = *background.layers.at(0);
    EXPECT_FLOAT_EQ(Animation(layer).GetSpeed(), 0.0f);
    // With speed 0 and no random start, the position stays at 0 after 0.2 of running.
    EXPECT_EQ(Animation(layer).GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(layer.GetWindow()->GetAlpha(), 0.0f) << "the colour reads (0, 0, 0, 0)";
    EXPECT_EQ(TakeErrors(), Strings{});
}

// --- files that cannot be read ------------------------------------------------------------

TEST_F(BackgroundFileTest, AFileThatCannotBeReadIsLoggedAndLeavesAnEmptyBackgroundThatWorks) {
    AddQuad("quad");
    const std::string formatError = R"("data\background\background.xml": XML format error at line 1)";
    struct Case {
        const char* what;
        const char* bytes;  // null: no file
        std::string line;   // the start of the error line
    };
    // Only the missing file fails to open. An empty file, plain text, two document elements, a
    // cut-off element and binary bytes all fail to parse.
    const std::vector<Case> cases = {
        {"missing", nullptr, R"(Failed to open "data\background\background.xml" file)"},
        {"empty", "", formatError},
        {"not XML", "model name=quad", formatError},
        {"two document elements", R"(<background/><background><model name="quad"/></background>)", formatError},
        {"cut short", R"(<background><model name="quad"/><model na)", formatError},
        {"a picture's first bytes", "\x89PNG\r\n\x1a\n", formatError},
    };
    // The window count before the cases, to check that each destroyed background leaves no window
    // behind.
    const std::uint32_t windows = Vantor::GUIManager::Instance()->GetWindows().GetCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file first keeps each case independent of the one before; with no bytes it
        // stays missing.
        std::filesystem::remove(home_.folder.Path() / "data/background/background.xml");
        if (c.bytes) WriteFile("data/background/background.xml", c.bytes);
        {
            GUIBackgroundBase background(keeper_.get(), nullptr, backgroundtest::kBackgroundPath);
            const Strings lines = TakeErrors();
            // Construction logs exactly one line, and creating layers or showing adds none after
            // it.
            ASSERT_EQ(lines.size(), 1u) << "one line";
            EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
            EXPECT_FALSE(background.HasDocument());
            // Layer creation without a document makes no layer and logs nothing.
            background.CreateBasicLayers();
            background.CreateAdditionalLayers();
            EXPECT_TRUE(background.layers.empty());

            // Visibility still follows Show with no layers. The first show is visible after 0.5 of
            // running, and the hide with 2.0 as its last argument is invisible after 0.5. A show
            // followed at once by a hide leaves it hidden.
            background.Show(true, true, 1.0f);
            Run(background, 0.5f);
            EXPECT_TRUE(background.IsVisible());
            background.Show(false, true, 2.0f);
            Run(background, 0.5f);
            EXPECT_FALSE(background.IsVisible());
            background.Show(true, false, 1.0f);
            background.Show(false, false, 1.0f);
            EXPECT_FALSE(background.IsVisible());
        }
        EXPECT_EQ(Vantor::GUIManager::Instance()->GetWindows().GetCount(), windows) << "its windows are gone";
        EXPECT_EQ(TakeErrors(), Strings{});
    }
}

}  // namespace
