// The built data set drawn by the whole engine under an X server, as a player sees it:
// the café room with no machine bought and with all fifteen, its customers waiting with
// an order, its own picture drawn without blending, and the house with nothing, some and
// everything built (each upgrade's layers shown exactly when it is built).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/kernel/Engine.h"
#include "engine/kernel/StringHelpers.h"
#include "engine/render/AnimationControl.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/Image.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderUser.h"
#include "game/Background.h"
#include "game/Food.h"
#include "game/GameData.h"
#include "game/HouseBackground.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "platform/Clock.h"
#include "platform/WinPaths.h"
#include "tests/engine/kernel/EngineSceneTestSupport.h"
#include "tests/engine/render/d3d7/DrawingScenes.h"

namespace {

using scenes::PixelAt;
using scenes::Rgb;
namespace fs = std::filesystem;

// The only resource lists SetUp hands to the game data before LoadAll; the models, shaders and
// distributors the tests fetch through data_ are looked up in what these load.
const char* const kLists[] = {"background\\resources.xml", "house\\resources.xml",
                              "game_objects\\provisions_resources.xml", "game_objects\\room_resources.xml",
                              "game_objects\\customers_resources.xml"};

// Builds an engine over the built data set with its GUI screen fixed at 800 by 600, loads the
// lists above and selects a profile. A test then builds a room with ShowRoom or a HouseBackground
// and renders one frame of it with Capture.
class DataSetSdlTest : public enginetest::EngineSceneTest {
protected:
    void SetUp() override {
        // Switched on before everything else the fixture creates, so that Capture's
        // AdvanceVirtualTime is what moves time between frames.
        platform::seam::UseVirtualClock();
        EngineSceneTest::SetUp();
        const fs::path data = MORVANE_DATA_SET_FOLDER;
        // Stops the test at once when the data set folder has not been built.
        ASSERT_TRUE(fs::is_directory(data)) << "make_data has not built " << data;
        Vantor::EngineSettings settings = home_.Settings();
        // The engine's base folder is the data set's parent, turned into a Windows path, and its
        // data folder is the data set's own folder name.
        settings.baseFolder = platform::ToWindowsPath(data.parent_path().string());
        settings.dataFolder = Vantor::ToWide(data.filename().string());
        engine_ = std::make_unique<Vantor::Engine>(settings);
        Vantor::GUIManager::Instance()->SetScreenSize(800, 600);
        data_ = std::make_unique<Morvane::GameData>();
        for (const char* list : kLists) data_->LoadResourceList(L"data\\" + Vantor::ToWide(list), false);
        data_->LoadAll();
        // The profile manager keeps its profiles in a user folder under the test home. A profile
        // is created if missing and selected, and HouseBackground reads its built upgrades from
        // it.
        profiles_ = std::make_unique<Morvane::ProfileManager>(nullptr, home_.root + L"\\user");
        profiles_->SelectProfile(profiles_->CreateProfileIfMissing(L"Anna"), false);
    }
    // Objects go before the windows they live in. The windows are destroyed in reverse creation
    // order, so children go before parents, and the profiles, data and engine are released last,
    // engine after everything that uses it.
    void TearDown() override {
        foods_.clear();
        house_.reset();
        background_.reset();
        for (auto window = windows_.rbegin(); window != windows_.rend(); ++window)
            Vantor::GUIManager::Instance()->DestroyWindow(*window);
        profiles_.reset();
        data_.reset();
        engine_.reset();
        EngineSceneTest::TearDown();
    }

    // Makes a shown window with the model under the key, parented to room_, which stays null until
    // ShowRoom creates it. Orders start at 10 and rise by one with each window shown.
    Vantor::GUIWindow* Show(const std::string& model, Vantor::Vector2 position = {0, 0}) {
        Vantor::GUIWindow* window = Vantor::GUIManager::Instance()->CreateWindow(
            Vantor::GUIWindow::kShown, position, {1, 1}, data_->GetModel(model), nullptr, room_);
        window->SetOrder(10 + static_cast<int>(windows_.size()));
        windows_.push_back(window);
        return window;
    }

    // The lower-left corner of the model's world bounding box, used to place foods at tray slots
    // and balloons at customer places.
    static Vantor::Vector2 Corner(const Vantor::Model* place) {
        return {place->GetBoundingBox().worldMin.x, place->GetBoundingBox().worldMin.y};
    }

    // The food lives under room_ and gets its ingredients as layers in the order given. Its root
    // order starts at 1001, one above room_'s 1000, and rises with each food.
    void ShowFood(const std::vector<std::string>& layers, Vantor::Vector2 position) {
        auto& food = foods_.emplace_back(std::make_unique<Morvane::Food>(data_.get(), room_));
        for (const std::string& layer : layers) food->AddIngredient(layer);
        food->SetPosition(position);
        food->GetRootWindow()->SetOrder(1000 + static_cast<int>(foods_.size()));
    }

    // The room as a day sets it up: the dustbin and the machines bought, the trays whose
    // ingredients they need with an item on each place, the clock, and customers.
    void ShowRoom(std::size_t bought) {
        // The dustbin always comes first, followed by the first `bought` machine upgrades in the
        // character's list, so `bought` must not exceed that list's length.
        std::vector<std::string> machines{"dustbin"};
        for (std::size_t i = 0; i < bought; ++i) machines.push_back(data_->GetCharacter().machineUpgrades[i]->name);
        background_ = std::make_unique<Morvane::Background>(data_.get(), nullptr, machines);
        // In front of the background, as the day's window is.
        room_ = Vantor::GUIManager::Instance()->CreateEmptyWindow(Vantor::GUIWindow::kShown, nullptr);
        room_->SetOrder(1000);
        windows_.push_back(room_);
        for (const std::string& machine : machines) Show("room/automatic_machines/" + machine + "/lower");
        for (const auto& distributor : data_->GetDistributors()) {
            // Distributors named from "cracker" or "jelly" are cake trays and are shown in every
            // room. The rest are shown only when all 15 machines are bought, so any count from 0
            // to 14 shows the cake trays alone.
            const bool cake = distributor->name.find("cracker") == 0 || distributor->name.find("jelly") == 0;
            if (!cake && bought < 15) continue;
            const std::string key = "room/distributors/" + distributor->name + "/";
            Show(key + "lower");
            // Slots are found by probing input_0, input_1 and so on until a model is missing, and
            // each slot gets one item of its distributor's ingredient.
            for (int slot = 0; data_->HasModel(key + "input_" + std::to_string(slot)); ++slot)
                ShowFood({distributor->ingredient}, Corner(data_->GetModel(key + "input_" + std::to_string(slot))));
        }
        Show("room/clock/model");
        // The place number indexes this array directly, so the data may have at most four customer
        // places.
        const char* const types[] = {"regular", "student", "child", "tourist"};
        for (unsigned place = 0; place < data_->GetCustomerPlaceCount(); ++place) {
            const std::string key = "customers/models/0" + std::to_string(place) + "/";
            Vantor::GUIWindow* customer = Show(key + "customer");
            customer->SetShader(data_->GetShaderUser(std::string("customers/shaders/") + types[place]));
            // Jumps the customer's animation to its end, so the capture does not depend on how far
            // it has played.
            customer->GetModel()->GetAnimationControl()->SetPositionToEnd();
            const Vantor::Vector2 balloon = Corner(data_->GetModel(key + "balloon"));
            Show("customers/balloon/model", balloon);
            ShowFood({"cracker_waffle", "jelly_green", "cracker_chocolate"},
                     balloon + Corner(data_->GetModel("customers/balloon/place_00/cake")));
            // Coffee and ice cream orders appear only in the full room, matching the trays shown
            // above.
            if (bought == 15) {
                ShowFood({"coffee_cup", "coffee_mocha", "cream"}, balloon + Corner(data_->GetModel("customers/balloon/place_01/coffee")));
                ShowFood({"ice_cream_cone", "ice_cream_strawberry"}, balloon + Corner(data_->GetModel("customers/balloon/place_02/ice_cream")));
            }
            Show("customers/balloon/smile", balloon);
            Show("customers/balloon/smile_progress", balloon);
        }
    }

    void Capture(const std::string& name, Vantor::Image& picture) {
        // Time moves by a fixed step before each frame, so repeated captures render the same
        // frame.
        platform::seam::AdvanceVirtualTime(100000);
        engine_->BeginFrame();
        // The background, house and foods are updated between BeginFrame and EndFrame, in that
        // order; then the screen is captured and kept under the given name.
        if (background_) background_->Update();
        if (house_) house_->Update();
        for (auto& food : foods_) food->Update();
        engine_->EndFrame();
        Vantor::RenderSystem::Instance()->CaptureScreen(picture);
        scenes::KeepCapture(picture, name);
    }

    // Every channel must be within 39 of the colour. Example against the slate (77, 91, 102):
    // (110, 91, 102) differs by 33 and is near, but (117, 91, 102) differs by 40 and is not.
    static bool Near(Rgb seen, Rgb colour) {
        return std::abs(seen.red - colour.red) < 40 && std::abs(seen.green - colour.green) < 40 &&
               std::abs(seen.blue - colour.blue) < 40;
    }

    std::unique_ptr<Vantor::Engine> engine_;
    std::unique_ptr<Morvane::GameData> data_;
    std::unique_ptr<Morvane::ProfileManager> profiles_;
    std::unique_ptr<Morvane::Background> background_;
    std::unique_ptr<Morvane::HouseBackground> house_;
    std::vector<std::unique_ptr<Morvane::Food>> foods_;
    std::vector<Vantor::GUIWindow*> windows_;  // parents first
    Vantor::GUIWindow* room_ = nullptr;
};

// The chalk board's slate where the coffee machine will stand, the machine's body when
// it does.
const Rgb kSlate{77, 91, 102};

TEST_F(DataSetSdlTest, TheRoomWithoutMachinesShowsTheDecorations) {
    ShowRoom(0);
    Vantor::Image picture;
    Capture("room_0_machines", picture);
    // With no machine bought, this pixel must still show the slate.
    EXPECT_TRUE(Near(PixelAt(picture, 480, 526), kSlate)) << scenes::Describe(PixelAt(picture, 480, 526));
}

TEST_F(DataSetSdlTest, TheRoomWithEveryMachineHidesTheDecorations) {
    ShowRoom(15);
    Vantor::Image picture;
    Capture("room_15_machines", picture);
    // With all fifteen machines bought, the same pixel must no longer show the slate.
    EXPECT_FALSE(Near(PixelAt(picture, 480, 526), kSlate)) << scenes::Describe(PixelAt(picture, 480, 526));
}

// The room's picture is opaque: its layer draws it without blending, and only it.
TEST_F(DataSetSdlTest, TheRoomsOwnPictureAloneDrawsWithoutBlending) {
    ShowRoom(0);
    std::vector<std::string> unblended;
    // Collects the names of the layers whose shader lacks the blending flag. Exactly one, named
    // "room", may do so.
    for (const GUITools::GUIBackgroundLayer* layer : background_->layers)
        if (!(layer->GetWindow()->GetModel()->GetShaderUser()->GetFlags() & Vantor::ShaderDescriptor::kBlending))
            unblended.push_back(layer->GetName());
    EXPECT_EQ(std::vector<std::string>{"room"}, unblended);
}

TEST_F(DataSetSdlTest, TheHouseShowsWhatIsBuilt) {
    // The stages build up one profile: the second adds walls, door and fence, and the third adds
    // the rest. The check before AddHouseUpgrade skips upgrades already built.
    const std::vector<std::vector<std::string>> stages{
        {}, {"walls", "door", "fence"},
        {"walls", "door", "windows", "roof", "chimney", "porch", "balcony", "fence", "garden", "flowers"}};
    const char* const names[] = {"house_nothing_built", "house_some_built", "house_all_built"};
    // The walls' middle, left of the door: the plot's slate foundation below shows
    // through until the walls stand.
    std::vector<Rgb> walls;
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        Morvane::Profile* profile = profiles_->GetCurrent();
        for (const std::string& upgrade : stages[stage])
            if (!profile->IsHouseUpgradeBuilt(upgrade)) profile->AddHouseUpgrade(upgrade);
        // A fresh house each stage, so it reads the profile after this stage's upgrades are added.
        house_ = std::make_unique<Morvane::HouseBackground>(profiles_.get(), data_.get(), nullptr);
        house_->Show(true, false, 1.0f);
        for (const GUITools::GUIBackgroundLayer* layer : house_->GetUpgradeLayers()) {
            // A layer counts as built when its name contains any of the stage's upgrade names; for
            // example, any layer whose name contains "walls" counts once walls are built.
            const bool built = std::any_of(stages[stage].begin(), stages[stage].end(), [&](const std::string& upgrade) {
                return layer->GetName().find(upgrade) != std::string::npos;
            });
            EXPECT_EQ(built, layer->enabled) << names[stage] << ": " << layer->GetName();
        }
        Vantor::Image picture;
        Capture(names[stage], picture);
        // One sample per stage at the walls' middle; the checks below use only the first two
        // stages.
        walls.push_back(PixelAt(picture, 330, 200));
        house_.reset();
    }
    // Before the walls are built this pixel must not show the walls' colour, and once they stand
    // in the second stage it must.
    EXPECT_FALSE(Near(walls[0], {246, 231, 200})) << scenes::Describe(walls[0]);
    EXPECT_TRUE(Near(walls[1], {246, 231, 200})) << scenes::Describe(walls[1]);
}

}  // namespace
