// The game's four backgrounds on the headless backend's virtual clock: the room hiding
// decorations where machines stand and drawing its own picture unblended, the menu's
// raised front window, the final one, and the house placing its pack pictures from the
// placement file, showing only what the current profile has built and fading a new part
// in under a burst; broken placement files end the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/HousePlacementWriter.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Model.h"
#include "engine/render/ModelFlags.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/ShaderUser.h"
#include "game/Background.h"
#include "game/FinalBackground.h"
#include "game/GUIBackground.h"
#include "game/HouseBackground.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "platform/DirectDrawSeams.h"
#include "tests/game/GameDataTestSupport.h"

namespace {

using Content::HousePlacementWriter;
using gametest::GameDataFolder;
using GUITools::GUIBackgroundBase;
using GUITools::GUIBackgroundLayer;

// Compares each component with EXPECT_FLOAT_EQ, so sizes and positions must match to within float
// rounding.
void ExpectVector(float x, float y, const Vantor::Vector2& actual) {
    EXPECT_FLOAT_EQ(x, actual.x);
    EXPECT_FLOAT_EQ(y, actual.y);
}

// Positions held as 3D vectors must also lie at depth zero.
void ExpectVector(float x, float y, const Vantor::Vector3& actual) {
    ExpectVector(x, y, Vantor::Vector2(actual.x, actual.y));
    EXPECT_FLOAT_EQ(0.0f, actual.z);
}

// The house pack of the small game holds "roof" (64 x 16) and "chimney" (16 x 16).
HousePlacementWriter::File Placements() {
    // Each entry names a pack, its picture, x and y, and a pair of extra values.
    HousePlacementWriter::File file;
    // The last entry repeats upgrade_roof with the chimney picture at (1, 1). The placement test
    // expects four placements and the first entry's position, so the repeat must be ignored.
    file.entries = {{"house_base", "roof", 10.0f, 20.0f, {7, 8}},
                    {"upgrade_roof", "roof", 100.0f, 200.0f, {0, 0}},
                    {"upgrade_chimney", "chimney", 300.0f, 250.0f, {0, 0}},
                    {"upgrade_roof_chimney", "chimney", 400.0f, 300.0f, {0, 0}},
                    {"upgrade_roof", "chimney", 1.0f, 1.0f, {0, 0}}};
    return file;
}

class BackgroundsTest : public gametest::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Layer positions and sizes are in this 800 x 600 screen.
        Vantor::GUIManager::Instance()->SetScreenSize(800.0f, 600.0f);
        GameDataFolder::WriteParticles(L"ui\\particles\\build.prt");
        // A "build" particle system under game_logic/house, read from the file written just above;
        // BuildAnimation... expects its bursts.
        std::string elements = R"(<game_logic><house><particles name="build" file_name="particles\build.prt"/>)"
                               "</house></game_logic>\n";
        // One model resource per key, so each model layer of the room, menu and house descriptions
        // can find its resource.
        for (const char* key : {"room/room", "room/wall", "room/frame_soda", "room/frame_coffee",
                                "room/palm_ice_cream_chocolate", "menu/sky", "menu/clouds", "house/ground"})
            elements += GameDataFolder::ModelElement(key);
        GameDataFolder::WriteResourceList(L"data\\ui\\resources.xml", elements);
        Load(gametest::SmallGame(), {L"data\\ui\\resources.xml"});
        // Profiles live under the home folder's user directory. Anna is created and made current,
        // so the house reads her upgrades.
        profiles_ = std::make_unique<Morvane::ProfileManager>(nullptr, home_.root + L"\\user");
        profiles_->SelectProfile(profiles_->CreateProfileIfMissing(L"Anna"), false);
    }
    void TearDown() override {
        // Released before the base tear-down, the reverse of the order SetUp made things in.
        profiles_.reset();
        GameDataTest::TearDown();
    }

    // Writes a background description whose resources_prefix joins the layer names to their
    // resources, as in "room/wall".
    static void WriteDescription(const std::wstring& path, const std::string& prefix, const std::string& layers) {
        GameDataFolder::WriteText(path, "<?xml version=\"1.0\"?>\n<background resources_prefix=\"" + prefix +
                                            "\">\n" + layers + "\n</background>\n");
    }
    static void WriteHouse(const HousePlacementWriter::File& placements = Placements()) {
        // upgrade_tower has no placement, and the nameless pack and the picture element add no
        // layer. The placement test expects only ground and the four placed packs, with
        // additional="1" still making its layer here.
        WriteDescription(Morvane::HouseBackground::kDescriptionFile, "house",
                         R"(<model name="ground"/>
                            <texture_pack name="house_base"/>
                            <texture_pack name="upgrade_roof"/>
                            <texture_pack name="upgrade_chimney"/>
                            <texture_pack name="upgrade_roof_chimney" additional="1"/>
                            <texture_pack name="upgrade_tower"/>
                            <texture_pack/>
                            <picture name="house_base"/>)");
        // The placements are written after the description; the broken-file test then overwrites
        // them per case.
        HousePlacementWriter::WriteFile(Morvane::HouseBackground::kPlacementFile, placements);
    }

    // One frame of 0.1 s on the virtual clock, the background updating inside it.
    void Run(GUIBackgroundBase& background, float seconds) {
        // The frame count rounds seconds × 10 to the nearest integer: 1.5 s gives 15 frames, 1.0 s
        // gives 10.
        for (int frame = static_cast<int>(seconds * 10.0f + 0.5f); frame > 0; --frame) {
            platform::seam::AdvanceVirtualTime(100000);
            engine_->BeginFrame();
            background.Update();
            engine_->EndFrame();
        }
    }

    // Names in the order the list holds the layers, which follows the description.
    static std::vector<std::string> Names(const std::vector<GUIBackgroundLayer*>& layers) {
        std::vector<std::string> names;
        for (const GUIBackgroundLayer* layer : layers) names.push_back(layer->GetName());
        return names;
    }
    // Only layers whose window is visible, in layer order; fading layers count while visible.
    static std::vector<std::string> VisibleNames(const GUIBackgroundBase& background) {
        std::vector<std::string> names;
        for (const GUIBackgroundLayer* layer : background.layers)
            if (layer->GetWindow()->IsVisible()) names.push_back(layer->GetName());
        return names;
    }
    // Throws for a missing name, so the test fails naming the layer instead of dereferencing
    // nothing.
    static const GUIBackgroundLayer& Layer(const GUIBackgroundBase& background, const std::string& name) {
        for (const GUIBackgroundLayer* layer : background.layers)
            if (layer->GetName() == name) return *layer;
        throw std::runtime_error("no layer " + name);
    }

    Morvane::Profile& Current() { return *profiles_->GetCurrent(); }

    // A new house each call reads the current profile when built. Tests build another after
    // changing upgrades or the selected profile.
    std::unique_ptr<Morvane::HouseBackground> House() {
        return std::make_unique<Morvane::HouseBackground>(profiles_.get(), data_.get(), nullptr);
    }

    // The text of the fatal line the house background ends in; "" when it is made.
    std::string HouseFatal() {
        try {
            // A house that is built is discarded at once; only whether it threw matters.
            House();
        } catch (const Vantor::FatalError& error) {
            EXPECT_EQ(Fatals(), std::vector<std::string>{error.GetText()});
            return error.GetText();
        }
        return "";
    }

    std::unique_ptr<Morvane::ProfileManager> profiles_;
};

TEST_F(BackgroundsTest, RoomHidesTheDecorationWhereAMachineStands) {
    WriteDescription(Morvane::Background::kDescriptionFile, "room",
                     R"(<model name="wall"/><model name="frame_soda"/><model name="frame_coffee"/>
                        <model name="palm_ice_cream_chocolate" additional="1"/>)");
    // Each case lists the machines placed and the layers expected visible, both at construction
    // and after hiding and fading in again.
    const struct {
        std::vector<std::string> machines;
        std::vector<std::string> shown;
    } cases[] = {
        {{}, {"wall", "frame_soda", "frame_coffee", "palm_ice_cream_chocolate"}},
        {{"soda_machine_2"}, {"wall", "frame_coffee", "palm_ice_cream_chocolate"}},
        {{"popcorn", "big_coffee_maker", "ice_cream_chocolate_1"}, {"wall", "frame_soda"}},
        // Only the part of a machine's name counts, and only for those three layers.
        {{"ice_cream", "wall"}, {"wall", "frame_soda", "frame_coffee", "palm_ice_cream_chocolate"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::PrintToString(entry.machines));
        Morvane::Background room(data_.get(), nullptr, entry.machines);
        // The room is visible from construction, unlike the menu and the final background.
        EXPECT_TRUE(room.IsVisible());
        EXPECT_EQ(entry.shown, VisibleNames(room));
        // Hidden decorations must stay hidden through a hide and a faded show running 1.5 s.
        room.Show(false, false, 1.0f);
        room.Show(true, true, 1.0f);
        Run(room, 1.5f);
        EXPECT_EQ(entry.shown, VisibleNames(room));
    }
}

// The room's own picture is opaque and never fades: it alone is drawn without blending.
TEST_F(BackgroundsTest, RoomDrawsItsOwnPictureWithoutBlending) {
    WriteDescription(Morvane::Background::kDescriptionFile, "room",
                     R"(<model name="room"/><model name="frame_soda"/>
                        <model name="palm_ice_cream_chocolate" additional="1"/>)");
    Morvane::Background room(data_.get(), nullptr, {});
    // Reads the blending bit of the shader flags on the layer's model.
    const auto blends = [&room](const std::string& name) {
        return (Layer(room, name).GetWindow()->GetModel()->GetShaderUser()->GetFlags() &
                Vantor::ShaderDescriptor::kBlending) != 0;
    };
    EXPECT_FALSE(blends("room"));
    EXPECT_TRUE(blends("frame_soda"));
    EXPECT_TRUE(blends("palm_ice_cream_chocolate"));
}

TEST_F(BackgroundsTest, MenuMakesItsBasicLayersAndRaisesItsFrontWindow) {
    WriteDescription(Morvane::GUIBackground::kDescriptionFile, "menu",
                     R"(<model name="sky"/><model name="clouds" additional="1"/>)");
    // Only layers without additional="1" are made at construction.
    Morvane::GUIBackground menu(data_.get());
    EXPECT_EQ(std::vector<std::string>{"sky"}, Names(menu.layers));
    // Two layer elements, three beyond them, twenty more.
    EXPECT_EQ(2 + 3 + 20, menu.GetFrontWindow()->GetOrder());
    // The root window is left without a parent.
    EXPECT_EQ(nullptr, menu.GetRootWindow()->GetParent());
    EXPECT_FALSE(menu.IsVisible());
    // Additional layers come later on request and follow the basic ones.
    menu.CreateAdditionalLayers();
    EXPECT_EQ((std::vector<std::string>{"sky", "clouds"}), Names(menu.layers));
}

TEST_F(BackgroundsTest, FinalMakesEveryLayerAndWaitsToBeShown) {
    WriteDescription(Morvane::FinalBackground::kDescriptionFile, "menu",
                     R"(<model name="sky"/><model name="clouds" additional="1"/>)");
    // The final background makes additional layers too, all hidden until shown.
    Morvane::FinalBackground final(profiles_.get(), data_.get(), nullptr);
    EXPECT_EQ((std::vector<std::string>{"sky", "clouds"}), Names(final.layers));
    EXPECT_TRUE(VisibleNames(final).empty());
    // Shown without fading: the layers are visible at once, with no frame run.
    final.Show(true, false, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"sky", "clouds"}), VisibleNames(final));
}

TEST_F(BackgroundsTest, HousePlacesPackPicturesByLayerName) {
    WriteHouse();
    const auto house = House();
    // Order follows the description. Packs without a placement, the nameless pack and the picture
    // element make no layer.
    EXPECT_EQ((std::vector<std::string>{"ground", "house_base", "upgrade_roof", "upgrade_chimney",
                                        "upgrade_roof_chimney"}),
              Names(house->layers));
    // Only the three upgrade packs; ground and house_base are not upgrades.
    EXPECT_EQ((std::vector<std::string>{"upgrade_roof", "upgrade_chimney", "upgrade_roof_chimney"}),
              Names(house->GetUpgradeLayers()));
    // Five entries give four placements because upgrade_roof is listed twice.
    ASSERT_EQ(4u, house->GetPlacements().size());
    const Morvane::HouseTextureEntry& base = house->GetPlacements().at("house_base");
    EXPECT_EQ("roof", base.textureName);
    // The extra pair {7, 8} is carried over unchanged.
    EXPECT_EQ(7u, base.extra[0]);
    EXPECT_EQ(8u, base.extra[1]);
    // The first entry of a name wins.
    const Vantor::GUIWindow& roof = *Layer(*house, "upgrade_roof").GetWindow();
    // Position (100, 200) comes from the first upgrade_roof entry, not the repeat's (1, 1). The
    // size 64 × 16 is that of the roof picture.
    ExpectVector(100.0f, 200.0f, roof.GetPosition());
    ExpectVector(64.0f, 16.0f, roof.GetSize());
    EXPECT_EQ(house->GetLayersWindow(), roof.GetParent());
    ExpectVector(16.0f, 16.0f, Layer(*house, "upgrade_chimney").GetWindow()->GetSize());
}

TEST_F(BackgroundsTest, HouseShowsOnlyTheUpgradesBuilt) {
    WriteHouse();
    // With nothing built only the base layers show.
    const auto nothingBuilt = House();
    nothingBuilt->Show(true, false, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"ground", "house_base"}), VisibleNames(*nothingBuilt));

    // Adding roof makes both upgrade_roof and upgrade_roof_chimney show.
    Current().AddHouseUpgrade("roof");
    const auto roofBuilt = House();
    roofBuilt->Show(true, true, 1.0f);
    Run(*roofBuilt, 1.0f);
    // A layer naming two upgrades shows when either is built.
    EXPECT_EQ((std::vector<std::string>{"ground", "house_base", "upgrade_roof", "upgrade_roof_chimney"}),
              VisibleNames(*roofBuilt));
    // One second of fading in brings the roof layer fully in.
    EXPECT_FLOAT_EQ(1.0f, Layer(*roofBuilt, "upgrade_roof").GetFadeValue());

    // Without a current profile nothing is built.
    profiles_->SelectProfile(nullptr, false);
    const auto noProfile = House();
    noProfile->Show(true, false, 1.0f);
    EXPECT_EQ((std::vector<std::string>{"ground", "house_base"}), VisibleNames(*noProfile));
}

TEST_F(BackgroundsTest, BuildAnimationFadesInTheUpgradesLayersUnderOneBurstEach) {
    WriteHouse();
    Vantor::ParticleSystemManager& particles = *Vantor::ParticleSystemManager::Instance();
    // The singleton's count before the house, so the bursts it registers can be counted and seen
    // unregistered.
    const std::uint32_t registered = particles.GetRegisteredCount();
    {
        const auto house = House();
        house->Show(true, false, 1.0f);
        // The bursts go to the layers naming the chimney, even though Anna's profile holds no
        // upgrade here.
        house->PlayBuildAnimation("chimney");
        EXPECT_EQ((std::vector<std::string>{"ground", "house_base", "upgrade_chimney", "upgrade_roof_chimney"}),
                  VisibleNames(*house));
        ASSERT_EQ(2u, house->GetBuildEffects().size());
        EXPECT_EQ(registered + 2, particles.GetRegisteredCount());
        const char* burstLayers[] = {"upgrade_chimney", "upgrade_roof_chimney"};
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(burstLayers[i]);
            Vantor::ParticleSystem& burst = *house->GetBuildEffects()[i];
            const Vantor::GUIWindow& window = *Layer(*house, burstLayers[i]).GetWindow();
            const Vantor::Vector2 start = window.GetPosition();
            const Vantor::Vector2 end = start + window.GetSize();
            // The emitter box covers the layer window's rectangle: for upgrade_chimney at (300,
            // 250), size 16 × 16, that is (300, 250) to (316, 266).
            ExpectVector(start.x, start.y, burst.GetEmitterBox().localMin);
            ExpectVector(end.x, end.y, burst.GetEmitterBox().localMax);
            EXPECT_TRUE(burst.IsVisible());
            EXPECT_TRUE(burst.IsEmitting());
            EXPECT_FALSE(burst.IsLooping());
            const Vantor::Model& batch = *burst.GetModel();
            EXPECT_EQ(Vantor::GUIManager::Instance()->GetCamera(), batch.GetCamera());
            EXPECT_NE(0u, batch.GetFlags() & Vantor::ModelFlags::kFixedDepth);
            // Drawn at a fixed depth just 0.0001 before the front window's depth.
            EXPECT_FLOAT_EQ(house->GetFrontWindow()->GetDepth() - 0.0001f, batch.GetDepth());
        }
        // Half speed: half way in after a second, whole after two.
        Run(*house, 1.0f);
        // The 0.051 tolerance allows about one 0.1 s frame of fade at half speed.
        EXPECT_NEAR(0.5f, Layer(*house, "upgrade_chimney").GetFadeValue(), 0.051f);
        Run(*house, 1.0f);
        EXPECT_FLOAT_EQ(1.0f, Layer(*house, "upgrade_chimney").GetFadeValue());
        // The roof layer, neither built nor named by the animation, stays hidden.
        EXPECT_FALSE(Layer(*house, "upgrade_roof").GetWindow()->IsVisible());
    }
    // Destroying the house unregisters both bursts.
    EXPECT_EQ(registered, particles.GetRegisteredCount());
}

TEST_F(BackgroundsTest, BrokenPlacementFilesAreFatal) {
    HousePlacementWriter::File wrongMagic = Placements();
    wrongMagic.magic = "HSUMW";
    HousePlacementWriter::File nextVersion = Placements();
    nextVersion.version = 101;
    HousePlacementWriter::File overstated = Placements();
    // Six entries are claimed while five are written, so reading runs past the end of the file.
    overstated.entryCount = 6;
    HousePlacementWriter::File hugeCount = Placements();
    // The message is expected to show this -1 as 4294967295, the count read as an unsigned 32-bit
    // value.
    hugeCount.entryCount = -1;
    HousePlacementWriter::File missingPicture = Placements();
    // Entry 2 is upgrade_chimney; its picture is no longer one the house pack holds.
    missingPicture.entries[2].textureName = "steeple";
    const struct {
        const char* what;
        std::optional<HousePlacementWriter::File> file;
        const char* errorPart;
    } cases[] = {
        {"missing", std::nullopt, "house_upgrades.hsu"},
        {"wrong magic", wrongMagic, "house_upgrades.hsu"},
        {"version 101", nextVersion, "101"},
        {"short", overstated, "house_upgrades.hsu"},
        {"huge count", hugeCount, "4294967295"},
        {"picture not in the pack", missingPicture, "steeple"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Good files are written again before each case, so each case breaks only one thing.
        WriteHouse();
        if (entry.file)
            HousePlacementWriter::WriteFile(Morvane::HouseBackground::kPlacementFile, *entry.file);
        else
            std::filesystem::remove(home_.folder.Path() / "data" / "house" / "house_upgrades.hsu");
        // Clearing messages leaves Fatals() holding only this case's fatal line.
        Vantor::MessageManager::Instance()->ClearMessages();
        const std::string fatal = HouseFatal();
        // Each message must name what went wrong, here the file, the version, the count or the
        // picture.
        EXPECT_NE(std::string::npos, fatal.find(entry.errorPart)) << fatal;
    }
}

}  // namespace
