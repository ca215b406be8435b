// Fuzzes the levels file ("data\levels\levels.xml") through the game's level manager
// (`GameFramework::LevelManagerBase`): a file that cannot be read, has no stage or names
// more stages or levels than a key can ends in the fatal error. A file that loads must
// give an entry for every key of its stages, and walking the game from level (0, 0) by
// the next level must visit every level once, in order, and stop at the last one, with
// the previous level leading back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/kernel/FatalError.h"
#include "fuzz/file_fuzz_support.h"
#include "framework/LevelEntry.h"
#include "framework/LevelKey.h"
#include "framework/StageEntry.h"
#include "game/LevelManager.h"

namespace {

using GameFramework::LevelKey;

void Check(bool holds) {
    if (!holds) std::abort();
}

struct LevelsWorkspace : fuzzing::Workspace {
    LevelsWorkspace() {
        CreateFolder("data/levels");
        OpenFileManager();
    }
};

void CheckEntries(const Morvane::LevelManager& levels) {
    std::size_t total = 0;
    for (std::size_t stage = 0; stage < levels.GetStageCount(); ++stage) {
        const GameFramework::StageEntry* entry = levels.GetStage(stage);
        Check(entry != nullptr && entry->index == static_cast<std::int32_t>(stage) && entry->node != nullptr);
        for (std::int32_t level = 0; level < entry->levelCount; ++level) {
            const LevelKey key{static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(level)};
            const GameFramework::LevelEntry* found = levels.GetLevel(key);
            Check(found != nullptr && found->key == key && found->node != nullptr);
        }
        Check(levels.GetLevel(LevelKey{static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(entry->levelCount)}) ==
              nullptr);
        total += static_cast<std::size_t>(entry->levelCount);
    }
    if (total == 0) return;
    // The first level of the first stage that has one.
    LevelKey key{0, 0};
    while (levels.GetLevel(key) == nullptr) key.stage = static_cast<std::uint8_t>(key.stage + 1);
    for (std::size_t visited = 1; !levels.IsLastLevel(key); ++visited) {
        Check(visited < total);
        const LevelKey next = levels.GetNextLevel(key);
        Check(levels.GetLevel(next) != nullptr && key < next && levels.GetPreviousLevel(next) == key);
        key = next;
    }
    Check(levels.GetNextLevel(key) == key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LevelsWorkspace workspace;
    workspace.WriteFile("data/levels/levels.xml", data, size);
    try {
        const Morvane::LevelManager levels;
        CheckEntries(levels);
    } catch (const Vantor::FatalError&) {
        // No readable file of stages and levels.
    }
    workspace.ClearLog();
    return 0;
}
