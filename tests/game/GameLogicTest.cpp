// One working day: what its set-up puts in the room from the profile (machines, cafe
// class and day length, distributors, orderable products, customer types, the tutorial
// reset), the frame (a paused day, the tutorial hints starting and finishing, the
// customers' flags), and the day's end (the wait after the last customer, the figures
// in the profile and its file, house building and the daily mood change).

#include "game/GameLogic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GUIManager.h"
#include "engine/input/Controls.h"
#include "engine/kernel/Console.h"
#include "engine/kernel/StringHelpers.h"
#include "game/AutomaticMachine.h"
#include "game/Clock.h"
#include "game/CursorFood.h"
#include "game/Customer.h"
#include "game/CustomerInfo.h"
#include "game/CustomerManager.h"
#include "game/Distributor.h"
#include "game/Finances.h"
#include "game/Food.h"
#include "game/OrderManager.h"
#include "game/Profile.h"
#include "game/ProfileManager.h"
#include "game/TutorialScript.h"
#include "tests/game/DayTestSupport.h"

namespace {

using GameFramework::LevelState;
using Morvane::GameLogic;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// Collects the customer types' names in the manager's own order, because ElementsAre checks
// position as well as content; the tests' lists rely on that order.
std::vector<std::string> TypeNames(const Morvane::CustomerManager& customers) {
    std::vector<std::string> names;
    for (const Morvane::CustomerInfo* type : customers.GetCustomerTypes()) names.push_back(type->name);
    return names;
}

// Gathers the products of every order group into one list and sorts it, so the checks hold
// whatever the grouping is. Sorting is by byte value, so upper-case names come first: products R1,
// cake and coffee give R1, cake, coffee.
std::vector<std::string> Products(const Morvane::OrderManager& orders) {
    std::vector<std::string> names;
    for (std::size_t group = 0; group < orders.GetGroups().size(); ++group)
        for (const std::string& name : orders.GetProducts(group)) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the window is among those that alone take the mouse.
bool IsExclusive(Vantor::GUIWindow* window) {
    // Compares pointers only; a window counts as exclusive just when the manager's list holds that
    // same object.
    const std::vector<Vantor::GUIWindow*>& list = Vantor::GUIManager::Instance()->GetExclusiveInputList();
    return std::find(list.begin(), list.end(), window) != list.end();
}

class GameLogicTest : public gametest::DayTest {
protected:
    // The base set-up runs first; LoadCafe with its defaults then gives the 30-second room that
    // the set-up tests expect.
    void SetUp() override {
        DayTest::SetUp();
        LoadCafe();
    }
    // A day of the profile with the day number and the machines bought.
    GameLogic& DayOf(int day, const std::vector<std::string>& machines = {}) {
        // The profile is written before MakeDay because the new day reads its room from it.
        // Machines are added to any already in the profile, in the order given.
        Player().SetDay(day);
        for (const std::string& machine : machines) Player().AddMachine(machine);
        return MakeDay();
    }
};

// --- set-up ------------------------------------------------------------------------------

TEST_F(GameLogicTest, WithoutMachinesTheRoomHoldsTheDustbinAndFoodsMadeByHand) {
    // The tutorial is skipped before the day is made, so no hint holds the timer or the customers
    // in this check.
    SkipTutorial();
    GameLogic& day = DayOf(3);
    // The dustbin stands in the room even when no machine has been bought.
    EXPECT_THAT(day.GetRoomMachineNames(), ElementsAre("dustbin"));
    ASSERT_EQ(day.GetMachines().size(), 1u);
    // The lookup returns the same object that the machine list owns, and null for a name that is
    // not in the room.
    EXPECT_EQ(day.FindAutomaticMachine("dustbin"), day.GetMachines()[0].get());
    EXPECT_EQ(day.FindAutomaticMachine("oven"), nullptr);
    // Cafe class 0: the room's own playing time.
    EXPECT_FLOAT_EQ(day.GetDayLength(), 30.0f);
    // The coffee cup needs the coffee machine; nothing uses the spices.
    EXPECT_THAT(day.GetDistributorNames(), ElementsAre("cracker_waffle", "jelly_green", "cracker_chocolate",
                                                       "cracker_fancy", "jelly_red", "base_stand"));
    // base_stand is the sixth and last distributor, so the lookup must return the object at index
    // 5.
    ASSERT_EQ(day.GetDistributors().size(), 6u);
    EXPECT_EQ(day.FindDistributor("base_stand"), day.GetDistributors()[5].get());
    EXPECT_EQ(day.FindDistributor("coffee_cup"), nullptr);
    // R4 comes from the oven, black coffee from the coffee machine; cups and beans are
    // never ordered.
    EXPECT_THAT(Products(*day.GetOrderManager()), ElementsAre("R1", "R2", "R3", "cake", "cake_07", "cake_13", "coffee"));
    // No black coffee: the pilot, who must have one, never comes.
    EXPECT_THAT(TypeNames(*day.GetCustomerManager()), ElementsAre("student", "teacher"));
    // GetDay gives an unsigned number, hence the 3u.
    EXPECT_EQ(day.GetDay(), 3u);
    // A fresh day has no end wait, a running timer and the Running state.
    EXPECT_EQ(day.GetDayEndWait(), 0.0f);
    EXPECT_FALSE(day.IsTimerPaused());
    EXPECT_EQ(day.GetState(), LevelState::Running);
    EXPECT_EQ(day.GetDayWindow()->GetParent(), day.GetBackground()->GetFrontWindow());
    // The day's income is read straight from the finances: writing 42 there shows at once, without
    // a frame.
    EXPECT_EQ(day.GetDayIncome(), 0u);
    day.GetFinances()->income = 42;
    EXPECT_EQ(day.GetDayIncome(), 42u);
}

TEST_F(GameLogicTest, BoughtMachinesStandInTheRoomWithWhatTheyMake) {
    SkipTutorial();
    // Bought machines follow the dustbin in the order the profile lists them.
    GameLogic& day = DayOf(3, {"coffee_black"});
    EXPECT_THAT(day.GetRoomMachineNames(), ElementsAre("dustbin", "coffee_black"));
    ASSERT_EQ(day.GetMachines().size(), 2u);
    EXPECT_EQ(day.GetMachines()[1]->GetName(), "coffee_black");
    // Cafe class 1.
    EXPECT_FLOAT_EQ(day.GetDayLength(), 30.0f * 1.25f);
    // coffee_cup joins the distributors once the coffee machine stands in the room, and comes
    // before base_stand.
    EXPECT_THAT(day.GetDistributorNames(), ElementsAre("cracker_waffle", "jelly_green", "cracker_chocolate",
                                                       "cracker_fancy", "jelly_red", "coffee_cup", "base_stand"));
    EXPECT_THAT(Products(*day.GetOrderManager()),
                ElementsAre("R1", "R2", "R3", "cake", "cake_07", "cake_13", "coffee", "coffee_black"));
    EXPECT_THAT(TypeNames(*day.GetCustomerManager()), ElementsAre("student", "teacher", "pilot"));
}

TEST_F(GameLogicTest, ShortCafeClassListGivesItsLastClassWithOneWarning) {
    SkipTutorial();
    // The first call takes the warnings gathered so far, so the later call sees only those from
    // making this day.
    Warnings();
    // Two machines ask for class 2, which the data lacks; the day falls back to class 1 (37.5 s)
    // and warns once.
    GameLogic& day = DayOf(3, {"oven", "coffee_black"});
    EXPECT_FLOAT_EQ(day.GetDayLength(), 30.0f * 1.25f);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("No cafe class for 2 machines")));
}

TEST_F(GameLogicTest, MachinesAndHouseUpgradesTheDataLacksLeaveTheProfileWithAWarningEach) {
    SkipTutorial();
    // Day and money are set so the test can show that dropping unknown names leaves them alone.
    Player().SetDay(3);
    Player().SetMoney(120);
    // Names are exact: "Oven" is none of the room's.
    for (const char* machine : {"espresso_9000", "coffee_black", "Oven"}) Player().AddMachine(machine);
    // tower is unknown to the data; roof and chimney are known and keep their order.
    for (const char* upgrade : {"tower", "roof", "chimney"}) Player().AddHouseUpgrade(upgrade);
    Warnings();
    // Unknown names are removed and each one gets its own warning, machines before upgrades, each
    // in its profile order.
    profiles_->DropNamesMissingFrom(*data_);
    EXPECT_THAT(Player().GetMachines(), ElementsAre("coffee_black"));
    EXPECT_THAT(Player().GetHouseUpgrades(), ElementsAre("roof", "chimney"));
    EXPECT_EQ(Player().GetDay(), 3);
    EXPECT_EQ(Player().GetMoney(), 120);
    // The expected text names the profile's file path in quotes, followed by the word file.
    const std::string file = "\"" + Vantor::ToNarrow(Player().GetFilePath(Player().GetFileName())) + "\" file";
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Unknown machine \"espresso_9000\" in " + file + " ignored!"),
                                        HasSubstr("Unknown machine \"Oven\" in " + file + " ignored!"),
                                        HasSubstr("Unknown house upgrade \"tower\" in " + file + " ignored!")));
    // A day made after the clean-up sees only the machine that was kept.
    GameLogic& day = MakeDay();
    EXPECT_THAT(day.GetRoomMachineNames(), ElementsAre("dustbin", "coffee_black"));
}

TEST_F(GameLogicTest, DayMadeAndDeletedLeavesNoWindowBehind) {
    SkipTutorial();
    // The count before the day is the baseline that deleting the day must restore.
    const std::size_t windows = Gui().GetWindows().GetCount();
    DayOf(3, {"oven", "coffee_black"});
    // One frame is run so the day's windows are in place before counting.
    Step();
    EXPECT_GT(Gui().GetWindows().GetCount(), windows);
    // Deleting the day must remove every window it added, not only some of them.
    day_.reset();
    EXPECT_EQ(Gui().GetWindows().GetCount(), windows);
}

TEST_F(GameLogicTest, TutorialStartsOverOnTheFirstDayAndAfterAnInterruptedCoffeeLesson) {
    // Each case gives a day number, the hints already seen and whether making the day clears them.
    const struct {
        int day;
        std::vector<unsigned> shown;
        bool cleared;
    } cases[] = {
        {0, {1, 2}, true},       // the first day played again
        {0, {5}, false},         // hint 1 not seen yet
        {4, {1, 10, 11}, true},  // the coffee lesson broken off
        {4, {1, 10, 22}, false},
        {4, {1, 2}, false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.day);
        // Clearing first makes sure each case starts with only its own hints marked.
        tutorial_->ClearAllShown();
        for (unsigned hint : entry.shown) tutorial_->MarkShown(hint);
        DayOf(entry.day);
        // A cleared case leaves every listed hint unseen, and any other case leaves all of them
        // seen. Day 4 with 1, 10 and 11 seen counts as the broken-off coffee lesson; with 1, 10
        // and 22 seen it does not.
        for (unsigned hint : entry.shown) EXPECT_EQ(tutorial_->IsShown(hint), !entry.cleared) << hint;
        // The day is deleted before the next case, so each case makes a fresh day.
        day_.reset();
    }
}

// --- the frame ---------------------------------------------------------------------------

TEST_F(GameLogicTest, PausedDayParksTheHeldFoodAndStandsStill) {
    SkipTutorial();
    GameLogic& day = DayOf(2);
    // The first frame puts the cursor food into play before an ingredient is put in the hand.
    Step();
    day.GetCursorFood()->GetFood()->AddIngredient("A");
    // The time is read after pausing, so the two frames that follow must leave it unchanged.
    day.Pause(true);
    const float time = day.GetTime();
    Step();
    Step();
    // While paused, the held food is parked at the off-screen position instead of following the
    // mouse.
    EXPECT_EQ(day.GetCursorFood()->GetFood()->GetPosition().x, Morvane::CursorFood::kOffScreen.x);
    EXPECT_EQ(day.GetTime(), time);
    EXPECT_EQ(day.GetState(), LevelState::Paused);
}

TEST_F(GameLogicTest, CheatKeyMarksTheDayOnlyInCheatMode) {
    SkipTutorial();
    GameLogic& day = DayOf(2);
    // The pass with cheat mode off comes first, so the flag can be seen still unset before the
    // pass with it on sets it.
    for (const bool cheatMode : {false, true}) {
        Vantor::Console::Instance()->SetEnabled(cheatMode);
        // Down and up are both injected before the frame, so that frame sees a complete press.
        platform::seam::InjectKeyDown(0x70);
        platform::seam::InjectKeyUp(0x70);
        Step();
        EXPECT_EQ(day.IsCheatUsed(), cheatMode);
    }
}

TEST_F(GameLogicTest, FirstDayOpensWithHintOneHoldingTheDayUntilAKeyPress) {
    // There is no SkipTutorial here: day 0 must start hint 1 by itself.
    GameLogic& day = DayOf(0);
    Step();
    EXPECT_TRUE(tutorial_->IsActive());
    EXPECT_EQ(tutorial_->GetHint(), 1);
    // Hint 1 waits 2 s before it shows; meanwhile the customers and the day's timer are both held.
    EXPECT_FLOAT_EQ(tutorial_->GetDelay(), 2.0f);
    EXPECT_TRUE(day.GetCustomerManager()->IsSpawnHeld());
    EXPECT_TRUE(day.IsTimerPaused());
    // Shown after its delay; a key counts only after half a second on screen.
    ASSERT_TRUE(StepUntil([&] { return tutorialWindow_->IsShowing(); }, 3.0f));
    // This press comes before half a second on screen, so hint 1 stays open.
    PressKey();
    Step();
    EXPECT_EQ(tutorial_->GetHint(), 1);
    // Once more than 0.5 s has passed, a key going down on its own closes the hint.
    ASSERT_TRUE(StepUntil([&] { return tutorial_->GetElapsed() > 0.5f; }, 1.0f));
    platform::seam::InjectKeyDown(0x20);
    Step();
    EXPECT_FALSE(tutorial_->IsActive());
    EXPECT_TRUE(tutorial_->IsShown(1));
    // The closing press acts nowhere else: the key stays unseen until it is released.
    Step();
    EXPECT_FALSE(Vantor::Controls::Instance()->IsAnyKeyDown());
    // The key is released here so that later frames start with no key held.
    platform::seam::InjectKeyUp(0x20);
    // Hint 1 leaves the day held: hint 2 brings the first customer.
    EXPECT_TRUE(day.IsTimerPaused());
    // Hint 2 starts within a second and, with it, the first customer comes and the waffle
    // distributor alone takes the mouse.
    ASSERT_TRUE(StepUntil([&] { return tutorial_->GetHint() == 2; }, 1.0f));
    EXPECT_EQ(day.GetCustomerManager()->GetCustomers().size(), 1u);
    EXPECT_TRUE(IsExclusive(day.FindDistributor("cracker_waffle")->GetSelectionWindow()));
}

TEST_F(GameLogicTest, AClickRightAfterAHintStartsReachesNothingButWhatTheHintHighlights) {
    GameLogic& day = DayOf(0);
    Step();
    // The hint has only just started, and the click lands on the first distributor.
    ASSERT_EQ(tutorial_->GetHint(), 1);
    // The next frame's input comes before the tutorial window's update: the room must not
    // take it, or the hand holds what no later hint can use nor throw away.
    PointAt(DistributorBox(0).Centre());
    Click(platform::seam::MouseButton::Left);
    Step();
    // The hand must stay empty: the click reached nothing in the room.
    EXPECT_TRUE(day.GetCursorFood()->GetFood()->GetLayers().empty());
}

TEST_F(GameLogicTest, KeyPressEndingTheFirstLessonResumesTheDay) {
    GameLogic& day = DayOf(0);
    Step();
    // The player went through hints 1 to 8 meanwhile.
    for (unsigned hint = 1; hint <= 8; ++hint) tutorial_->MarkShown(hint);
    tutorial_->EndHint();
    ASSERT_TRUE(StepUntil([&] { return tutorial_->GetHint() == 9; }, 1.0f));
    // Waiting past 0.5 s makes the next key press count; 3 s allows for the hint's delay.
    ASSERT_TRUE(StepUntil([&] { return tutorial_->GetElapsed() > 0.5f; }, 3.0f));
    EXPECT_TRUE(day.IsTimerPaused());
    // Closing hint 9 frees both the day's timer and the customers in one frame.
    PressKey();
    Step();
    EXPECT_TRUE(tutorial_->IsShown(9));
    EXPECT_FALSE(day.IsTimerPaused());
    EXPECT_FALSE(day.GetCustomerManager()->IsSpawnHeld());
    // Set to 1.8 s, it ran down in the same frame's customer update.
    EXPECT_FLOAT_EQ(day.GetCustomerManager()->GetTimeToNextCustomer(), 1.8f - 0.1f);
}

TEST_F(GameLogicTest, OneHintStartsAtATimeAndOthersWaitForIt) {
    // On a coffee day with hint 1 seen, hints 2 and 10 could both start.
    tutorial_->MarkShown(1);
    DayOf(4, {"coffee_black"});
    Step();
    // Hint 2 wins, and thirty more frames do not let hint 10 take over.
    EXPECT_EQ(tutorial_->GetHint(), 2);
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_EQ(tutorial_->GetHint(), 2);
}

TEST_F(GameLogicTest, CoffeeLessonStartsOnTheFirstLaterDayWithTheMachine) {
    // With nothing marked seen, day 4 with the coffee machine opens on hint 10.
    GameLogic& day = DayOf(4, {"coffee_black"});
    Step();
    EXPECT_EQ(tutorial_->GetHint(), 10);
    EXPECT_TRUE(day.IsTimerPaused());
    EXPECT_TRUE(day.GetCustomerManager()->IsSpawnHeld());
    // Its customer comes at once and waits without losing patience while hints run.
    ASSERT_EQ(day.GetCustomerManager()->GetCustomers().size(), 1u);
    const Morvane::Customer& customer = *day.GetCustomerManager()->GetCustomers()[0];
    // Up to 10 s is allowed for the customer to arrive and start waiting.
    ASSERT_TRUE(StepUntil([&] { return customer.GetState() == Morvane::kWaiting; }, 10.0f));
    const float mood = customer.GetMood();
    // Twenty frames with the hint running must not move the mood at all.
    for (int frame = 0; frame < 20; ++frame) Step();
    EXPECT_EQ(customer.GetMood(), mood);
}

TEST_F(GameLogicTest, MoodsDoNotDrainOnTheFirstDay) {
    SkipTutorial();
    // The same check runs on days 0 and 1; only on day 0 may the mood hold still.
    for (int dayNumber : {0, 1}) {
        SCOPED_TRACE(dayNumber);
        GameLogic& day = DayOf(dayNumber);
        // The first customer to reach the waiting state is the one whose mood is watched.
        ASSERT_TRUE(StepUntil([&] {
            const auto& customers = day.GetCustomerManager()->GetCustomers();
            return !customers.empty() && customers[0]->GetState() == Morvane::kWaiting;
        }));
        const Morvane::Customer& customer = *day.GetCustomerManager()->GetCustomers()[0];
        const float mood = customer.GetMood();
        for (int frame = 0; frame < 10; ++frame) Step();
        if (dayNumber == 0)
            EXPECT_EQ(customer.GetMood(), mood);
        else
            EXPECT_LT(customer.GetMood(), mood);
    }
}

class GameLogicWithoutRedJellyTest : public gametest::DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        // The day lasts 30 s as in the default set-up; false loads data without jelly_red, which
        // the warning checked below names.
        LoadCafe(30, false);
    }
};

TEST_F(GameLogicWithoutRedJellyTest, MissingTutorialElementIsSkippedWithOneWarning) {
    GameLogic& day = MakeDay();
    // With hints 1 to 5 marked, the first frame goes to hint 6.
    for (unsigned hint = 1; hint <= 5; ++hint) tutorial_->MarkShown(hint);
    Warnings();
    // The part of hint 6 that names jelly_red is passed over with one warning, and cracker_fancy
    // still takes the mouse alone.
    Step();
    EXPECT_EQ(tutorial_->GetHint(), 6);
    EXPECT_TRUE(IsExclusive(day.FindDistributor("cracker_fancy")->GetSelectionWindow()));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("\"jelly_red\"")));
}

TEST_F(GameLogicTest, HintsFinishWhenThePlayerHoldsWhatTheyAskFor) {
    const struct {
        int hint;
        std::vector<std::string> held;  // layers, or a recipe's name alone
        bool finished;
    } cases[] = {
        {2, {"cracker_waffle"}, true},  {2, {"jelly_green"}, false},   {3, {"jelly_green"}, true},
        {4, {"cracker_chocolate"}, true}, {4, {}, false},              {5, {}, true},
        {5, {"jelly_green"}, false},    {7, {"jelly_green"}, true},    {7, {}, false},
        {8, {}, true},                  {11, {"coffee_cup"}, true},    {11, {}, false},
        {12, {}, true},                 {12, {"coffee_cup"}, false},   {14, {"coffee_cup"}, true},
        {15, {}, true},                 {16, {"coffee_cup"}, true},    {17, {"coffee_black"}, true},
        {17, {"coffee_cup"}, false},    {18, {}, true},                {19, {"coffee_black"}, true},
        {20, {}, true},                 {20, {"coffee_cup"}, false},   {21, {}, true},
        {21, {"coffee_black"}, false},  {13, {}, true},
    };
    // One coffee day serves every case, so coffee_cup and coffee_black can both be held.
    SkipTutorial();
    GameLogic& day = DayOf(4, {"coffee_black"});
    Morvane::Food& hand = *day.GetCursorFood()->GetFood();
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::PrintToString(entry.held));
        SCOPED_TRACE(entry.hint);
        // The hand is cleared, then filled: a single name that is a known food, other than
        // coffee_cup, is built as its recipe, and anything else goes in layer by layer. So
        // {coffee_black} builds the recipe, {coffee_cup} is one layer and {} leaves the hand
        // empty.
        hand.Clear();
        if (entry.held.size() == 1 && day.GetGameData()->FindFood(entry.held[0]) && entry.held[0] != "coffee_cup")
            hand.BuildRecipe(entry.held[0]);
        else
            for (const std::string& layer : entry.held) hand.AddIngredient(layer);
        // With no delay, a single frame is enough to see whether the hint finishes.
        tutorial_->StartHint(entry.hint, 0.0f);
        Step();
        // A finished hint is marked seen and no longer active; an unfinished one is still active
        // and not yet marked.
        EXPECT_EQ(tutorial_->IsShown(static_cast<unsigned>(entry.hint)), entry.finished);
        EXPECT_EQ(tutorial_->IsActive(), !entry.finished);
        // The hint is ended and the marks cleared, then skipped again, so every case starts from
        // the same tutorial state.
        tutorial_->EndHint();
        tutorial_->ClearAllShown();
        SkipTutorial();
    }
}

TEST_F(GameLogicTest, ServingLessonsKeepCustomersComingAndMarkWhatIsPending) {
    SkipTutorial();
    GameLogic& day = DayOf(4, {"coffee_black"});
    Morvane::CustomerManager& customers = *day.GetCustomerManager();
    // The customers are held, so only the lessons can bring one in.
    customers.SetSpawnHold(true);
    Morvane::CursorFood& hand = *day.GetCursorFood();
    // While the coffee is carried, fewer than two customers in play call the next one.
    hand.GetFood()->AddIngredient("coffee_cup");
    tutorial_->StartHint(15, 0.0f);
    Step();
    EXPECT_EQ(customers.GetCustomers().size(), 1u);

    // Hint 13 marks a carried item as pending (bits 0 and 1); an empty hand clears bit 0,
    // and the hint waits until the machine has nothing in it either, then calls the next
    // customer.
    tutorial_->EndHint();
    // Hint 13 starts with the cup still in the hand, so both pending bits are set.
    tutorial_->StartHint(13, 0.0f);
    Step();
    EXPECT_TRUE(tutorial_->IsPending(0));
    EXPECT_TRUE(tutorial_->IsPending(1));
    Morvane::AutomaticMachine& machine = *day.FindAutomaticMachine("coffee_black");
    // A click on the machine puts the cup in; the hand empties and clears bit 0, while bit 1 stays
    // because the machine is working.
    PointAt(MachineBox("coffee_black").Centre());
    Click(platform::seam::MouseButton::Left);
    Step();
    ASSERT_NE(machine.GetItemInProduction(), nullptr);
    EXPECT_TRUE(hand.GetFood()->GetLayers().empty());
    EXPECT_FALSE(tutorial_->IsPending(0));
    EXPECT_TRUE(tutorial_->IsPending(1));
    // Up to 5 s is allowed for the coffee to finish; the hint stays open while it sits in the
    // machine.
    ASSERT_TRUE(StepUntil([&] { return machine.GetFinishedItem() != nullptr; }, 5.0f));
    EXPECT_TRUE(tutorial_->IsActive());
    // The pointer is still on the machine, so this click takes the finished coffee and sets bit 0
    // again.
    Click(platform::seam::MouseButton::Left);
    Step();
    EXPECT_EQ(hand.GetFood()->GetName(), "coffee_black");
    EXPECT_TRUE(tutorial_->IsPending(0));
    // With the hand and the machine both empty, hint 13 finishes and calls the second customer.
    hand.Clear();
    Step();
    EXPECT_TRUE(tutorial_->IsShown(13));
    EXPECT_EQ(customers.GetCustomers().size(), 2u);

    // Hint 6 marks a three-layer item.
    tutorial_->StartHint(6, 0.0f);
    // cake_07 gives the three-layer item that hint 6 marks as pending, and the hint keeps running.
    hand.GetFood()->BuildRecipe("cake_07");
    Step();
    EXPECT_TRUE(tutorial_->IsPending(0));
    EXPECT_TRUE(tutorial_->IsActive());
}

TEST_F(GameLogicTest, TheRightClickLessonEndsOnceItsTwoCustomersAreServedWhatTheHandHoldsMeanwhile) {
    SkipTutorial();
    GameLogic& day = DayOf(4);
    Morvane::CustomerManager& customers = *day.GetCustomerManager();
    // The customers are held, so each one comes only when the test sets the wait below zero.
    customers.SetSpawnHold(true);
    Morvane::CursorFood& hand = *day.GetCursorFood();
    tutorial_->StartHint(6, 0.0f);
    // Each customer gets its order by right click; while the last one's flies, the player
    // takes the next cracker, which neither customer nor (in this lesson) dustbin takes.
    for (int customer = 0; customer < 2; ++customer) {
        // A negative wait brings the next customer in the very next frame.
        customers.SetTimeToNextCustomer(-1.0f);
        Step();
        // The newest customer is the last in the list.
        const Morvane::Customer& arrived = *customers.GetCustomers().back();
        ASSERT_TRUE(StepUntil([&] { return arrived.GetState() == Morvane::kWaiting; }, 10.0f));
        // The hand holds exactly the first item ordered, so the right click serves it and the hand
        // empties.
        hand.GetFood()->BuildRecipe(arrived.GetOrderItems()[0]->GetName());
        Click(platform::seam::MouseButton::Right);
        Step();
        ASSERT_TRUE(hand.GetFood()->GetLayers().empty());
    }
    // A cracker is picked up after both orders are served; it must not stop the lesson from
    // ending.
    hand.GetFood()->AddIngredient("cracker_fancy");
    // Once both served customers have left, one more frame lets hint 6 notice it.
    ASSERT_TRUE(StepUntil([&] { return customers.CountActiveCustomers() == 0; }, 10.0f));
    Step();
    EXPECT_TRUE(tutorial_->IsShown(6));
    EXPECT_FALSE(tutorial_->IsActive());
}

TEST_F(GameLogicTest, RightClickServesNobodyWhileTheCoffeeIsCarriedByHand) {
    SkipTutorial();
    GameLogic& day = DayOf(4, {"coffee_black"});
    Morvane::CustomerManager& customers = *day.GetCustomerManager();
    // The wait is set below zero so a customer comes in the first frame.
    customers.SetTimeToNextCustomer(-1.0f);
    Step();
    ASSERT_EQ(customers.GetCustomers().size(), 1u);
    const Morvane::Customer& customer = *customers.GetCustomers()[0];
    ASSERT_TRUE(StepUntil([&] { return customer.GetState() == Morvane::kWaiting; }, 10.0f));
    Morvane::CursorFood& hand = *day.GetCursorFood();
    // The hand holds exactly the customer's order, so only the running hint decides whether the
    // right click serves.
    hand.GetFood()->BuildRecipe(customer.GetOrderItems()[0]->GetName());
    // Hints 20 and 18 both wait for an empty hand.
    for (const int hint : {20, 18}) {
        SCOPED_TRACE(hint);
        tutorial_->StartHint(hint, 0.0f);
        Click(platform::seam::MouseButton::Right);
        Step();
        EXPECT_EQ(hand.GetFood()->GetLayers().empty(), hint == 18);
        // The hint is ended so the next StartHint begins with no hint open.
        tutorial_->EndHint();
    }
}

// Checks the rule alone, without a day: with no tutorial running, right clicks always serve; hints
// 18 and 21 allow serving, while 19 and 20 block it.
TEST(TutorialScriptTest, RightClicksServeExceptWhileTheCoffeeIsCarriedByHand) {
    const struct {
        bool active;
        int hint;
        bool allowed;
    } cases[] = {{false, 0, true}, {true, 18, true}, {true, 19, false}, {true, 20, false}, {true, 21, true}};
    for (const auto& entry : cases)
        EXPECT_EQ(Morvane::TutorialScript::AllowsRightClickServing(entry.active, entry.hint), entry.allowed)
            << entry.hint;
}

// --- the day's end -----------------------------------------------------------------------

TEST(ServiceRatingTest, AverageRatingRoundsFromThirtyFiveHundredths) {
    const struct {
        std::vector<float> ratings;
        int service;
    } cases[] = {
        {{0, 1, 1, 3}, 1}, {{3, 3}, 3}, {{2}, 2}, {{0, 0, 1}, 0}, {{1, 2}, 1}, {{1, 1, 2}, 1}, {{}, 0},
    };
    // The sum is formed here and passed with the count. {0,1,1,3} gives a sum of 5 over 4 ratings,
    // an average of 1.25 and a service of 1; an empty list passes 0 over 0 and must give 0.
    for (const auto& entry : cases) {
        float sum = 0.0f;
        for (float rating : entry.ratings) sum += rating;
        EXPECT_EQ(GameLogic::AverageServiceRating(sum, static_cast<unsigned>(entry.ratings.size())), entry.service)
            << testing::PrintToString(entry.ratings);
    }
}

// A day of one second of playing time; its end watched in frames of a sixteenth of a
// second.
class DayEndTest : public gametest::DayTest {
protected:
    // A sixteenth of a second is a power of two, so the frame times add up in float without
    // rounding error.
    static constexpr float kStep = 0.0625f;

    void SetUp() override {
        DayTest::SetUp();
        // The day lasts one second of playing time.
        LoadCafe(1);
        SkipTutorial();
    }
    // The profile with these fields; a day of it in which nobody comes.
    GameLogic& QuietDay(const std::vector<std::string>& machines, int money, float mood = 0.5f,
                        std::uint32_t flags = 0, const std::vector<std::string>& built = {}) {
        // Resetting first stops fields from an earlier case carrying over into this one.
        Player().Reset();
        Player().SetDay(1);
        for (const std::string& machine : machines) Player().AddMachine(machine);
        for (const std::string& upgrade : built) Player().AddHouseUpgrade(upgrade);
        Player().SetMoney(money);
        Player().SetMood(mood);
        Player().SetFlag(flags);
        // The profile is saved before the day runs, so the file matches what the day starts from.
        Player().Save();
        SkipTutorial();
        GameLogic& day = MakeDay();
        // The customers are held, so nobody comes during the day.
        day.GetCustomerManager()->SetSpawnHold(true);
        return day;
    }
    // Returns false if the day has not been won within the given time, 60 s by default.
    bool RunToEnd(float seconds = 60.0f) {
        return StepUntil([&] { return day_->GetState() == LevelState::Won; }, seconds);
    }
    // The profile as its file holds it.
    Morvane::Profile& Reloaded() {
        // A new manager reads the profiles from the file on disk, not from memory, and replaces
        // the one from the last call.
        reloaded_ = std::make_unique<Morvane::ProfileManager>(nullptr, home_.root + L"\\user");
        auto* profile = static_cast<Morvane::Profile*>(reloaded_->FindProfile(L"Anna"));
        EXPECT_NE(profile, nullptr);
        return *profile;
    }

    std::unique_ptr<Morvane::ProfileManager> reloaded_;
};

TEST_F(DayEndTest, DayEndsOnceTheLastCustomerHasBeenGoneForMoreThanOneSecond) {
    GameLogic& day = QuietDay({}, 0);
    Morvane::CustomerManager& customers = *day.GetCustomerManager();
    // A customer comes shortly before closing time and stays after it: no waiting while
    // it is there.
    ASSERT_TRUE(StepUntil([&] { return day.GetClock()->GetProgress() >= 0.5f; }, 10.0f, kStep));
    // A customer is forced in and is still there when the clock finishes.
    customers.SetTimeToNextCustomer(-1.0f);
    Step(kStep);
    ASSERT_EQ(customers.GetCustomers().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return day.GetClock()->IsFinished(); }, 10.0f, kStep));
    ASSERT_EQ(customers.GetCustomers().size(), 1u);
    // The end wait stays at zero for as long as any customer remains.
    while (!customers.GetCustomers().empty()) {
        EXPECT_EQ(day.GetDayEndWait(), 0.0f);
        Step(kStep);
    }
    // The frame it left in counts; the day ends in the frame whose wait passes 1 s.
    EXPECT_EQ(day.GetDayEndWait(), Vantor::TimerManager::Instance()->GetFrameTime());
    float wait = 0.0f;
    while (day.GetState() == LevelState::Running) {
        wait = day.GetDayEndWait();
        ASSERT_LE(wait, 1.0f);
        Step(kStep);
    }
    // Worked numbers: the waits go 0.0625, 0.125 and so on up to 1.0, which still runs; the next
    // frame reaches 1.0625 and ends the day.
    EXPECT_GT(wait, 1.0f - kStep);
    EXPECT_GT(day.GetDayEndWait(), 1.0f);
    EXPECT_EQ(day.GetState(), LevelState::Won);
    // Once the day is won it is marked changed, and the effect named "22" is playing.
    EXPECT_TRUE(day.IsChanged());
    EXPECT_THAT(EffectsNow(), testing::Contains("22"));
}

TEST_F(DayEndTest, DayEndWritesItsFiguresIntoTheProfileAndItsFile) {
    Player().SetMoney(50);
    Player().SetQualification(7);
    Player().SetMood(1.4f);
    Player().SetDay(1);
    // The figures are saved before the day is made, so the reloaded file shows only what the day's
    // end wrote.
    Player().Save();
    GameLogic& day = MakeDay();
    // Income and tips are written straight into the finances.
    day.GetFinances()->income = 30;
    day.GetFinances()->tips = 5;
    // Whoever comes is left waiting until they give up.
    ASSERT_TRUE(RunToEnd());
    const Morvane::DayResult& result = Player().GetDayResult();
    EXPECT_FALSE(result.shown);
    // Food sales are income less tips: 30 − 5 = 25.
    EXPECT_EQ(result.foodSales, 25);
    EXPECT_EQ(result.tips, 5);
    ASSERT_GT(result.customersCome, 0);
    EXPECT_EQ(result.customersServed, 0);
    EXPECT_EQ(result.serviceRating, 3);
    // The day's mood figure comes out as 1.0 although the profile started at 1.4.
    EXPECT_FLOAT_EQ(result.mood, 1.0f);
    Morvane::Profile& saved = Reloaded();
    // The file moves the day from 1 to 2, the money from 50 to 80 (50 + 30 income) and the
    // qualification from 7 to 12.
    EXPECT_EQ(saved.GetDay(), 2);
    EXPECT_EQ(saved.GetMoney(), 80);
    EXPECT_EQ(saved.GetQualification(), 12);
    // The day's figures are not kept in the file.
    EXPECT_TRUE(saved.GetDayResult().shown);
}

TEST_F(DayEndTest, TheLargestFiguresAProfileTakesStayThereThroughADayAndLoadAgain) {
    // Mended: the day after 2147483647 overflowed ("Day -2147483648 is over"), and the
    // next start set the player's own file aside as damaged.
    constexpr int kLargestDay = 2147483646;
    constexpr int kLargestAmount = 2147483647;
    Player().SetDay(kLargestDay);
    Player().SetMoney(kLargestAmount);
    Player().SetQualification(kLargestAmount);
    Player().SetLastBuildDay(kLargestDay);
    Player().Save();
    GameLogic& day = MakeDay();
    // Income and tips each fit in 32 unsigned bits, but their sum does not, and both are far above
    // the largest int.
    day.GetFinances()->income = 4000000000u;
    day.GetFinances()->tips = 3000000000u;
    ASSERT_TRUE(RunToEnd());
    // The day number stays at 2147483646, both in memory and in the file.
    EXPECT_EQ(Player().GetDay(), kLargestDay);
    Morvane::Profile& saved = Reloaded();
    EXPECT_EQ(saved.GetDay(), kLargestDay);
    // Money and qualification stay at the largest int instead of wrapping round.
    EXPECT_EQ(saved.GetMoney(), kLargestAmount);
    EXPECT_EQ(saved.GetQualification(), kLargestAmount);
    EXPECT_EQ(saved.GetLastBuildDay(), kLargestDay);
    // Loading the file again does not set it aside.
    EXPECT_THAT(Warnings(), testing::Not(testing::Contains(HasSubstr("set aside"))));
}

TEST_F(DayEndTest, DayWithoutCustomersRatesZero) {
    QuietDay({}, 0);
    ASSERT_TRUE(RunToEnd());
    // With no customers the rating takes the empty case: 0 came, rated 0.
    EXPECT_EQ(Player().GetDayResult().customersCome, 0);
    EXPECT_EQ(Player().GetDayResult().serviceRating, 0);
}

TEST_F(DayEndTest, HouseBuildingOpensWithTwoMachinesAndTheFirstUpgradesPriceAndMoodThenChangesDaily) {
    constexpr std::uint32_t kHouse = Morvane::Profile::kFlagHouseUnlocked;
    const struct {
        const char* what;
        std::vector<std::string> machines;
        int money;
        float mood;
        std::uint32_t flags;
        std::vector<std::string> built;
        bool unlocked;
        float moodAfter;
    } cases[] = {
        {"one machine", {"oven"}, 500, 0.5f, 0, {}, false, 0.5f},
        {"short of money", {"oven", "coffee_black"}, 99, 0.5f, 0, {}, false, 0.5f},
        // The day-change (-0.1) follows the same evening.
        {"unlocked", {"oven", "coffee_black"}, 100, 0.5f, 0, {}, true, 0.4f},
        {"clamped first", {}, 0, 1.5f, kHouse, {"roof"}, true, 0.9f},
        {"floored at 0", {}, 0, 0.05f, kHouse, {}, true, 0.0f},
        {"everything built", {}, 0, 1.5f, kHouse, {"roof", "chimney"}, true, 1.5f},
    };
    // Worked cases: the house unlocks with two machines and 100 money, but not with one machine or
    // with 99. The daily change is −0.1, so 0.5 becomes 0.4 and 0.05 is floored at 0.0. 1.5 with
    // only the roof built is clamped to 1.0 and then becomes 0.9, while 1.5 with everything built
    // stays put.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        QuietDay(entry.machines, entry.money, entry.mood, entry.flags, entry.built);
        ASSERT_TRUE(RunToEnd());
        // Each call reads the file again through a new manager.
        EXPECT_EQ(Reloaded().HasFlag(kHouse), entry.unlocked);
        EXPECT_FLOAT_EQ(Reloaded().GetMood(), entry.moodAfter);
        // The day is deleted before the next case resets the profile.
        day_.reset();
    }
}

class DayEndWithoutHouseUpgradesTest : public gametest::DayTest {
protected:
    void SetUp() override {
        DayTest::SetUp();
        // The base data's upgrade list is replaced with an empty one before the cafe loads.
        baseGame_.upgrades = "<upgrades/>";
        LoadCafe(1);
        SkipTutorial();
    }
};

TEST_F(DayEndWithoutHouseUpgradesTest, NothingUnlocksAndTheMoodStays) {
    Player().SetDay(1);
    Player().AddMachine("oven");
    Player().AddMachine("coffee_black");
    Player().SetMoney(1000);
    GameLogic& day = MakeDay();
    day.GetCustomerManager()->SetSpawnHold(true);
    // Two machines and 1000 money meet the other conditions, yet nothing unlocks with no upgrades
    // to build.
    ASSERT_TRUE(StepUntil([&] { return day.GetState() == LevelState::Won; }, 20.0f));
    EXPECT_FALSE(Player().HasFlag(Morvane::Profile::kFlagHouseUnlocked));
    // The flag is set by hand and a second day is played on the same profile.
    Player().SetFlag(Morvane::Profile::kFlagHouseUnlocked);
    Player().SetDay(1);
    GameLogic& again = MakeDay();
    again.GetCustomerManager()->SetSpawnHold(true);
    ASSERT_TRUE(StepUntil([&] { return again.GetState() == LevelState::Won; }, 20.0f));
    // With nothing to build, the daily mood change does not happen and the mood stays at its start
    // value.
    EXPECT_FLOAT_EQ(Player().GetMood(), Morvane::Profile::kStartMood);
}

}  // namespace
