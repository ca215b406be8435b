// Fuzzes the game's definitions as the screens that display them read them: the input
// holds the five definition files separated by lines "%%" (as for fuzz_game_definitions)
// and, after a sixth "%%", the player's figures as numbers: money, qualification points,
// mood, machines bought, the last day's sales and tips, the days played. Over the engine on the headless
// backend with the game's own window layouts, definitions that load are shown in the
// start-of-day window, opened after a day so that its counts run to their ends, then in
// the upgrade window; both are closed and destroyed. A broken definition ends in the
// fatal error; every window and particle system made must be gone afterwards.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "content/FontFileWriter.h"
#include "content/GameTexturePackWriter.h"
#include "engine/gui/GUIManager.h"
#include "engine/kernel/FatalError.h"
#include "engine/render/ParticleSystemManager.h"
#include "framework/AudioManager.h"
#include "framework/HighScoresTable.h"
#include "framework/WindowId.h"
#include "fuzz/definitions_fuzz_support.h"
#include "fuzz/engine_fuzz_support.h"
#include "game/GameData.h"
#include "game/MachineUpgradeInfo.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "game/screens/GUIStartGameLogicWindow.h"
#include "game/screens/GUIUpgradeWindow.h"
#include "gui_tools/GUIFontTool.h"
#include "gui_tools/GUIToolManager.h"
#include "platform/Clock.h"

namespace {

using GameFramework::WindowId;

// Frames of 0.1 s: long enough for the money and the qualification to count after a
// day and for the mood to start; a window closes in well under a second.
constexpr int kFramesOpen = 60;
constexpr int kFramesClosing = 10;

// The player's figures, each number of the input's last piece in turn.
struct Figures {
    std::int32_t money = 0;
    std::int32_t points = 0;
    float mood = 0.5f;
    int machines = 0;
    std::int32_t sales = 0;
    std::int32_t tips = 0;
    std::int32_t day = 0;
};

struct ScreensWorkspace : fuzzing::EngineWorkspace {
    ScreensWorkspace() : EngineWorkspace("data") {
        for (const char* folder : {"data/game_objects", "data/house", "data/ui/windows", "data/texts",
                                   "data/fonts/common", "user/profiles"})
            CreateFolder(folder);
        // The game's own layouts; texts and art are left out (a missing key shows "***",
        // a missing model or material its stand-in).
        for (const auto& entry :
             std::filesystem::directory_iterator(MORVANE_CONTENT_SOURCE_FOLDER "/xml/ui/windows"))
            std::filesystem::copy_file(entry.path(), HostPath("data/ui/windows/" + entry.path().filename().string()));
        WriteText("data/texts/texts.xml", "<texts language=\"english\"/>");
        WriteText("data/fonts/common/font.xml", "<font/>");
        std::vector<Content::FontFileWriter::Record> glyphs;
        for (char16_t code = u' '; code <= u'~'; ++code) glyphs.push_back(Content::FontFileWriter::WholePicture(code, 0.5f));
        const Content::FontFileWriter::Bytes bytes = Content::FontFileWriter::Build(glyphs);
        WriteFile("data/fonts/common/font.fnt", bytes.data(), bytes.size());
        Content::GameTexturePackWriter::Pack pack;
        pack.pictures = {{"roof", 0, {0, 0}, {1, 1}}};
        Content::GameTexturePackWriter::WriteFile(L"data\\house\\textures\\texture_pack.tpf", pack);
        Vantor::GUIManager::Instance()->SetScreenSize(800.0f, 600.0f);
        tools = std::make_unique<GUITools::GUIToolManager>();
        // The font every other name falls back on.
        tools->GetFontTool()->GetFont("common");
        audio = std::make_unique<GameFramework::AudioManager>(1.0f, 1.0f, engine->GetSoundManager());
        profiles = std::make_unique<Morvane::ProfileManager>(audio.get(), platform::ToWindowsPath(HostPath("user")));
        highScores = std::make_unique<GameFramework::HighScoresTable>(10, platform::ToWindowsPath(HostPath("user")));
        profiles->SelectProfile(profiles->CreateProfileIfMissing(L"Anna"), false);
        ClearLog();
    }

    void WriteText(const std::string& relative, const std::string& text) const {
        WriteFile(relative, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }


    // The figures as a profile can hold them: never below 0 nor a day beyond the last,
    // as loading a file demands.
    static Figures ReadFigures(std::string_view text) {
        std::istringstream numbers{std::string(text)};
        Figures figures;
        long long money = 0, points = 0, machines = 0, sales = 0, tips = 0, day = 0;
        double mood = 0.5;
        numbers >> money >> points >> mood >> machines >> sales >> tips >> day;
        const auto amount = [](long long value) { return static_cast<std::int32_t>(std::clamp(value, 0LL, 2147483647LL)); };
        figures.money = amount(money);
        figures.points = amount(points);
        figures.mood = std::isfinite(mood) ? static_cast<float>(std::clamp(mood, -10.0, 10.0)) : 0.5f;
        figures.machines = static_cast<int>(std::clamp(machines, 0LL, 20LL));
        figures.sales = amount(sales);
        figures.tips = amount(tips);
        figures.day = static_cast<std::int32_t>(std::clamp<long long>(day, 0, Morvane::Profile::kLargestDay));
        return figures;
    }

    void SetStory(const Figures& figures, const Morvane::GameData& data) const {
        Morvane::Profile& profile = *profiles->GetCurrent();
        profile.Reset();
        // Met, greeted and told of the first machine: the dialogues wait for clicks.
        profile.SetFlag(0x1 | 0x2 | 0x4 | 0x10);
        const auto& forSale = data.GetCharacter().machineUpgrades;
        for (int i = 0; i < figures.machines && i < static_cast<int>(forSale.size()); ++i)
            profile.AddMachine(forSale[static_cast<std::size_t>(i)]->name);
        profile.SetMoney(figures.money);
        profile.SetQualification(figures.points);
        profile.SetMood(figures.mood);
        profile.SetDay(figures.day);
        Morvane::DayResult& day = profile.GetDayResult();
        day.shown = false;
        day.foodSales = figures.sales;
        day.tips = figures.tips;
        day.mood = std::clamp(figures.mood, 0.0f, 1.0f);
    }

    void Frames(int count, GameFramework::GUIFrameworkWindow& window, Morvane::GUIMenuWindowManager& menus) const {
        for (int frame = 0; frame < count; ++frame) {
            platform::seam::AdvanceVirtualTime(100000);
            engine->BeginFrame();
            menus.PreUpdate();
            window.Update();
            menus.Update();
            audio->Update();
            engine->EndFrame();
        }
    }

    // Made after the engine and gone before it.
    std::unique_ptr<GUITools::GUIToolManager> tools;
    std::unique_ptr<GameFramework::AudioManager> audio;
    std::unique_ptr<Morvane::ProfileManager> profiles;
    std::unique_ptr<GameFramework::HighScoresTable> highScores;
};

void ShowScreens(ScreensWorkspace& workspace, Morvane::GameData& data, const Figures& figures) {
    workspace.SetStory(figures, data);
    Morvane::GUIMenuWindowManager menus(&data);
    Morvane::GUIStartGameLogicWindow start(workspace.audio.get(), workspace.profiles.get(), workspace.highScores.get(),
                                           &data, workspace.tools.get(), &menus, data.GetFrontWindow());
    start.Open(WindowId::DayComplete);
    workspace.Frames(kFramesOpen, start, menus);
    start.Close();
    workspace.Frames(kFramesClosing, start, menus);
    Morvane::GUIUpgradeWindow upgrade(workspace.audio.get(), workspace.profiles.get(), &data, workspace.tools.get(),
                                      &menus, data.GetFrontWindow());
    upgrade.Open(WindowId::StartGameLogic);
    workspace.Frames(kFramesClosing, upgrade, menus);
    upgrade.Close();
    workspace.Frames(kFramesClosing, upgrade, menus);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScreensWorkspace workspace;
    const std::string_view rest =
        fuzzing::WriteDefinitionPieces(workspace, std::string_view(reinterpret_cast<const char*>(data), size));
    const Figures figures = ScreensWorkspace::ReadFigures(rest);
    const std::uint32_t windows = Vantor::GUIManager::Instance()->GetWindows().GetCount();
    const std::uint32_t systems = Vantor::ParticleSystemManager::Instance()->GetRegisteredCount();
    try {
        Morvane::GameData gameData;
        gameData.LoadAll();
        ShowScreens(workspace, gameData, figures);
    } catch (const Vantor::FatalError&) {
        // A broken definition.
    }
    if (Vantor::GUIManager::Instance()->GetWindows().GetCount() != windows) std::abort();
    if (Vantor::ParticleSystemManager::Instance()->GetRegisteredCount() != systems) std::abort();
    workspace.ClearLog();
    return 0;
}
