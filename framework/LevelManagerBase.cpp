/*
 * Reads the levels document once, checks it against what keys can name, and builds one stage entry
 * per stage element and one level entry per level element through the derived class's factories.
 * stages_ and levels_ have one slot per stage and share its index: levels_[s][l] is the entry
 * whose key is {s, l}. Stages without levels are kept, and navigation skips them through
 * StageWithLevelsFrom. Before Load both vectors are empty, so every key counts as unknown.
 */
#include "framework/LevelManagerBase.h"

#include "engine/kernel/ContainerHelpers.h"
#include "engine/kernel/FileError.h"
#include "engine/kernel/MessageManager.h"
#include "engine/kernel/StringHelpers.h"
#include "framework/LevelEntry.h"
#include "framework/StageEntry.h"
#include "tools/XMLNode.h"
#include "tools/XMLParser.h"

namespace GameFramework {

namespace {

const wchar_t kLevelsPath[] = L"data\\levels\\levels.xml";
const char kFormatError[] = "Incorrect \"data\\levels\\levels.xml\" file format";

// Formats counts and key bytes for the log lines.
std::string Decimal(std::size_t value) { return Vantor::ToString(static_cast<unsigned int>(value), 0); }

}  // namespace

// The manager owns the stage entries, each stage's level entries and the parsed tree the entries
// point into.
LevelManagerBase::~LevelManagerBase() {
    Vantor::DeleteAllAndClear(stages_);
    for (std::vector<LevelEntry*>& stage : levels_) Vantor::DeleteAllAndClear(stage);
    delete tree_;
}

void LevelManagerBase::GetLevelResourceLists(const LevelKey&, std::vector<std::wstring>&) {}

void LevelManagerBase::Load() {
    try {
        GameTools::XMLParser parser;
        parser.ParseFile(tree_, kLevelsPath);
        // A null tree, a document without stages, or more stages than kMaxEntries is rejected
        // before any entry is built.
        if (tree_ == nullptr || tree_->children.empty() || tree_->children.size() > kMaxEntries)
            throw Vantor::FileError(kFormatError);
        BuildEntries();
        // When every stage is empty there is no first level: with three empty stages
        // StageWithLevelsFrom(0) returns 3, the stage count, and the file is rejected.
        if (StageWithLevelsFrom(0) == levels_.size()) throw Vantor::FileError(kFormatError);
    } catch (const Vantor::FileError& error) {
        // Only FileError is caught here; other exceptions leave Load.
        Vantor::MessageManager::Instance()->PrintFatalError(error.TextNaming(kLevelsPath));
    }
    // Stages without levels still count as stages in the summary line.
    std::size_t levelCount = 0;
    for (const std::vector<LevelEntry*>& stage : levels_) levelCount += stage.size();
    Vantor::MessageManager::Instance()->PrintMessage("\nLevel Manager: Found " + Decimal(stages_.size()) +
                                                     " stages with " + Decimal(levelCount) + " levels...");
}

void LevelManagerBase::BuildEntries() {
    const std::vector<GameTools::XMLNode*>& stageNodes = tree_->children;
    // Every stage's level count is checked before anything is allocated, so an oversized stage
    // throws with no entries built.
    for (const GameTools::XMLNode* stageNode : stageNodes)
        if (stageNode->children.size() > kMaxEntries) throw Vantor::FileError(kFormatError);

    stages_.resize(stageNodes.size(), nullptr);
    levels_.resize(stageNodes.size());
    for (std::size_t i = 0; i < stageNodes.size(); ++i) {
        StageEntry* stage = CreateStageRecord();
        stage->index = static_cast<std::int32_t>(i);
        // Stored before the virtual setter runs, so the destructor finds the entry whatever the
        // setter does.
        stages_[i] = stage;
        SetStageNode(stage, stageNodes[i]);
        const std::vector<GameTools::XMLNode*>& levelNodes = stageNodes[i]->children;
        // Must follow SetStageNode, which resets levelCount to 0; the other order would leave
        // every stage counting no levels.
        stage->levelCount = static_cast<std::int32_t>(levelNodes.size());
        levels_[i].resize(levelNodes.size(), nullptr);
        for (std::size_t j = 0; j < levelNodes.size(); ++j) {
            LevelEntry* level = CreateLevelRecord();
            levels_[i][j] = level;
            // Both casts are exact: indices run 0 to 255 because both counts were checked against
            // kMaxEntries (256).
            level->key = LevelKey{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)};
            SetLevelNode(level, levelNodes[j]);
        }
    }
}

void LevelManagerBase::SetStageNode(StageEntry* entry, GameTools::XMLNode* node) {
    entry->node = node;
    entry->levelCount = 0;
}

void LevelManagerBase::SetLevelNode(LevelEntry* entry, GameTools::XMLNode* node) { entry->node = node; }

bool LevelManagerBase::IsLastLevel(const LevelKey& key) const {
    if (!IsLoaded(key)) {
        ReportUnknown(key);
        return true;
    }
    // Stages holding 3, 2 and 0 levels, key {1, 1}: 1 + 1 equals 2, and StageWithLevelsFrom(2)
    // returns 3, the stage count, so the key is last.
    return key.level + 1u == levels_[key.stage].size() && StageWithLevelsFrom(key.stage + 1u) == levels_.size();
}

LevelKey LevelManagerBase::GetNextLevel(const LevelKey& key) const {
    if (!IsLoaded(key)) {
        ReportUnknown(key);
        return key;
    }
    if (key.level + 1u < levels_[key.stage].size()) return LevelKey{key.stage, static_cast<std::uint8_t>(key.level + 1)};
    // Stages holding 3, 0 and 2 levels, key {0, 2}: stage 1 is skipped and the answer is {2, 0}.
    const std::size_t next = StageWithLevelsFrom(key.stage + 1u);
    return next < levels_.size() ? LevelKey{static_cast<std::uint8_t>(next), 0} : key;
}

LevelKey LevelManagerBase::GetPreviousLevel(const LevelKey& key) const {
    if (!IsLoaded(key)) {
        ReportUnknown(key);
        return key;
    }
    if (key.level > 0) return LevelKey{key.stage, static_cast<std::uint8_t>(key.level - 1)};
    // Counts from key.stage - 1 down to 0; testing before decrementing stops the unsigned index at
    // 0 without wrapping.
    for (std::size_t stage = key.stage; stage-- > 0;)
        if (!levels_[stage].empty())
            return LevelKey{static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(levels_[stage].size() - 1)};
    return key;
}

const StageEntry* LevelManagerBase::GetStage(std::size_t index) const {
    return index < stages_.size() ? stages_[index] : nullptr;
}

const LevelEntry* LevelManagerBase::GetLevel(const LevelKey& key) const {
    return IsLoaded(key) ? levels_[key.stage][key.level] : nullptr;
}

bool LevelManagerBase::IsLoaded(const LevelKey& key) const {
    // Checks both bytes, the level against its own stage's size.
    return key.stage < levels_.size() && key.level < levels_[key.stage].size();
}

void LevelManagerBase::ReportUnknown(const LevelKey& key) const {
    Vantor::MessageManager::Instance()->PrintError("Level Manager: no level " + Decimal(key.level) + " in stage " +
                                                   Decimal(key.stage));
}

std::size_t LevelManagerBase::StageWithLevelsFrom(std::size_t stage) const {
    while (stage < levels_.size() && levels_[stage].empty()) ++stage;
    return stage;
}

LevelKey LevelManagerBase::GetFirstLevel() const {
    // Before Load this gives {0, 0}, which names no loaded level; after a successful Load it
    // always names one.
    return LevelKey{static_cast<std::uint8_t>(StageWithLevelsFrom(0)), 0};
}

}  // namespace GameFramework
