// The game data store: the provisions read into ingredients and recipes, the lookups by
// exact name, the qualification levels, the partner logos, and the loading protocol
// that reads the definitions as the keeper's one extra step after every queued resource.

#include "game/GameData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GUIWindow.h"
#include "engine/render/ShaderUser.h"
#include "tests/game/GameDataTestSupport.h"

namespace {

using gametest::Definitions;
using gametest::GameDataFolder;
using gametest::SmallGame;
using Morvane::FoodInfo;
using Morvane::GameData;
using testing::ElementsAre;

// Keeps the rest of SmallGame. The food string is placed after the ingredients element, as its
// sibling inside provisions.
Definitions WithProvisions(const std::string& ingredients, const std::string& food) {
    Definitions game = SmallGame();
    game.provisions = "<provisions><ingredients>" + ingredients + "</ingredients>" + food + "</provisions>";
    return game;
}

// Zero mood changes, no automatic machines and one café class with multipliers of 1 leave the
// qualification levels as the only variable.
Definitions WithQualification(const std::string& levels) {
    Definitions game = SmallGame();
    game.character = R"(<character><mood day_change="0" build_change="0"/><qualification>)" + levels +
                     R"(</qualification><automatic_machines/><cafe_classes><c cost_multiplier="1" day_multiplier="1"/>
                     </cafe_classes></character>)";
    return game;
}

// An abbreviated function template: it takes any range of pointer-like records that have a name
// member.
std::vector<std::string> Names(const auto& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record->name);
    return names;
}

using GameDataTest = gametest::GameDataTest;

// --- provisions ------------------------------------------------------------------------

TEST_F(GameDataTest, ProvisionsBecomeIngredientsAndRecipesInFileOrder) {
    const GameData& data = Load();
    EXPECT_THAT(Names(data.GetIngredients()), ElementsAre("base", "cream", "cherry", "coffee_beans"));
    EXPECT_EQ(3, data.FindIngredient("cherry")->cost);
    EXPECT_THAT(Names(data.GetFoods()), ElementsAre("cake", "coffee", "beans"));

    const FoodInfo& cake = *data.FindFood("cake");
    EXPECT_EQ("cake", cake.group);
    EXPECT_EQ(10, cake.cost);
    EXPECT_TRUE(cake.canOrder);
    EXPECT_THAT(cake.ingredientNames, ElementsAre("base", "cream", "cherry"));
    // One flag per layer, in layer order; cherry is read as not visible.
    EXPECT_THAT(cake.visibleFlags, ElementsAre(true, true, false));
    EXPECT_FALSE(data.FindFood("beans")->canOrder);
    EXPECT_EQ(0, data.FindFood("beans")->cost) << "a free food is allowed";
    EXPECT_TRUE(Fatals().empty());
}

TEST_F(GameDataTest, EmptyFoodElementLoadsWithoutFoods) {
    // An empty food element is not fatal; the store just has no foods and lookups return null.
    const GameData& data = Load(WithProvisions(R"(<a cost="1"/>)", "<food/>"));
    EXPECT_TRUE(data.GetFoods().empty());
    EXPECT_EQ(nullptr, data.FindFood("cake"));
}

TEST_F(GameDataTest, RepeatedIngredientsAndLayersAllStay) {
    const GameData& data =
        Load(WithProvisions(R"(<a cost="1"/><a cost="2"/>)", R"(<food><twice group="g" cost="1"><a/><a/><unknown/>
                            </twice></food>)"));
    EXPECT_THAT(Names(data.GetIngredients()), ElementsAre("a", "a"));
    // Duplicates are kept in file order, and lookups return the first of a name.
    EXPECT_EQ(1, data.FindIngredient("a")->cost) << "the first of the name";
    EXPECT_THAT(data.FindFood("twice")->ingredientNames, ElementsAre("a", "a", "unknown"))
        << "layers are not checked against the ingredients";
}

TEST_F(GameDataTest, FlagsReadTheirNumberAndOnlyZeroIsFalse) {
    const GameData& data = Load(WithProvisions(R"(<a cost="1"/>)", R"(<food>
        <f0 group="g" cost="1" can_order="0"><a visible="0"/><a visible="2"/><a visible="x"/><a/></f0>
        <f2 group="g" cost="1" can_order="2"><a/></f2>
        <fx group="g" cost="1" can_order="x"><a/></fx></food>)"));
    // A missing visible attribute reads as true, and only a value that reads as 0 (0 or "x") is
    // false.
    EXPECT_THAT(data.FindFood("f0")->visibleFlags, ElementsAre(false, true, false, true));
    EXPECT_FALSE(data.FindFood("f0")->canOrder);
    EXPECT_TRUE(data.FindFood("f2")->canOrder);
    EXPECT_FALSE(data.FindFood("fx")->canOrder) << "no number reads as 0";
}

TEST_F(GameDataTest, LookupsAreExactAndSilent) {
    const GameData& data = Load();
    // Lookups match case and full name exactly, and a miss logs no error.
    EXPECT_EQ(nullptr, data.FindFood("Cake"));
    EXPECT_EQ(nullptr, data.FindIngredient("bas"));
    EXPECT_EQ(nullptr, data.FindDistributor("grinder")) << "machines and distributors are apart";
    EXPECT_EQ(nullptr, data.FindAutomaticMachine("bean_stand"));
    EXPECT_EQ("bean_stand", data.FindDistributor("bean_stand")->name);
    EXPECT_EQ("grinder", data.FindAutomaticMachine("grinder")->name);
    EXPECT_TRUE(enginetest::TakeErrors(*Vantor::MessageManager::Instance()).empty());
}

// --- qualification ---------------------------------------------------------------------

struct QualificationCase {
    const char* tips;
    // Running sums of the tips, as unsigned, so a negative running sum wraps, as -1 does to
    // 0xFFFFFFFF.
    std::vector<unsigned> thresholds;
    // Points and the level they reach.
    std::vector<std::pair<unsigned, int>> levels;
};

// The level walk goes through the thresholds in order and stops at the first one above the points.
// Points 100 against 0, 100, 60, 150 pass three thresholds and stop at 150, so they reach level 2.
// Points 60 stop at 100 and stay at level 0. Level 0 is kept even when the first threshold is
// above the points.
TEST_F(GameDataTest, QualificationThresholdsAddUpAndPointsReachTheLastOneBelowThem) {
    const std::vector<QualificationCase> cases = {
        {R"(<a tips="0"/><b tips="100"/><c tips="200"/>)",
         {0, 100, 300},
         {{0, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {100000, 2}}},
        {R"(<a tips="50"/><b tips="0"/><c tips="25"/>)", {50, 50, 75}, {{0, 0}, {49, 0}, {50, 1}, {74, 1}, {75, 2}}},
        {"", {}, {{0, 0}, {1000, 0}}},
        // Negative tips lower the next threshold; the walk stops at the first one above
        // the points.
        {R"(<a tips="0"/><b tips="100"/><c tips="-40"/><d tips="90"/>)",
         {0, 100, 60, 150},
         {{60, 0}, {99, 0}, {100, 2}, {149, 2}, {150, 3}}},
        // A threshold below 0 compares as more points than a profile holds.
        {R"(<a tips="0"/><b tips="-1"/><c tips="5"/>)", {0, 0xFFFFFFFFu, 4}, {{0, 0}, {4, 0}, {2147483647, 0}}},
        {R"(<a tips="-2147483648"/><b tips="2147483647"/>)",
         {0x80000000u, 0xFFFFFFFFu},
         {{0, 0}, {2147483647, 0}}},
        // Written with blanks or a plus sign, the numbers are whole all the same.
        {R"(<a tips=" 7 "/><b tips="+3"/>)", {7, 10}, {{7, 0}, {10, 1}}},
    };
    for (const QualificationCase& c : cases) {
        SCOPED_TRACE(c.tips);
        const GameData& data = Load(WithQualification(c.tips));
        EXPECT_EQ(c.thresholds, data.GetCharacter().qualificationThresholds);
        // With no levels at all, every number of points is at level 0.
        for (const auto& [points, level] : c.levels) EXPECT_EQ(level, data.GetQualificationLevel(points)) << points;
    }
}

struct ReachCase {
    const char* tips;
    // How many levels GetReachableQualificationLevels reports.
    std::size_t reachable;
    // The warning at loading, "" for none.
    std::string warning;
};

// Level 0 is always counted. Level k from 1 on is out of reach once any signed running sum up to
// it is below 0. Tips 0, 2147483647, -2147483647, -1, 9 give sums 0, 2147483647, 0, -1, so level 3
// (d) is the first out of reach and 3 levels stay reachable. Only that first element is named, in
// one warning.
TEST_F(GameDataTest, LevelsFromTheFirstThresholdBelowZeroAreOutOfReachWithOneWarningNamingIt) {
    const std::string file = "Definition \"data\\game_objects\\character.xml\", element ";
    const std::string outOfReach = " and every level after it are out of reach, as a threshold up to it lies below 0";
    const std::vector<ReachCase> cases = {
        {R"(<a tips="0"/><b tips="100"/><c tips="200"/>)", 3, ""},
        {"", 0, ""},
        // A threshold that falls and stays at 0 or above is reached.
        {R"(<a tips="0"/><b tips="100"/><c tips="-100"/><d tips="90"/>)", 4, ""},
        {R"(<a tips="0"/><b tips="-1"/><c tips="5"/>)", 1,
         file + "\"/character/qualification/b\": qualification level 1" + outOfReach},
        // Level 0 is every player's; the walk to the next one stops at its threshold.
        {R"(<a tips="-5"/><b tips="160"/>)", 1, file + "\"/character/qualification/b\": qualification level 1" + outOfReach},
        {R"(<a tips="-5"/>)", 1, ""},
        {R"(<a tips="0"/><b tips="2147483647"/><c tips="-2147483647"/><d tips="-1"/><e tips="9"/>)", 3,
         file + "\"/character/qualification/d\": qualification level 3" + outOfReach},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.tips);
        Vantor::MessageManager& log = *Vantor::MessageManager::Instance();
        // Cleared per case, so each case's warnings are taken alone.
        log.ClearMessages();
        const GameData& data = Load(WithQualification(c.tips));
        EXPECT_EQ(c.reachable, data.GetReachableQualificationLevels());
        EXPECT_EQ(enginetest::TakeWarnings(log),
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

// --- logos -----------------------------------------------------------------------------

TEST_F(GameDataTest, ALogoIsMadeOnlyWhenBothOfItsPicturesExist) {
    GameDataFolder::WritePicture(L"ui\\textures\\publishers\\1_logo_small.jpg", {4, 4});
    GameDataFolder::WritePicture(L"ui\\textures\\publishers\\1_logo_small_alpha.jpg", {4, 4});
    GameDataFolder::WritePicture(L"ui\\textures\\publishers\\0_logo_small.jpg", {4, 4});
    // Constructed without loading definitions; the logos are made when the store is made.
    const GameData data;
    EXPECT_EQ(nullptr, data.GetLogoShader(0)) << "logo 0 lacks its alpha picture";
    ASSERT_NE(nullptr, data.GetLogoShader(1));
    const Vantor::ShaderUser& logo = *data.GetLogoShader(1);
    // A blending shader with one stage, whose texture is the logo's alpha picture.
    EXPECT_TRUE(logo.GetFlags() & Vantor::ShaderDescriptor::kBlending);
    ASSERT_EQ(1u, logo.GetStageCount());
    EXPECT_EQ("ui\\textures\\publishers\\1_logo_small_alpha.jpg", logo.GetStage(0).textureName);
}

// --- loading protocol ------------------------------------------------------------------

TEST_F(GameDataTest, DefinitionsLoadOnlyAtTheFirstExtraStepOrAllAtOnce) {
    GameDataFolder::WriteDefinitions(SmallGame());
    GameDataFolder::WriteHousePack();
    GameData data;
    // The keeper stands at step 0: even 101 is not its current step.
    for (int step : {0, 1, 100, 101, 102}) EXPECT_FALSE(data.LoadExtraStep(step)) << step;
    EXPECT_TRUE(data.GetFoods().empty());
    EXPECT_EQ(nullptr, data.GetRootWindow());
    // kAllExtraSteps reads the definitions at once, whatever the current step, and returns true.
    EXPECT_TRUE(data.LoadExtraStep(GameData::kAllExtraSteps));
    EXPECT_EQ(3u, data.GetFoods().size());
}

TEST_F(GameDataTest, StepwiseLoadingReadsTheDefinitionsAfterTheQueuedModels) {
    GameDataFolder::WriteDefinitions(SmallGame());
    GameDataFolder::WriteHousePack();
    GameDataFolder::WritePicture(L"ui\\pictures\\steam.tga", {4, 4});
    GameDataFolder::WriteParticles(L"ui\\particles\\steam.prt");
    GameDataFolder::WriteResourceList(
        L"data\\ui\\resources_places.xml",
        GameDataFolder::NumberedModels("customers/models/", {0}, "/customer") +
            R"(<fx><shader name="steam" texture_name="pictures\steam.tga" alpha_blend="1"/>
               <particles name="steam" file_name="particles\steam.prt"/></fx>)");
    GameData data;
    data.LoadResourceList(L"data\\ui\\resources_places.xml", false);
    // Steps up to kResourceSteps go to the queued resources; the definitions are not read during
    // any of them.
    while (data.GetStep() <= GameData::kResourceSteps) {
        data.Update();
        EXPECT_TRUE(data.GetFoods().empty()) << "step " << data.GetStep();
    }
    // The one extra step after the resources reads the definitions and brings the progress to 1.
    data.Update();
    EXPECT_EQ(GameData::kResourceSteps + 2, data.GetStep());
    EXPECT_EQ(1.0f, data.GetProgress());
    EXPECT_EQ(1u, data.GetCustomerPlaceCount()) << "the queued place model was there to count";
    EXPECT_EQ(3u, data.GetFoods().size());
    // A further Update finds nothing left and leaves the step where it was.
    data.Update();
    EXPECT_EQ(GameData::kResourceSteps + 2, data.GetStep()) << "nothing more to load";
    // The list's resources are asked for by group and name, fx/steam; no error logged means they
    // were loaded from the list.
    data.GetShaderUser("fx/steam");
    data.GetParticleSystem("fx/steam");
    EXPECT_THAT(enginetest::TakeErrors(*Vantor::MessageManager::Instance()), testing::IsEmpty())
        << "the list's resources are in";
}

TEST_F(GameDataTest, LoadingMakesTheRootAndFrontWindows) {
    const GameData& data = Load();
    const Vantor::GUIWindow& root = *data.GetRootWindow();
    EXPECT_TRUE(root.IsVisible());
    // The root has no parent, sits at the back depth and is visible after loading.
    EXPECT_EQ(Vantor::GUIWindow::kBackDepth, root.GetDepth());
    EXPECT_EQ(nullptr, root.GetParent());
    const Vantor::GUIWindow& front = *data.GetFrontWindow();
    // The front window is a visible child of the root with order 100.
    EXPECT_EQ(&root, front.GetParent());
    EXPECT_EQ(100, front.GetOrder());
    EXPECT_TRUE(front.IsVisible());
}

}  // namespace
