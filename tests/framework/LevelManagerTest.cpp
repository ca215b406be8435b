// The level list: stages and levels read from "data\levels\levels.xml" whatever their
// element names, the next and the last level, and the files the game cannot run with.

#include "framework/LevelManagerBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/kernel/FatalError.h"
#include "framework/LevelEntry.h"
#include "framework/StageEntry.h"
#include "tests/engine/kernel/EngineTestSupport.h"
#include "tools/XMLNode.h"

namespace {

using GameFramework::LevelKey;

// Constructing one reads the levels file at once, so each test writes the file first, and a load
// failure surfaces as a throw from the constructor itself.
class TestLevelManager : public GameFramework::LevelManagerBase {
public:
    TestLevelManager() { Load(); }

protected:
    // These two overrides hand the base a bare StageEntry and LevelEntry; the tests then read
    // index, levelCount, node and key from them.
    GameFramework::StageEntry* CreateStageRecord() override { return new GameFramework::StageEntry; }
    GameFramework::LevelEntry* CreateLevelRecord() override { return new GameFramework::LevelEntry; }
};

// Stages of the given level counts; element names differ at every level of the tree.
std::string LevelsFile(const std::vector<int>& levelCounts) {
    // For {2} this gives "<campaign><day0><level n=\"0\"/><shift n=\"1\"/></day0></campaign>": the
    // stage elements are named by their index, so no two stages share a name.
    std::string xml = "<campaign>";
    for (std::size_t stage = 0; stage < levelCounts.size(); ++stage) {
        xml += "<day" + std::to_string(stage) + ">";
        // Even levels are "level" and odd ones "shift", and n repeats the level's place in its
        // stage so a test can tell which element a record came from.
        for (int level = 0; level < levelCounts[stage]; ++level)
            xml += level % 2 ? "<shift n=\"" + std::to_string(level) + "\"/>" : "<level n=\"" + std::to_string(level) + "\"/>";
        xml += "</day" + std::to_string(stage) + ">";
    }
    return xml + "</campaign>";
}

class LevelManagerTest : public enginetest::KernelManagersTest {
protected:
    // The file is written under the test home before the manager is made, while the messages the
    // tests expect spell the path with backslashes.
    std::unique_ptr<TestLevelManager> LoadLevels(const std::vector<int>& levelCounts) {
        home_.folder.WriteFile("data/levels/levels.xml", LevelsFile(levelCounts));
        return std::make_unique<TestLevelManager>();
    }

    // Each number is cast to one byte, as LevelKey holds std::uint8_t values, so callers keep
    // stage and level within 0 to 255.
    static LevelKey Key(int stage, int level) {
        return LevelKey{static_cast<std::uint8_t>(stage), static_cast<std::uint8_t>(level)};
    }
};

TEST_F(LevelManagerTest, StagesAndLevelsComeInDocumentOrderWithTheirElements) {
    const auto levels = LoadLevels({4, 5, 6});
    // 4 + 5 + 6 gives the 15 levels in the summary line.
    EXPECT_TRUE(enginetest::Logged("\nLevel Manager: Found 3 stages with 15 levels...\n"));
    ASSERT_EQ(3u, levels->GetStageCount());
    for (int stage = 0; stage < 3; ++stage) {
        const GameFramework::StageEntry* entry = levels->GetStage(stage);
        EXPECT_EQ(stage, entry->index);
        EXPECT_EQ(4 + stage, entry->levelCount);
        // The record keeps the parsed element itself, so its name is whatever the file used.
        EXPECT_EQ("day" + std::to_string(stage), entry->node->name);
        for (int level = 0; level < 4 + stage; ++level) {
            const GameFramework::LevelEntry* levelEntry = levels->GetLevel(Key(stage, level));
            ASSERT_NE(nullptr, levelEntry);
            EXPECT_EQ(Key(stage, level), levelEntry->key);
            EXPECT_EQ(level, levelEntry->node->GetAttribute("n", 0)->GetInt());
        }
    }
    // Key(0, 4) is one past the last level of stage 0; it gives null instead of running on into
    // stage 1.
    EXPECT_EQ(nullptr, levels->GetLevel(Key(0, 4)));
    EXPECT_EQ(nullptr, levels->GetStage(3));
}

TEST_F(LevelManagerTest, NextLevelFollowsTheStagesAndStopsAtTheLast) {
    const auto levels = LoadLevels({4, 5, 6});
    EXPECT_EQ(Key(0, 1), levels->GetNextLevel(Key(0, 0)));
    // From the last level of stage 0 (index 3), the next is the first level of stage 1.
    EXPECT_EQ(Key(1, 0), levels->GetNextLevel(Key(0, 3)));
    // The very last level answers itself.
    EXPECT_EQ(Key(2, 5), levels->GetNextLevel(Key(2, 5)));
    EXPECT_TRUE(levels->IsLastLevel(Key(2, 5)));
    // Key(1, 4) ends stage 1 but is not the last level overall.
    EXPECT_FALSE(levels->IsLastLevel(Key(1, 4)));
    EXPECT_FALSE(levels->IsLastLevel(Key(2, 4)));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LevelManagerTest, StagesWithoutLevelsArePassedOver) {
    // Stages 1, 2 and 4 are empty: the next level from Key(0, 1) skips two stages, and the empty
    // stage 4 at the end still leaves Key(3, 0) as the last level.
    const auto levels = LoadLevels({2, 0, 0, 1, 0});
    EXPECT_EQ(Key(3, 0), levels->GetNextLevel(Key(0, 1)));
    EXPECT_FALSE(levels->IsLastLevel(Key(0, 1)));
    EXPECT_TRUE(levels->IsLastLevel(Key(3, 0)));
    EXPECT_EQ(Key(3, 0), levels->GetNextLevel(Key(3, 0)));
}

TEST_F(LevelManagerTest, TheFirstLevelIsThatOfTheFirstStageWithLevels) {
    EXPECT_EQ(Key(0, 0), LoadLevels({2, 1})->GetFirstLevel());
    // Stages 0 and 1 are empty, so the first level is in stage 2.
    EXPECT_EQ(Key(2, 0), LoadLevels({0, 0, 3})->GetFirstLevel());
}

TEST_F(LevelManagerTest, PreviousLevelGoesBackOverStagesWithoutLevels) {
    // From Key(4, 0) the previous level lies two empty stages back, at the end of stage 1; Key(1,
    // 0) is the first level, because stage 0 is empty.
    const auto levels = LoadLevels({0, 2, 0, 0, 3});
    EXPECT_EQ(Key(4, 1), levels->GetPreviousLevel(Key(4, 2)));
    EXPECT_EQ(Key(1, 1), levels->GetPreviousLevel(Key(4, 0))) << "never the level 255 of an empty stage";
    EXPECT_EQ(Key(1, 0), levels->GetPreviousLevel(Key(1, 0))) << "no level before the first";
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(LevelManagerTest, KeyOfNoLoadedLevelIsLoggedAndAnsweredUnchanged) {
    // The clearing call drops whatever loading logged, so each pass of the loop counts only its
    // own errors.
    const auto levels = LoadLevels({2, 0});
    TakeErrors();
    // One key is past the end of stage 0, one is in the empty stage 1, and one names a stage that
    // does not exist.
    for (const LevelKey key : {Key(0, 2), Key(1, 0), Key(7, 0)}) {
        EXPECT_EQ(key, levels->GetNextLevel(key));
        EXPECT_EQ(key, levels->GetPreviousLevel(key));
        EXPECT_TRUE(levels->IsLastLevel(key));
        // Each of the three calls logs one error for the unknown key.
        EXPECT_EQ(3u, TakeErrors().size());
    }
}

TEST_F(LevelManagerTest, MissingFileEndsTheProgram) {
    // No file is written, so opening it fails.
    EXPECT_THROW(TestLevelManager(), Vantor::FatalError);
    ASSERT_EQ(1u, Fatals().size());
    EXPECT_EQ("Failed to open \"data\\levels\\levels.xml\" file", Fatals()[0]);
}

// The cases are a root with no stages, 257 stages of one level each, a stage of 257 levels, and
// stages that hold no levels; the counts of 257 are one more than a one-byte key can name.
TEST_F(LevelManagerTest, FilesWithoutLevelsOrWithMoreThanKeysCanNameEndTheProgram) {
    const std::string formatError = "Incorrect \"data\\levels\\levels.xml\" file format";
    for (const std::string& xml : {std::string("<campaign/>"), LevelsFile(std::vector<int>(257, 1)),
                                   LevelsFile({1, 257}), LevelsFile({0, 0})}) {
        // The log is cleared so that the single fatal message checked belongs to this case.
        log_->ClearMessages();
        home_.folder.WriteFile("data/levels/levels.xml", xml);
        EXPECT_THROW(TestLevelManager(), Vantor::FatalError);
        ASSERT_EQ(1u, Fatals().size());
        EXPECT_EQ(formatError, Fatals()[0]);
    }
    // A stage of 256 levels is accepted, since its levels are numbered 0 to 255.
    home_.folder.WriteFile("data/levels/levels.xml", LevelsFile({256, 1}));
    EXPECT_NO_THROW(TestLevelManager());
}

TEST_F(LevelManagerTest, MalformedXmlEndsTheProgram) {
    home_.folder.WriteFile("data/levels/levels.xml", "<campaign><day></campaign>");
    EXPECT_THROW(TestLevelManager(), Vantor::FatalError);
    ASSERT_EQ(1u, Fatals().size());
    // rfind(prefix, 0) returns 0 only when the message starts with the prefix, so the parser's
    // text after it is left free.
    EXPECT_EQ(0u, Fatals()[0].rfind("\"data\\levels\\levels.xml\": XML format error at line 1", 0)) << Fatals()[0];
}

}  // namespace
