// The story's pictures in the built data set as a player sees them: each page of the
// introduction comic with its last panels shown, each new page or row of panels hiding
// what it comes over, the comic read through its own window with each moment it stands
// still showing its own page alone, each character's poses beside the balloons the
// dialogue windows put them with, two rows of the credits and the final background.
// Each frame is kept in "captures/".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/render/ShaderUser.h"
#include "framework/AudioManager.h"
#include "game/GameData.h"
#include "game/screens/GUIFinalWindow.h"
#include "game/screens/GUIIntroductionWindow.h"
#include "game/screens/IntroductionScript.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUIBackgroundBase.h"
#include "gui_tools/GUIBackgroundLayer.h"
#include "gui_tools/GUITextControl.h"
#include "gui_tools/GUITextTool.h"
#include "gui_tools/GUIWindowBase.h"
#include "platform/Clock.h"
#include "platform/WinUserSeams.h"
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

// The comic's page a control belongs to (its name below the layout): a panel's page,
// kDesk for the desk and its letter, none for the paper the pages lie on, the balloons
// and the stage.
constexpr int kDesk = -1;
std::optional<int> ComicPage(const std::string& name) {
    const std::string panel = "comics_frame_";
    if (name.rfind(panel, 0) == 0) return name[panel.size()] - '0';
    for (const char* desk :
         {"comics_background_0", "comics_paper", "comics_photo", "comics_clip", "comics_text_", "comics_accepted"})
        if (name.rfind(desk, 0) == 0) return kDesk;
    return std::nullopt;
}

// The first page meant to show beside a page: page 2 fills the bottom row of page 1's
// sheet, and page 3 is a new top row over that sheet, above page 2's last panels.
int FirstPageBeside(int page) {
    constexpr int first[] = {0, 1, 1, 2, 4, 5};
    return page == kDesk ? kDesk : first[page];
}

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

// The comic read through its own window at a display mode, the player pressing as soon
// as a balloon or the prompt page waits for it.
class ComicWaitsSdlTest : public StoryPicturesSdlTest, public testing::WithParamInterface<const char*> {
protected:
    // The longest frame the frame clock takes.
    static constexpr std::uint64_t kFrameMicroseconds = 100000;
    static constexpr int kComicFrames = 2000;

    std::string DisplayMode() const override { return GetParam(); }

    // What moves on screen: each control's visibility and fade.
    static std::vector<std::pair<bool, float>> Motion(const GUITools::GUIWindowBase& comic) {
        std::vector<std::pair<bool, float>> motion;
        for (const auto& control : comic.GetControls())
            motion.emplace_back(control->GetWindow()->IsVisible(), control->GetFadeValue());
        return motion;
    }

    // The comic as it stands, drawn again without the panels of the pages before the
    // newest page's sheet (the desk's once the paper is up): the same pixel for pixel.
    void ExpectOnlyItsOwnPage(const GUITools::GUIWindowBase& comic, const std::string& capture) {
        Vantor::Image kept;
        Capture(kept, capture);
        int newest = kDesk;
        for (const auto& control : comic.GetControls()) {
            const std::string name = ComicName(control->GetName());
            if (!control->GetWindow()->IsVisible()) continue;
            if (name == "comics_background_1") newest = std::max(newest, 0);
            if (name.rfind("comics_frame_", 0) == 0) newest = std::max(newest, *ComicPage(name));
        }
        std::vector<Vantor::GUIWindow*> earlier;
        std::set<int> earlierPages;
        for (const auto& control : comic.GetControls()) {
            const std::optional<int> page = ComicPage(ComicName(control->GetName()));
            if (!page || !control->GetWindow()->IsVisible() || *page >= FirstPageBeside(newest)) continue;
            earlier.push_back(control->GetWindow());
            earlierPages.insert(*page);
        }
        // Both drawn without the comic's update, which prints the texts.
        Vantor::Image seen, own;
        Frame([] {});
        Vantor::RenderSystem::Instance()->CaptureScreen(seen);
        for (Vantor::GUIWindow* window : earlier) window->ClearFlags(Vantor::GUIWindow::kShown);
        Frame([] {});
        Vantor::RenderSystem::Instance()->CaptureScreen(own);
        for (Vantor::GUIWindow* window : earlier) window->SetFlags(Vantor::GUIWindow::kShown);
        int through = 0, left = int(seen.GetWidth()), right = -1;
        for (int y = 0; y < int(seen.GetHeight()); ++y)
            for (int x = 0; x < int(seen.GetWidth()); ++x)
                if (Difference(PixelAt(seen, x, y), PixelAt(own, x, y)) > 30) {
                    ++through;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        std::string pages;
        for (const int page : earlierPages) pages += " " + std::to_string(page);
        EXPECT_EQ(through, 0) << "pixels of the pages" << pages << " under page " << newest << ", between x " << left
                              << " and " << right << " of " << seen.GetWidth();
        if (through > 0) scenes::KeepCapture(own, capture + "_own_page");
    }
};

// Every moment the comic stands still, waiting for the player or for its timer, shows
// the newest page's own panels and ground (beside the page its sheet keeps with it),
// the balloon and the paper, and nothing of an earlier page: the desk under the first
// page's paper, a page's rows under the next page, a panel's place before it comes. The
// comic is looked at whenever its controls stop moving; each step that waits for a press
// or for a second or more is looked at.
TEST_P(ComicWaitsSdlTest, EveryWaitShowsOnlyItsOwnPage) {
    Morvane::GameData data;
    for (const wchar_t* list :
         {L"ui\\resources_basic.xml", L"ui\\resources_additional.xml", L"ui\\resources_introduction_comics.xml"})
        data.LoadResourceList(Vantor::FileManager::Instance()->GetDataPath(list), true);
    GameFramework::AudioManager audio(1.0f, 1.0f, nullptr);
    windows_.push_back(Vantor::GUIManager::Instance()->CreateEmptyWindow(Vantor::GUIWindow::kShown, nullptr));
    Morvane::GUIIntroductionWindow comic(&audio, &data, tools_.get(), windows_.back());
    comic.Open(GameFramework::WindowId::Logos);
    comic.Start();

    using Step = Morvane::IntroductionScript::Step;
    const std::string mode = std::string(GetParam()).substr(0, std::string(GetParam()).rfind('x'));
    std::vector<std::pair<bool, float>> before;
    std::set<int> lookedAt;
    bool looked = false, finished = false;
    int pressed = 0, looks = 0;
    for (int frame = 0; frame < kComicFrames && !finished; ++frame) {
        platform::seam::AdvanceVirtualTime(kFrameMicroseconds);
        Frame([&] { comic.Update(); });
        finished = comic.GetResult() == GameFramework::WindowResult::Finished;
        const auto motion = Motion(comic);
        if (motion != before) {
            looked = false;
        } else if (!looked) {
            SCOPED_TRACE("step " + std::to_string(comic.GetStep()) + " at " + std::to_string(comic.GetTimer()) + " s");
            ExpectOnlyItsOwnPage(comic, "comic_wait_" + std::to_string(looks++) + "_step_" +
                                            std::to_string(comic.GetStep()) + "_" + mode);
            lookedAt.insert(comic.GetStep());
            looked = true;
        }
        before = motion;
        // A press once the balloon shows whole, or once the prompt has come.
        const auto& steps = Morvane::IntroductionScript::Steps();
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.step == comic.GetStep(); });
        if (!looked || step == steps.end() || step->step == pressed) continue;
        const bool balloonWaits = step->wait == Step::Wait::ClickWait &&
                                  comic.GetTimer() >= Morvane::GUIIntroductionWindow::kClickGuard &&
                                  comic.GetBalloonText().GetFadeValue() > 0.99f;
        const bool pageWaits = step->wait == Step::Wait::ClickPage &&
                               comic.GetTimer() > Morvane::GUIIntroductionWindow::kPageHintStart + 1.0f;
        if (!balloonWaits && !pageWaits) continue;
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, true);
        platform::seam::InjectMouseButton(platform::seam::MouseButton::Left, false);
        pressed = step->step;
    }
    ASSERT_TRUE(finished) << "the comic did not end; at step " << comic.GetStep();
    for (const Step& step : Morvane::IntroductionScript::Steps()) {
        const bool waitsForPress = step.wait == Step::Wait::ClickWait || step.wait == Step::Wait::ClickPage;
        const bool waitsLong = (step.wait == Step::Wait::AtLeast || step.wait == Step::Wait::MoreThan) && step.seconds >= 1.0f;
        if (waitsForPress || waitsLong) EXPECT_TRUE(lookedAt.count(step.step)) << "step " << step.step << " not looked at";
    }
    EXPECT_TRUE(enginetest::TakeErrors(*Vantor::MessageManager::Instance()).empty());
}

INSTANTIATE_TEST_SUITE_P(DisplayModes, ComicWaitsSdlTest, testing::Values("1024x768x32", "800x600x32"));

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
