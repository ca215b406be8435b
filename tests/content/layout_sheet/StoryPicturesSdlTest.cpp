// The story's pictures in the built data set as a player sees them: each page of the
// introduction comic with its last panels shown, each new page or row of panels hiding
// what it comes over, each character's poses beside the balloons the dialogue windows
// put them with, two rows of the credits and the final background. Each frame is kept
// in "captures/".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/render/ShaderUser.h"
#include "game/screens/GUIFinalWindow.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUIBackgroundBase.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUITextTool.h"
#include "gui_tools/GUIWindowBase.h"
#include "tests/content/layout_sheet/DataSetSdlTest.h"

namespace {

using scenes::PixelAt;
using scenes::Rgb;

constexpr int kMostFrames = 3000;
constexpr const char* kComicPrefix = "window_introduction/";

int Difference(const Rgb& a, const Rgb& b) {
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
}

bool Bright(const Rgb& colour) { return colour.red + colour.green + colour.blue > 600; }

class StoryPicturesSdlTest : public datasettest::DataSetSdlTest {
protected:
    void TearDown() override {
        lines_.clear();
        for (Vantor::GUIWindow* window : windows_) Vantor::GUIManager::Instance()->DestroyWindow(window);
        DataSetSdlTest::TearDown();
    }

    // A shown window drawing the model, with the picture when one is named.
    void Place(const std::string& model, const std::string& picture) {
        windows_.push_back(Vantor::GUIManager::Instance()->CreateWindow(
            1, {0.0f, 0.0f}, {1.0f, 1.0f}, keeper_->GetModel("ui/characters/" + model), nullptr, nullptr));
        if (!picture.empty()) windows_.back()->SetShader(keeper_->GetShaderUser("ui/characters/" + picture));
        windows_.back()->SetOrder(picture.empty() ? 2 : 1);
    }

    // The line of the text table in the balloon font, laid out in the balloon's text area.
    void Say(const std::string& key, const Vantor::Vector2& position, const Vantor::Vector2& size) {
        GUITools::GUIControlDescription description;
        description.name = key;
        lines_.push_back(std::make_unique<GUITools::GUITextControl>(keeper_.get(), tools_->GetFontTool(),
                                                                    tools_->GetTextTool(), nullptr, description));
        GUITools::GUITextControl& line = *lines_.back();
        line.horizontalAlignment = line.verticalAlignment = "center";
        line.multiline = true;
        line.SetFont("common_2");
        line.SetPosition(position);
        line.SetSize(size);
        line.SetLiteralText(tools_->GetTextTool()->GetText(key));
        line.autoFontSize = true;
        line.Show(true, false);
    }

    // Shows the named controls of the comic (and those without "comics" in their names,
    // which keep its root visible) and draws frames until they have faded in.
    void ShowComic(GUITools::GUIWindowBase& comic, const std::vector<std::string>& shown) {
        for (const auto& control : comic.GetControls()) {
            const std::string name = ComicName(control->GetName());
            comic.EnableControl(*control, name.find("comics") == std::string::npos ||
                                              std::find(shown.begin(), shown.end(), name) != shown.end());
        }
        comic.Show(true);
        const auto faded = [&] {
            return std::all_of(shown.begin(), shown.end(), [&](const std::string& name) {
                return comic.GetControl(kComicPrefix + name)->GetFadeValue() > 0.999f;
            });
        };
        for (int frame = 0; frame < kMostFrames && !faded(); ++frame) Frame([&] { comic.Update(); });
        Frame([&] { comic.Update(); });
    }
    void HideComic(GUITools::GUIWindowBase& comic) {
        comic.Show(false);
        for (int frame = 0; frame < kMostFrames && comic.IsVisible(); ++frame) Frame([&] { comic.Update(); });
    }
    static std::string ComicName(const std::string& full) {
        return full.rfind(kComicPrefix, 0) == 0 ? full.substr(std::string(kComicPrefix).size()) : full;
    }

    void DrawFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame)
            Frame([&] {
                for (const auto& line : lines_) line->Update();
            });
    }

    std::vector<Vantor::GUIWindow*> windows_;
    std::vector<std::unique_ptr<GUITools::GUITextControl>> lines_;
};

// The comic as its script leaves each page: the panels of the page in their last phase
// over the paper (the top and the bottom tier of pages 1 and 2 together), the first page
// being the desk with the letter.
TEST_F(StoryPicturesSdlTest, EveryComicPageShowsItsLastPanels) {
    LoadList(L"ui\\resources_introduction_comics.xml");
    GUITools::GUIWindowBase comic(keeper_.get(), tools_.get(), nullptr, "window_introduction");
    const std::vector<std::pair<std::string, std::vector<std::string>>> pages{
        {"comic_desk",
         {"comics_background_0", "comics_paper", "comics_photo", "comics_clip", "comics_text_0", "comics_text_1",
          "comics_text_2", "comics_accepted"}},
        {"comic_page_0",
         {"comics_background_1", "comics_frame_0_0_anim_1", "comics_frame_0_1_anim_1", "comics_frame_0_2_anim_1",
          "comics_frame_0_3_anim_1"}},
        {"comic_pages_1_and_2",
         {"comics_background_1", "comics_frame_1_0_anim_3", "comics_frame_1_2_anim_3", "comics_frame_1_3_anim_3",
          "comics_frame_2_0_anim_2", "comics_frame_2_1_anim_2", "comics_frame_2_2_anim_2", "comics_balloon_250_1"}},
        {"comic_page_3",
         {"comics_background_1", "comics_frame_2_0_anim_2", "comics_frame_2_1_anim_2", "comics_frame_2_2_anim_2",
          "comics_frame_3_0_anim_1", "comics_frame_3_1_anim_1", "comics_frame_3_2_anim_1",
          "comics_frame_3_3_anim_1", "comics_balloon_300"}},
        {"comic_page_4",
         {"comics_background_1", "comics_frame_4_0_anim_1", "comics_frame_4_1_anim_1", "comics_frame_4_2_anim_1",
          "comics_frame_4_3_anim_1", "comics_balloon_382"}},
        {"comic_page_5", {"comics_background_1", "comics_frame_5_0_anim_0", "comics_frame_5_1_anim_0"}},
        {"comic_page_5_opening", {"comics_background_1", "comics_frame_5_2_anim_0"}},
    };
    for (const auto& page : pages) {
        const std::string& capture = page.first;
        const std::vector<std::string>& shown = page.second;
        SCOPED_TRACE(capture);
        ShowComic(comic, shown);
        Vantor::Image picture;
        Capture(picture, capture);
        // Every picture shown differs from the paper between the tiers somewhere near its centre.
        const Rgb paper = PixelAt(picture, 400, 300);
        for (const std::string& name : shown) {
            const GUITools::GUIControl& control = *comic.GetControl(kComicPrefix + name);
            const Vantor::Vector2 centre = control.GetPosition() + control.GetSize() * 0.5f;
            if (name == "comics_background_1" || name.find("text") != std::string::npos) continue;
            int differing = 0;
            for (int dx = -60; dx <= 60; dx += 15)
                for (int dy = -60; dy <= 60; dy += 15)
                    if (Difference(PixelAt(picture, int(centre.x) + dx, int(centre.y) + dy), paper) > 40) ++differing;
            EXPECT_GT(differing, 0) << name;
        }
        HideComic(comic);
    }
    EXPECT_TRUE(enginetest::TakeErrors(*Vantor::MessageManager::Instance()).empty());
}

// Every page coming in hides whole what the script leaves shown under it, gutters and
// margins included: a row of panels hides the rows it comes over, the first page's
// paper the desk, the last page's big panel the page before and the harbour it fades
// away to. Over the part it covers the picture is the same as with the new row alone on
// the paper.
TEST_F(StoryPicturesSdlTest, ANewPageOrRowHidesWhatItComesOver) {
    LoadList(L"ui\\resources_introduction_comics.xml");
    GUITools::GUIWindowBase comic(keeper_.get(), tools_.get(), nullptr, "window_introduction");
    const auto panels = [](int page, int phase, std::vector<int> numbers) {
        std::vector<std::string> names;
        for (int panel : numbers)
            names.push_back("comics_frame_" + std::to_string(page) + "_" + std::to_string(panel) + "_anim_" +
                            std::to_string(phase));
        return names;
    };
    const auto joined = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The rows as the script shows them, over what it leaves of the earlier pages, and
    // the part of the screen (x, y, width, height) the new row covers: the top tier, the
    // bottom tier, both or the whole screen.
    struct Row {
        const char* name;
        std::vector<std::string> earlier, later;
        int x, y, width, height;
    };
    const std::vector<std::string> desk{"comics_background_0", "comics_paper", "comics_photo", "comics_clip",
                                        "comics_text_0",       "comics_text_1", "comics_text_2", "comics_accepted"};
    const std::vector<std::string> harbour{"comics_frame_5_0_anim_0", "comics_frame_5_1_anim_0"};
    const std::vector<Row> rows{
        {"page_0_over_the_desk", desk, panels(0, 0, {0, 1, 2, 3}), 0, 0, 800, 600},
        {"page_1_over_page_0", panels(0, 1, {0, 1, 2, 3}), panels(1, 0, {0, 2, 3}), 16, 300, 768, 284},
        {"page_2_over_page_0", joined(panels(0, 1, {0, 1, 2, 3}), panels(1, 1, {0, 2, 3})), panels(2, 0, {0, 1, 2}), 16,
         16, 768, 284},
        {"page_3_over_page_1", joined(panels(1, 3, {0, 2, 3}), panels(2, 2, {0, 1, 2})), panels(3, 1, {0, 1, 2, 3}),
         16, 300, 768, 284},
        {"page_4_over_pages_2_and_3", joined(panels(2, 2, {0, 1, 2}), panels(3, 1, {0, 1, 2, 3})),
         panels(4, 0, {0, 1, 2, 3}), 16, 16, 768, 568},
        {"page_5_over_page_4", joined(panels(4, 1, {0, 1, 2, 3}), harbour), panels(5, 0, {2}), 0, 0, 800, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> paper{"comics_background_1"};
        Vantor::Image over, alone;
        ShowComic(comic, joined(joined(paper, row.earlier), row.later));
        Capture(over, std::string("comic_") + row.name);
        HideComic(comic);
        ShowComic(comic, joined(paper, row.later));
        Capture(alone, std::string("comic_") + row.name + "_alone");
        HideComic(comic);
        int showingThrough = 0;
        for (int y = row.y; y < row.y + row.height; ++y)
            for (int x = row.x; x < row.x + row.width; ++x)
                if (Difference(PixelAt(over, x, y), PixelAt(alone, x, y)) > 30) ++showingThrough;
        EXPECT_EQ(showingThrough, 0) << "pixels of the earlier panels";
    }
}

// Each pose in the portrait that shows it, beside the balloons of that dialogue window,
// each with a line of the story in its text area.
TEST_F(StoryPicturesSdlTest, EveryCharacterStandsBesideItsBalloons) {
    struct Balloon {
        const char* model;
        Vantor::Vector2 position, size;
        const char* key;
    };
    const Balloon leftSmall{"main_menu_balloon_left_small", {90, 390}, {207, 84}, "meeting/girl_how_fly"};
    const Balloon rightSmall{"main_menu_balloon_right_small", {508, 369}, {207, 84}, "meeting/owner_hello"};
    const Balloon rightBig{"main_menu_balloon_right_big", {462, 368}, {253, 104}, "start_game/owner_upgrade_0"};
    const Balloon mechanicSmall{"main_menu_balloon_right_small", {508, 369}, {207, 84}, "mechanic/mechanic_text_0"};
    const Balloon mechanicBig{"main_menu_balloon_right_big", {462, 368}, {253, 104}, "upgrade/mechanic_no_money"};
    const Balloon workerSmall{"build_balloon_left_small", {90, 390}, {207, 84}, "build/worker_build_done"};
    const Balloon workerBig{"build_balloon_left_big", {90, 390}, {253, 104}, "build/meeting_worker_build_1"};
    const Balloon girlSmall{"build_balloon_right_small", {508, 369}, {207, 84}, "build/girl_build_done"};
    const Balloon girlBig{"build_balloon_right_big", {462, 368}, {253, 104}, "build/worker_build_no_money"};
    const Balloon girlVeryBig{"build_balloon_right_very_big", {414, 368}, {303, 104}, "build/girl_build_all_done"};
    struct Scene {
        const char* capture;
        const char* leftPortrait;
        const char* leftPose;
        const char* rightPortrait;
        const char* rightPose;
        std::vector<Balloon> balloons;
    };
    const std::vector<Scene> scenes{
        {"characters_meeting", "main_menu_girl", "girl_hello", "main_menu_npc", "owner_hello", {leftSmall, rightSmall}},
        {"characters_hub", "main_menu_girl", "girl_stand", "main_menu_npc", "owner_look", {rightBig}},
        {"characters_hub_evening", "main_menu_girl", "girl_look", "main_menu_npc", "owner_stand", {leftSmall}},
        {"characters_mechanic", "main_menu_girl", "girl_stand", "main_menu_npc", "mechanic_hello", {mechanicSmall}},
        {"characters_upgrade", "main_menu_girl", "girl_miss", "main_menu_npc", "mechanic_stand", {mechanicBig}},
        {"characters_house_hello", "build_worker", "worker_hello", "build_girl", "girl_hello", {workerSmall, girlSmall}},
        {"characters_house_list", "build_worker", "worker_stand", "build_girl", "girl_stand", {workerBig, girlVeryBig}},
        {"characters_house_miss", "build_worker", "worker_miss", "build_girl", "girl_miss", {girlBig}},
        {"characters_house_built", "build_worker", "worker_look", "build_girl", "girl_look", {workerSmall}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.capture);
        Place(scene.leftPortrait, scene.leftPose);
        Place(scene.rightPortrait, scene.rightPose);
        for (const Balloon& balloon : scene.balloons) {
            Place(balloon.model, "");
            Say(balloon.key, balloon.position, balloon.size);
        }
        DrawFrames(3);
        Vantor::Image picture;
        Capture(picture, scene.capture);
        // The portraits' faces stand at the screen's sides; the balloons are light behind their text.
        EXPECT_GT(Difference(PixelAt(picture, 100, 200), {0, 0, 0}), 100) << "left face";
        EXPECT_GT(Difference(PixelAt(picture, 700, 200), {0, 0, 0}), 100) << "right face";
        for (const Balloon& balloon : scene.balloons)
            EXPECT_TRUE(Bright(PixelAt(picture, int(balloon.position.x) + 4, int(balloon.position.y) + 4))) << balloon.model;
        lines_.clear();
        for (Vantor::GUIWindow* window : windows_) Vantor::GUIManager::Instance()->DestroyWindow(window);
        windows_.clear();
    }
    EXPECT_TRUE(enginetest::TakeErrors(*Vantor::MessageManager::Instance()).empty());
}

// Two rows of the credits as the final window rolls them, in the font "common" at its own
// size, one row spacing apart: the upper row's descenders and the lower row's capitals and
// ascenders keep a clear line of pixels between them.
TEST_F(StoryPicturesSdlTest, TheCreditsRowsKeepAClearLineBetweenThem) {
    windows_.push_back(Vantor::GUIManager::Instance()->CreateWindow(1, {0.0f, 0.0f}, {kScreenWidth, kScreenHeight},
                                                                    nullptr, nullptr, nullptr));
    Vantor::GUIWindow& page = *windows_.back();
    const int font = tools_->GetFontTool()->GetFontIndex("common");
    const float lower = 300.0f, upper = lower + Morvane::GUIFinalWindow::kRowSpacing;
    for (int frame = 0; frame < 3; ++frame)
        Frame([&] {
            page.PrintText(1, font, {0.0f, upper}, {1, 1, 1, 1}, L"Recipes: played day by day, jolly", 0.0f, -1.0f);
            page.PrintText(1, font, {0.0f, lower}, {1, 1, 1, 1}, L"Hello Bram! Kind folk, dark Ethel", 0.0f, -1.0f);
        });
    Vantor::Image picture;
    Capture(picture, "credits_rows");
    const auto inked = [&](int y) {
        for (int x = 150; x < 650; ++x)
            if (Difference(PixelAt(picture, x, y), {0, 0, 0}) > 60) return true;
        return false;
    };
    // From the lower row upwards: its ink, a clear line, then the upper row's ink.
    int y = static_cast<int>(lower) - 10;
    while (y < upper + 40 && !inked(y)) ++y;
    while (y < upper + 40 && inked(y)) ++y;
    const int clear = y;
    while (y < upper + 40 && !inked(y)) ++y;
    EXPECT_GT(y, clear) << "no clear line between the rows";
    EXPECT_LT(y, upper + 40) << "the upper row is missing";
}

TEST_F(StoryPicturesSdlTest, TheFinalBackgroundShowsTheHarbourWithTheBalloonFlyingOff) {
    LoadList(L"final\\resources.xml");
    GUITools::GUIBackgroundBase background(keeper_.get(), nullptr, L"data\\final\\background.xml");
    background.CreateBasicLayers();
    background.CreateAdditionalLayers();
    ASSERT_EQ(background.layers.size(), 3u);
    background.Show(true, true, 2.0f);
    for (int frame = 0; frame < kMostFrames && background.layers.front()->GetFadeValue() < 1.0f; ++frame)
        Frame([&] { background.Update(); });
    Frame([&] { background.Update(); });
    Vantor::Image picture;
    Capture(picture, "final_background");
    // The sun over the sea is warm; the sea below it is cool.
    const Rgb sun = PixelAt(picture, 560, 250), sea = PixelAt(picture, 600, 150);
    EXPECT_GT(sun.red, sun.blue + 60);
    EXPECT_GT(sea.blue, sea.red);
    EXPECT_TRUE(enginetest::TakeErrors(*Vantor::MessageManager::Instance()).empty());
}

}  // namespace
