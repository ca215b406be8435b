// The whole game played by the seeded random player on the headless backend over the
// built data set, in a fresh home each.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Clock.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tests/game/random/RandomRun.h"
#include "tests/game/random/ScreenTable.h"
#include "tests/game/object/GameProbe.h"
#include "engine/gui/GUIManager.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "game/screens/GUIMenuWindow.h"
#include "game/screens/GUIMenuWindowManager.h"
#include "tests/game/object/GameProbe.h"
#include "game/GameLogic.h"
#include "game/CursorFood.h"
#include "game/Food.h"
#include "game/Ingredient.h"
#include "game/Customer.h"
#include "game/CustomerManager.h"
#include "framework/Tutorial.h"

namespace randomplay {
namespace {

class RandomPlayTest : public enginetest::EngineObjectTest {
protected:
    void SetUp() override {
        EngineObjectTest::SetUp();
        platform::seam::UseVirtualClock();
        ASSERT_TRUE(std::filesystem::is_directory(MORVANE_DATA_SET_FOLDER));
    }

    RunResult Play(const RunOptions& options) {
        const std::filesystem::path trail = "random_play_seed_" + std::to_string(options.seed) + ".trail";
        RandomRun run(options, std::filesystem::path(MORVANE_DATA_SET_FOLDER).parent_path(), home_.folder.Path() / "scratch",
                      trail);
        RunResult result = run.Play();
        std::string screens;
        for (const auto& [screen, frames] : result.visited) screens += " " + screen + ":" + std::to_string(frames);
        std::printf("seed %u: %u frames, %u starts, %u display switches;%s\n", options.seed, result.frames, result.starts,
                    result.displaySwitches, screens.c_str());
        return result;
    }
};

TEST_F(RandomPlayTest, Scratch) {
    RunOptions options;
    options.seed = std::getenv("SEED") ? std::stoul(std::getenv("SEED")) : 1;
    options.frames = std::getenv("FRAMES") ? std::stoul(std::getenv("FRAMES")) : 8000;
    if (std::getenv("CHEATS")) options.player.cheatsAfter = std::stoul(std::getenv("CHEATS"));
    if (std::getenv("DEBUGFROM")) {
        const unsigned from = std::stoul(std::getenv("DEBUGFROM"));
        options.plant = [from, frame = 0u](gameobjecttest::GameProbe& game) mutable {
            if (++frame < from || frame > from + 40) return;
            std::string open;
            for (const Morvane::GUIMenuWindow* w : game.menuWindowManager_->GetWindows())
                if (w->IsOpen() || w->IsShown()) open += w->GetLayoutName() + (w->IsShown() ? "(shown) " : " ");
            std::printf("%u open: %s lock %s excl %zu state %d active %d\n", frame, open.c_str(),
                        game.menuWindowManager_->GetLockHolder() ? game.menuWindowManager_->GetLockHolder()->GetLayoutName().c_str() : "-",
                        Vantor::GUIManager::Instance()->GetExclusiveInputList().size(),
                        game.GetGameLogic() ? (int)game.GetGameLogic()->GetState() : -1,
                        game.GetTutorial()->IsActive());
        };
    }
    const RunResult result = Play(options);
    for (const Fault& fault : result.faults) ADD_FAILURE() << fault.ToText();
}

}  // namespace
}  // namespace randomplay
